#include "draw/decorations.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace kavelo {

namespace {

// The rows whose pixel centres lie within thickness / 2 of centre, columns left
// to left + width: what QPainter fills for a horizontal line without antialiasing.
void fillLine(QImage &image, qreal centre, qreal thickness, int left, int width, QRgb colour)
{
    const int firstRow = std::max(qCeil(centre - thickness / 2 - 0.5), 0);
    const int endRow = std::min(qCeil(centre + thickness / 2 - 0.5), image.height());
    const int firstColumn = std::max(left, 0);
    const int endColumn = std::min(left + width, image.width());
    for (int y = firstRow; y < endRow && firstColumn < endColumn; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(row + firstColumn, row + endColumn, colour);
    }
}

} // namespace

// Placed where Qt 6.4's drawText places them for text in one font: the
// underline half a pixel below the font's underline position rounded up, kept
// within the descent; the strike-out a third of the ascent above the baseline.
// Drawn here for the whole text, where drawText would draw one line per font
// used, each at that font's own position.
void drawDecorations(QImage &image, const QFont &font, QPoint origin, int width, QRgb colour, double down)
{
    const QFontMetricsF metrics(font);
    const qreal thickness = metrics.lineWidth() * down;
    if (font.underline()) {
        qreal offset = std::ceil(metrics.underlinePos() * down) + 0.5;
        if (metrics.underlinePos() <= metrics.descent())
            offset = std::min(offset, metrics.descent() * down - 0.5);
        fillLine(image, origin.y() + offset, thickness, origin.x(), width, colour);
    }
    if (font.strikeOut())
        fillLine(image, origin.y() - metrics.strikeOutPos() * down, thickness, origin.x(), width, colour);
}

} // namespace kavelo
