#pragma once

#include "colour/colour.h"
#include "colour/colouredbanner.h"
#include "compose/cells.h"
#include "compose/modes.h"
#include "compose/trimrect.h"
#include "draw/pixelview.h"
#include "layout/cellwidths.h"

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace kavelo {

// Colour for a drawn banner. It only colours: which pixels are ink, and so which
// characters the cells hold, stays as drawn.

// The pen that tells, drawn again, which pixels the pen drew: one unlike the
// font's colour in every channel.
QRgb otherPen(QRgb pen);

// The source's colour at (x, y) of an area of width x height, as colourInk gives
// a pixel the pen drew there.
QRgb colourAt(const ColourSource &source, int x, int y, int width, int height);

// The area's pixels as ColouredBanner::ink. drawn is the banner's drawing;
// redrawn the same text drawn with otherPen. A pixel the pen drew comes out
// differently in the two, and takes the source's colour at its place in the area;
// one that comes out the same is a colour glyph's (an emoji from a colour font),
// and keeps the colour it was drawn in.
QImage colourInk(const PixelView &drawn, const PixelView &redrawn, const TrimRect &area, const ColourSource &source);
// The same for a drawing without colour glyphs: every ink pixel is the pen's.
QImage colourInk(const PixelView &drawn, const TrimRect &area, const ColourSource &source);

// The cells composed over the ink's pixels, coloured, each written as the
// strings say. A cell takes the mean of its ink pixels' colours; a blank cell
// none. In half-block mode a cell whose two ink pixels differ in colour becomes
// ▀ (the upper pixel's pattern) in the upper one's colour on the lower one's, so
// that each pixel keeps its own.
ColouredBanner colourCells(const QImage &ink, const CellGrid &cells, const CellStrings &strings);

// The cells colourCells makes, handed over one by one rather than kept: for a
// writer that needs each cell once, as it comes.
class CellColours {
public:
    // A cell as written: the pattern whose text it writes (text() gives it), and
    // its colours.
    using Add = std::function<void(quint8 pattern, QRgb foreground, QRgb background)>;

    // The ink outlives the object.
    CellColours(const QImage &ink, const ModeSpec &mode, const CellStrings &strings);
    // The cells of row r, left to right.
    void row(const CellGrid &cells, qint64 r, const Add &add);
    // The text a pattern's cell writes.
    const QString &text(quint8 pattern) const { return texts[pattern]; }

private:
    const QImage &ink;
    const ModeSpec &mode;
    // Each pattern's text, one shared string each.
    std::vector<QString> texts;
    std::vector<QRgb> colours;
};

} // namespace kavelo
