#include "colour/colourstage.h"

#include <QHash>

#include <algorithm>

namespace kavelo {

namespace {

constexpr QRgb opaque = 0xFF000000u;

// The places along the source's direction in an area: its columns, its rows, or
// its columns plus rows.
int stepCount(const ColourSource &source, int width, int height)
{
    return source.direction == GradientDirection::Horizontal ? width
           : source.direction == GradientDirection::Vertical ? height
                                                             : width + height - 1;
}

QRgb stepColour(const ColourSource &source, int step, int steps)
{
    return source.at(steps > 1 ? double(step) / (steps - 1) : 0.0);
}

// The source's colour for each place along its direction.
std::vector<QRgb> gradientSteps(const ColourSource &source, int width, int height)
{
    const int steps = stepCount(source, width, height);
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

// The code units of the glyph at the start of text: it may lie outside the BMP.
qsizetype glyphLength(QStringView text)
{
    return text.front().isHighSurrogate() && text.size() > 1 ? 2 : 1;
}

bool isInkPixel(QRgb pixel)
{
    return qAlpha(pixel) != 0;
}

} // namespace

QRgb otherPen(QRgb pen)
{
    return ~pen & 0xFFFFFFu;
}

QRgb colourAt(const ColourSource &source, int x, int y, int width, int height)
{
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
    if (ink.isNull())
        return ink;
    ink.fill(Qt::transparent);
    const std::vector<QRgb> steps = gradientSteps(source, width, height);
    for (int y = 0; y < height; ++y) {
        const QRgb *first = drawn[area.Top + y] + area.Left;
        QRgb *out = reinterpret_cast<QRgb *>(ink.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (!isInkColour(first[x]))
                continue;
            out[x] = penDrew(first[x], x, y) ? steps[stepOf(source.direction, x, y)] : first[x] | opaque;
        }
    }
    return ink;
}

} // namespace

QImage colourInk(const PixelView &drawn, const PixelView &redrawn, const TrimRect &area, const ColourSource &source)
{
    return colouredPixels(drawn, area, source, [&](QRgb pixel, int x, int y) {
        return ((pixel ^ redrawn[area.Top + y][area.Left + x]) & 0xFFFFFFu) != 0;
    });
}

QImage colourInk(const PixelView &drawn, const TrimRect &area, const ColourSource &source)
{
    return colouredPixels(drawn, area, source, [](QRgb, int, int) { return true; });
}

ColouredBanner colourCells(const QImage &ink, const QStringList &rows, const ModeSpec &mode, const QString &dot,
                           const QString &space)
{
    return colourCells(ink, rows, mode, dot, space, mode.usesDotSpace() ? space : QString(QChar(mode.blank())));
}

ColouredBanner colourCells(const QImage &ink, const QStringList &rows, const ModeSpec &mode, const QString &dot,
                           const QString &space, const QString &blank)
{
    ColouredBanner banner;
    banner.ink = ink;
    banner.rows.reserve(std::size_t(rows.size()));
    CellColours colours(ink, mode, dot, space, blank);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        ColouredRow &row = banner.rows.emplace_back();
        row.reserve(std::size_t(mode.usesDotSpace() ? ink.width() : rows[r].size()));
        colours.row(rows[r], int(r), [&row](const QString &text, QRgb foreground, QRgb background) {
            row.push_back({text, foreground, background});
        });
    }
    return banner;
}

CellColours::CellColours(const QImage &cellInk, const ModeSpec &cellMode, const QString &dotString,
                         const QString &spaceString, const QString &blank)
    : ink(cellInk), mode(cellMode), dot(dotString), space(spaceString)
{
    if (!mode.usesDotSpace())
        texts.insert(mode.glyphs.front(), blank);
    colours.reserve(std::size_t(mode.cellWidth * mode.cellHeight));
}

const QString &CellColours::textOf(QStringView glyph)
{
    const char32_t code = glyph.size() == 2 ? QChar::surrogateToUcs4(glyph[0], glyph[1]) : glyph[0].unicode();
    auto found = texts.find(code);
    if (found == texts.end())
        found = texts.insert(code, glyph.toString());
    return *found;
}

void CellColours::row(QStringView composed, int r, const Add &add)
{
    if (mode.usesDotSpace()) {
        // One row of cells a row of pixels: each pixel's dot or space string.
        const QRgb *line = r < ink.height() ? reinterpret_cast<const QRgb *>(ink.constScanLine(r)) : nullptr;
        for (int x = 0; x < ink.width(); ++x) {
            const QRgb colour = line ? line[x] : 0u;
            if (isInkPixel(colour))
                add(dot, colour, 0);
            else
                add(space, 0, 0);
        }
        return;
    }
    const int bottom = std::min((r + 1) * mode.cellHeight, ink.height());
    static const QString upperHalf = QStringLiteral("\u2580");
    int left = 0;
    for (qsizetype i = 0; i < composed.size(); left += mode.cellWidth) {
        const QStringView glyph = composed.mid(i, glyphLength(composed.mid(i)));
        i += glyph.size();
        colours.clear();
        const int right = std::min(left + mode.cellWidth, ink.width());
        for (int y = r * mode.cellHeight; y < bottom; ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(ink.constScanLine(y));
            for (int x = left; x < right; ++x) {
                if (isInkPixel(line[x]))
                    colours.push_back(line[x]);
            }
        }
        if (mode.mode == HalfBlockMode && colours.size() == 2 && colours[0] != colours[1])
            add(upperHalf, colours[0], colours[1]);
        else
            add(textOf(glyph), meanColour(colours).value_or(0), 0);
    }
}

} // namespace kavelo
