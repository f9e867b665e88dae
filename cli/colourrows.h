#pragma once

#include "cli/colouroptions.h"
#include "colour/colouredbanner.h"
#include "compose/cells.h"
#include "draw/fontcontext.h"
#include "draw/pixelview.h"
#include "draw/workbitmap.h"
#include "engine/bannerrequest.h"
#include "layout/cellwidths.h"

#include <QString>
#include <QStringList>

namespace kavelo {

// The rows of banner lines in colour: each line's ink coloured from the source,
// but for colour glyphs, which keep their own colours, and written with the
// output's codes.
class ColourRows {
public:
    // Cells are written as cellStrings says.
    ColourRows(const BannerRequest &request, const CellStrings &cellStrings, const ColourSource &source,
               ColourOutput output);

    // The cells and ink of text's line, composed from its pixels, coloured.
    ColouredBanner banner(const QString &text, const PixelView &pixels, const CellGrid &grid);
    // Those cells as rows with the output's codes.
    QStringList rows(const QString &text, const PixelView &pixels, const CellGrid &grid);

private:
    BannerRequest request;
    CellStrings cells;
    ColourSource source;
    ColourOutput output;
    WorkBitmap redrawn;
    FontContext fonts;
};

// A banner's cells as rows with the output's codes, IRC's or a terminal's.
QStringList codedRows(const ColouredBanner &banner, ColourOutput output);

} // namespace kavelo
