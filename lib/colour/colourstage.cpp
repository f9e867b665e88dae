/*
 * Colours a banner's drawn pixels from a ColourSource and composes coloured cells from them. A
 * gradient is worked out as one colour per step along its direction (columns, rows or diagonals),
 * and each pen pixel looks up its step. Pixels the pen did not draw keep their drawn colour, made
 * opaque. Pen pixels are told apart by comparing the drawing with a second drawing in otherPen:
 * colour-glyph pixels match, pen pixels differ. colourCells walks each row through CellColours,
 * which averages a cell's ink or keeps two differing half-block pixels apart.
 */
#include "colour/colourstage.h"

#include <algorithm>
#include <array>

namespace kavelo {

namespace {

constexpr QRgb opaque = 0xFF000000u;

// The places along the source's direction in an area: its columns, its rows, or
// its columns plus rows.
int stepCount(const ColourSource &source, int width, int height)
{
    // A diagonal step is x + y, running from 0 to width + height - 2, hence width + height - 1
    // steps; a 4 by 3 area gives 6.
    return source.direction == GradientDirection::Horizontal ? width
           : source.direction == GradientDirection::Vertical ? height
                                                             : width + height - 1;
}

QRgb stepColour(const ColourSource &source, int step, int steps)
{
    // A single step takes the start colour instead of dividing by zero; 5 steps give t of 0, 0.25,
    // 0.5, 0.75 and 1.
    return source.at(steps > 1 ? double(step) / (steps - 1) : 0.0);
}

// The source's colour for each place along its direction.
std::vector<QRgb> gradientSteps(const ColourSource &source, int width, int height)
{
    const int steps = stepCount(source, width, height);
    // A negative count, from an empty area's diagonal (0 + 0 - 1), becomes an empty list.
    std::vector<QRgb> colours(std::size_t(std::max(steps, 0)));
    for (int i = 0; i < steps; ++i)
        colours[std::size_t(i)] = stepColour(source, i, steps);
    return colours;
}

std::size_t stepOf(GradientDirection direction, int x, int y)
{
    return std::size_t(direction == GradientDirection::Horizontal ? x
                       : direction == GradientDirection::Vertical ? y
                                                                  : x + y);
}

// The pixel rows of the tallest cell of any mode.
constexpr std::size_t tallestCell = [] {
    // Worked out at compile time over bannerModes, so the fixed array of lines in CellColours::row
    // fits any mode's cell.
    int tallest = 0;
    for (const ModeSpec &mode : bannerModes)
        tallest = std::max(tallest, mode.cellHeight);
    return std::size_t(tallest);
}();

bool isInkPixel(QRgb pixel)
{
    // Any non-zero alpha counts as ink, including partly transparent pixels.
    return qAlpha(pixel) != 0;
}

} // namespace

QRgb otherPen(QRgb pen)
{
    // Each colour channel is inverted and alpha is left 0; a pen of 0xFF000000 gives 0x00FFFFFF.
    return ~pen & 0xFFFFFFu;
}

QRgb colourAt(const ColourSource &source, int x, int y, int width, int height)
{
    // Uses the same step and step count as colouredPixels' table, so a pixel here gets the colour
    // colourInk gives the same place.
    return stepColour(source, int(stepOf(source.direction, x, y)), stepCount(source, width, height));
}

namespace {

// The area's ink pixels coloured: those penDrew(pixel, x, y) says the pen drew
// (x, y within the area) in the source's colour, the others as drawn.
template <class PenDrew>
QImage colouredPixels(const PixelView &drawn, const TrimRect &area, const ColourSource &source, PenDrew penDrew)
{
    const int width = std::max(area.Right - area.Left, 0);
    const int height = std::max(area.Bottom - area.Top, 0);
    QImage ink(width, height, QImage::Format_ARGB32);
    // Here a null image, empty or failed, is simply returned.
    if (ink.isNull())
        return ink;
    ink.fill(Qt::transparent);
    // One colour per step, worked out once instead of one mix per pixel.
    const std::vector<QRgb> steps = gradientSteps(source, width, height);
    for (int y = 0; y < height; ++y) {
        // drawn[row] is a row of the whole drawing; adding the area's left edge reaches the area's
        // first pixel.
        const QRgb *first = drawn[area.Top + y] + area.Left;
        QRgb *out = reinterpret_cast<QRgb *>(ink.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (!isInkColour(first[x]))
                continue;
            // A pixel the pen did not draw keeps its RGB, with alpha forced to 255.
            out[x] = penDrew(first[x], x, y) ? steps[stepOf(source.direction, x, y)] : first[x] | opaque;
        }
    }
    return ink;
}

} // namespace

QImage colourInk(const PixelView &drawn, const PixelView &redrawn, const TrimRect &area, const ColourSource &source)
{
    return colouredPixels(drawn, area, source, [&](QRgb pixel, int x, int y) {
        // The pen drew a pixel when its RGB differs between the two drawings; alpha is masked off
        // before comparing.
        return ((pixel ^ redrawn[area.Top + y][area.Left + x]) & 0xFFFFFFu) != 0;
    });
}

QImage colourInk(const PixelView &drawn, const TrimRect &area, const ColourSource &source)
{
    // Every ink pixel takes the source's colour.
    return colouredPixels(drawn, area, source, [](QRgb, int, int) { return true; });
}

ColouredBanner colourCells(const QImage &ink, const CellGrid &cells, const CellStrings &strings)
{
    ColouredBanner banner;
    banner.ink = ink;
    banner.rows.reserve(std::size_t(cells.rows));
    // colours keeps a reference to ink, which lives for the whole of this function.
    CellColours colours(ink, *cells.mode, strings);
    for (qint64 r = 0; r < cells.rows; ++r) {
        ColouredRow &row = banner.rows.emplace_back();
        row.reserve(std::size_t(cells.columns));
        colours.row(cells, r, [&](quint8 pattern, QRgb foreground, QRgb background) {
            row.push_back({colours.text(pattern), foreground, background});
        });
    }
    return banner;
}

CellColours::CellColours(const QImage &cellInk, const ModeSpec &cellMode, const CellStrings &strings)
    : ink(cellInk), mode(cellMode), texts(patternTexts(cellMode, strings))
{
    // Room for one cell's pixels; the vector is cleared and reused for every cell, so gathering
    // never grows it past this.
    colours.reserve(std::size_t(mode.cellWidth * mode.cellHeight));
}

void CellColours::row(const CellGrid &cells, qint64 r, const Add &add)
{
    const quint8 *patterns = cells.row(r);
    if (mode.usesDotSpace()) {
        // One row of cells a row of pixels: each pixel's dot or space string.
        const QRgb *line = r < ink.height() ? reinterpret_cast<const QRgb *>(ink.constScanLine(int(r))) : nullptr;
        for (qint64 x = 0; x < cells.columns; ++x) {
            const QRgb colour = line ? line[x] : 0u;
            // Pattern 1 for an ink pixel, in its colour, and pattern 0 for none.
            if (isInkPixel(colour))
                add(1, colour, 0);
            else
                add(0, 0, 0);
        }
        return;
    }
    // The cell row's pixel rows, cut off at the ink's bottom; entries of lines past that stay null
    // and are never read.
    const int top = int(r) * mode.cellHeight;
    const int bottom = std::min(top + mode.cellHeight, ink.height());
    std::array<const QRgb *, tallestCell> lines{};
    for (int y = top; y < bottom; ++y)
        lines[std::size_t(y - top)] = reinterpret_cast<const QRgb *>(ink.constScanLine(y));
    constexpr quint8 upperHalf = 1;
    // Checks at compile time that pattern 1 is the upper half block, as the two-colour case below
    // writes it.
    static_assert(modetables::halfBlockGlyphs[upperHalf] == U'\u2580');
    for (qint64 x = 0; x < cells.columns; ++x) {
        // The ink is the drawing's, pixel for pixel: a blank cell has none.
        if (patterns[x] == 0) {
            add(0, 0, 0);
            continue;
        }
        const int left = int(x) * mode.cellWidth;
        colours.clear();
        // Cut off at the ink's right edge for a last, partial cell.
        const int right = std::min(left + mode.cellWidth, ink.width());
        for (int y = 0; y < bottom - top; ++y) {
            for (int column = left; column < right; ++column) {
                if (isInkPixel(lines[std::size_t(y)][column]))
                    colours.push_back(lines[std::size_t(y)][column]);
            }
        }
        // Pixels are gathered top row first, so colours[0] is the upper one; two ink pixels that
        // differ become the upper half in the first colour on the second.
        if (mode.mode == HalfBlockMode && colours.size() == 2 && colours[0] != colours[1])
            add(upperHalf, colours[0], colours[1]);
        else
            add(patterns[x], meanColour(colours).value_or(0), 0);
    }
}

} // namespace kavelo
