#pragma once

#include <QString>

#include <optional>

namespace kavelo {

struct BannerFont;
struct BannerRequest;
class WorkBitmap;

enum class LineEnd { Lf, CrLf };

// The banner text the window shows for the same request, with its CR LF row ends:
// empty when the window would refuse the request. Throws what the engine throws.
QString makeBanner(const BannerRequest &request, WorkBitmap &bitmap);

// The banner with its rows ending in the given line end.
QString withLineEnds(const QString &banner, LineEnd lineEnd);

// The family the platform draws instead when it has no face of the name asked for.
std::optional<QString> standInFace(const BannerFont &font);

} // namespace kavelo
