#include "blockglyphs.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr char16_t blocksFirst = 0x2580;
constexpr char16_t blocksLast = 0x259F;
constexpr char16_t brailleFirst = 0x2800;
constexpr char16_t brailleLast = 0x28FF;

// Quadrants of U+2596 to U+259F as bits: 1 upper left, 2 upper right, 4 lower
// left, 8 lower right.
constexpr int quadrants[] = {4, 8, 1, 1 | 4 | 8, 1 | 8, 1 | 2 | 4, 1 | 2 | 8, 2, 2 | 4, 2 | 4 | 8};

void fill(QPainter &painter, const QRectF &cell, qreal left, qreal top, qreal right, qreal bottom,
          qreal opacity = 1)
{
    QColor colour = painter.pen().color();
    colour.setAlphaF(float(colour.alphaF() * opacity));
    painter.fillRect(QRectF(QPointF(cell.left() + left * cell.width(), cell.top() + top * cell.height()),
                            QPointF(cell.left() + right * cell.width(), cell.top() + bottom * cell.height())),
                     colour);
}

void drawBlock(QPainter &painter, char16_t c, const QRectF &cell)
{
    const int n = c - blocksFirst;
    if (c == 0x2580) {
        fill(painter, cell, 0, 0, 1, 0.5);   // upper half
    } else if (c <= 0x2588) {
        fill(painter, cell, 0, 1 - n / 8.0, 1, 1);   // lower eighths, up to the full block
    } else if (c <= 0x258F) {
        fill(painter, cell, 0, 0, (0x2590 - c) / 8.0, 1);   // left eighths
    } else if (c == 0x2590) {
        fill(painter, cell, 0.5, 0, 1, 1);   // right half
    } else if (c <= 0x2593) {
        fill(painter, cell, 0, 0, 1, 1, (c - 0x2590) / 4.0);   // light, medium and dark shade
    } else if (c == 0x2594) {
        fill(painter, cell, 0, 0, 1, 1 / 8.0);   // upper eighth
    } else if (c == 0x2595) {
        fill(painter, cell, 7 / 8.0, 0, 1, 1);   // right eighth
    } else {
        const int bits = quadrants[c - 0x2596];
        for (int quadrant = 0; quadrant < 4; ++quadrant) {
            if (bits & 1 << quadrant) {
                const qreal x = quadrant % 2 * 0.5;
                const qreal y = quadrant / 2 * 0.5;
                fill(painter, cell, x, y, x + 0.5, y + 0.5);
            }
        }
    }
}

// Dots 1, 2, 3 and 7 down the left half of the cell, 4, 5, 6 and 8 down the right.
void drawBraille(QPainter &painter, char16_t c, const QRectF &cell)
{
    static constexpr int dots[8][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 3}, {1, 3}};
    const int bits = c - brailleFirst;
    if (bits == 0)
        return;
    const qreal radius = std::min(cell.width() / 4, cell.height() / 8) * 0.7;
    QPainterPath path;
    for (int dot = 0; dot < 8; ++dot) {
        if (bits & 1 << dot) {
            const QPointF centre(cell.left() + (2 * dots[dot][0] + 1) * cell.width() / 4,
                                 cell.top() + (2 * dots[dot][1] + 1) * cell.height() / 8);
            path.addEllipse(centre, radius, radius);
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, painter.pen().color());
    painter.restore();
}

} // namespace

bool isBlockGlyph(QChar c)
{
    const char16_t unit = c.unicode();
    return (unit >= blocksFirst && unit <= blocksLast) || (unit >= brailleFirst && unit <= brailleLast);
}

void drawBlockGlyph(QPainter &painter, QChar c, const QRectF &cell)
{
    if (c.unicode() >= brailleFirst)
        drawBraille(painter, c.unicode(), cell);
    else
        drawBlock(painter, c.unicode(), cell);
}
