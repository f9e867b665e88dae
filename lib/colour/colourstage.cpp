#include "colour/colourstage.h"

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

// A composed row's characters one by one: a cell's glyph may lie outside the BMP.
QStringList glyphsOf(const QString &row)
{
    QStringList glyphs;
    for (qsizetype i = 0; i < row.size(); ++i) {
        const qsizetype length = row.at(i).isHighSurrogate() && i + 1 < row.size() ? 2 : 1;
        glyphs << row.mid(i, length);
        i += length - 1;
    }
    return glyphs;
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

QImage colourInk(const PixelView &drawn, const PixelView &redrawn, const TrimRect &area, const ColourSource &source)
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
        const QRgb *second = redrawn[area.Top + y] + area.Left;
        QRgb *out = reinterpret_cast<QRgb *>(ink.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (!isInkColour(first[x]))
                continue;
            const bool penDrew = ((first[x] ^ second[x]) & 0xFFFFFFu) != 0;
            out[x] = penDrew ? steps[stepOf(source.direction, x, y)] : first[x] | opaque;
        }
    }
    return ink;
}

ColouredBanner colourCells(const QImage &ink, const QStringList &rows, const ModeSpec &mode, const QString &dot,
                           const QString &space)
{
    const auto pixel = [&](int x, int y) -> QRgb { return x < ink.width() && y < ink.height() ? ink.pixel(x, y) : 0u; };
    ColouredBanner banner;
    banner.ink = ink;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        ColouredRow row;
        if (mode.usesDotSpace()) {
            for (int x = 0; x < ink.width(); ++x) {
                const QRgb colour = pixel(x, int(r));
                row.push_back(isInkPixel(colour) ? ColouredCell{dot, colour} : ColouredCell{space});
            }
            banner.rows.push_back(std::move(row));
            continue;
        }
        const QStringList glyphs = glyphsOf(rows[r]);
        for (qsizetype c = 0; c < glyphs.size(); ++c) {
            ColouredCell cell{glyphs[c]};
            std::vector<QRgb> colours;
            for (int dy = 0; dy < mode.cellHeight; ++dy) {
                for (int dx = 0; dx < mode.cellWidth; ++dx) {
                    const QRgb colour = pixel(int(c) * mode.cellWidth + dx, int(r) * mode.cellHeight + dy);
                    if (isInkPixel(colour))
                        colours.push_back(colour);
                }
            }
            if (mode.mode == HalfBlockMode && colours.size() == 2 && colours[0] != colours[1]) {
                cell = {QStringLiteral("\u2580"), colours[0], colours[1]};
            } else if (const std::optional<QRgb> mean = meanColour(colours)) {
                cell.foreground = *mean;
            }
            row.push_back(std::move(cell));
        }
        banner.rows.push_back(std::move(row));
    }
    return banner;
}

} // namespace kavelo
