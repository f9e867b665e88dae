#pragma once

#include <QString>

namespace kavelo {

struct BannerRequest;
class WorkBitmap;

enum class LineEnd { Lf, CrLf };

// What a mode makes its banner of: how many pixels across one character cell
// stands for, and the cell without ink, which also pads banner lines.
struct ModeCell {
    int pixelsWide = 1;
    QString blank;

    // A blank cell that shows (not a plain space) pads rows on the right too, so
    // that all rows stay as wide as the widest.
    bool padsRight() const { return blank != QStringLiteral(" "); }
};

// The cell of the request's mode.
ModeCell modeCell(const BannerRequest &request);

// The banner text the window shows for the same request, with its CR LF row ends:
// empty when the window would refuse the request. Throws what the engine throws.
QString makeBanner(const BannerRequest &request, WorkBitmap &bitmap);

// The banner with its rows ending in the given line end.
QString withLineEnds(const QString &banner, LineEnd lineEnd);

} // namespace kavelo
