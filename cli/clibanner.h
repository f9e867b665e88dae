#pragma once

#include <QString>

namespace kavelo {

struct BannerRequest;
struct ModeCell;
class WorkBitmap;

enum class LineEnd { Lf, CrLf };

// Whether a mode's blank cell shows (is not a plain space), so that padding
// rows on the right too keeps every row as wide as the widest.
bool padsRight(const ModeCell &cell);

// The banner text the window shows for the same request, with its CR LF row ends:
// empty when the window would refuse the request. Throws what the engine throws.
QString makeBanner(const BannerRequest &request, WorkBitmap &bitmap);

// The banner with its rows ending in the given line end.
QString withLineEnds(const QString &banner, LineEnd lineEnd);

} // namespace kavelo
