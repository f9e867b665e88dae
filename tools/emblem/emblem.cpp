#include "tools/emblem/emblem.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace {

constexpr int MatrixColumns = 5;
constexpr int MatrixRows = 7;

constexpr std::array<const char *, MatrixRows> LetterK = {
    "#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#",
};

// Big cells get round dots; small ones square dots with a one-pixel gap; at two
// pixels the gap would eat the letter, so the cells touch.
void drawDot(QPainter &painter, const QRect &cell, const QColor &colour)
{
    const int side = cell.width();
    if (side >= 5) {
        const qreal diameter = side * 0.8;
        const QPointF centre = QRectF(cell).center();
        painter.setBrush(colour);
        painter.drawEllipse(centre, diameter / 2, diameter / 2);
    } else if (side >= 3) {
        painter.fillRect(QRect(cell.topLeft(), QSize(side - 1, side - 1)), colour);
    } else {
        painter.fillRect(cell, colour);
    }
}

} // namespace

EmblemColours fullColours()
{
    return {QColor(0x23, 0x5a, 0xa6), QColor(0xff, 0xff, 0xff), QColor(0x4a, 0x7d, 0xc4), true};
}

EmblemColours sixteenColours()
{
    return {QColor(0x00, 0x00, 0x80), QColor(0xff, 0xff, 0xff), QColor(0x00, 0x00, 0xff), false};
}

QImage drawEmblem(int size, const EmblemColours &colours)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, colours.smooth);
    painter.setPen(Qt::NoPen);

    QPainterPath tile;
    const qreal radius = size * 0.2;
    tile.addRoundedRect(QRectF(0, 0, size, size), radius, radius);
    painter.fillPath(tile, colours.tile);

    // The letter takes about three quarters of the tile's height.
    const int cell = qMax(2, qRound(size * 0.75 / MatrixRows));
    const QPoint origin((size - cell * MatrixColumns) / 2, (size - cell * MatrixRows) / 2);
    for (int row = 0; row < MatrixRows; ++row) {
        for (int column = 0; column < MatrixColumns; ++column) {
            const bool inked = LetterK[row][column] == '#';
            // Empty cells drawn at square-dot sizes blur the letter.
            if (!inked && cell < 5)
                continue;
            const QRect rect(origin + QPoint(column * cell, row * cell), QSize(cell, cell));
            drawDot(painter, rect, inked ? colours.ink : colours.blank);
        }
    }
    return image;
}
