#include "forms/blockglyphs.h"

#include "compose/modes.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kavelo {

namespace {

constexpr char16_t blocksFirst = 0x2580;
constexpr char16_t blocksLast = 0x259F;
constexpr char16_t brailleFirst = 0x2800;
constexpr char16_t brailleLast = 0x28FF;

// Quadrants of U+2596 to U+259F as bits: 1 upper left, 2 upper right, 4 lower
// left, 8 lower right.
constexpr int quadrants[] = {4, 8, 1, 1 | 4 | 8, 1 | 8, 1 | 2 | 4, 1 | 2 | 8, 2, 2 | 4, 2 | 4 | 8};

void fill(QPainter &painter, const QRectF &cell, qreal left, qreal top, qreal right, qreal bottom, qreal opacity = 1)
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
        fill(painter, cell, 0, 0, 1, 0.5); // upper half
    } else if (c <= 0x2588) {
        fill(painter, cell, 0, 1 - n / 8.0, 1, 1); // lower eighths, up to the full block
    } else if (c <= 0x258F) {
        fill(painter, cell, 0, 0, (0x2590 - c) / 8.0, 1); // left eighths
    } else if (c == 0x2590) {
        fill(painter, cell, 0.5, 0, 1, 1); // right half
    } else if (c <= 0x2593) {
        fill(painter, cell, 0, 0, 1, 1, (c - 0x2590) / 4.0); // light, medium and dark shade
    } else if (c == 0x2594) {
        fill(painter, cell, 0, 0, 1, 1 / 8.0); // upper eighth
    } else if (c == 0x2595) {
        fill(painter, cell, 7 / 8.0, 0, 1, 1); // right eighth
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

// Dots 1, 2, 3 and 7 down the left half of the cell, 4, 5, 6 and 8 down the
// right. At the box's size a dot is two or three pixels across, where a square
// looks as round as a circle: whole-pixel squares of one size, which fill
// many times faster than smoothed circles.
void drawBraille(QPainter &painter, char16_t c, const QRectF &cell)
{
    static constexpr int dots[8][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 3}, {1, 3}};
    const int bits = c - brailleFirst;
    const int side = std::max(1, int(std::lround(std::min(cell.width() / 4, cell.height() / 8) * 1.4)));
    const QColor colour = painter.pen().color();
    for (int dot = 0; dot < 8; ++dot) {
        if (bits & 1 << dot) {
            const qreal x = cell.left() + (2 * dots[dot][0] + 1) * cell.width() / 4;
            const qreal y = cell.top() + (2 * dots[dot][1] + 1) * cell.height() / 8;
            painter.fillRect(QRect(int(std::lround(x - side / 2.0)), int(std::lround(y - side / 2.0)), side, side),
                             colour);
        }
    }
}

} // namespace

bool isBlockGlyph(QChar c)
{
    const char16_t unit = c.unicode();
    return (unit >= blocksFirst && unit <= blocksLast) || (unit >= brailleFirst && unit <= brailleLast);
}

bool isWideInJapaneseFaces(QChar c)
{
    const char16_t unit = c.unicode();
    return (unit >= 0x2580 && unit <= 0x258F) || (unit >= 0x2592 && unit <= 0x2595);
}

void drawBlockGlyph(QPainter &painter, QChar c, const QRectF &cell)
{
    if (c.unicode() >= brailleFirst)
        drawBraille(painter, c.unicode(), cell);
    else
        drawBlock(painter, c.unicode(), cell);
}

BlockCells::BlockCells(const ModeSpec *mode) : cellMode(mode)
{
    if (!mode || mode->usesDotSpace())
        return;
    // Compact mode's punctuation is text, drawn by the font.
    const auto glyphs = mode->glyphs;
    if (std::any_of(glyphs.begin() + 1, glyphs.end(), [](char32_t glyph) { return glyph < 0x80; }))
        return;
    for (std::size_t pattern = 0; pattern < glyphs.size(); ++pattern)
        patterns.insert(glyphs[pattern], int(pattern));
    dots = glyphs.back() >= brailleFirst && glyphs.back() <= brailleLast;
}

// The cell's pixels split its width and height as evenly as whole pixels allow;
// neighbouring cells share their edges, so blocks join without seams. Braille
// dots are squares of one size at equal steps, across cells too when the cell's
// width divides by two.
void BlockCells::draw(QPainter &painter, char32_t c, const QRect &cell) const
{
    const int pattern = patterns.value(c);
    const int columns = cellMode->cellWidth;
    const int rows = cellMode->cellHeight;
    const QColor colour = painter.pen().color();
    const auto edge = [](int start, int length, int k, int parts) { return start + (k * length + parts / 2) / parts; };
    const int pitchX = cell.width() / columns;
    const int pitchY = cell.height() / rows;
    const int side = std::max(1, int(std::lround(std::min(pitchX, pitchY) * 0.7)));
    const int dotsTop = cell.top() + (cell.height() - rows * pitchY) / 2;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (!(pattern >> cellMode->bits[std::size_t(row * columns + column)] & 1))
                continue;
            if (dots) {
                painter.fillRect(QRect(cell.left() + column * pitchX + (pitchX - side) / 2,
                                       dotsTop + row * pitchY + (pitchY - side) / 2, side, side),
                                 colour);
            } else {
                const int left = edge(cell.left(), cell.width(), column, columns);
                const int top = edge(cell.top(), cell.height(), row, rows);
                painter.fillRect(
                    QRect(QPoint(left, top), QPoint(edge(cell.left(), cell.width(), column + 1, columns) - 1,
                                                    edge(cell.top(), cell.height(), row + 1, rows) - 1)),
                    colour);
            }
        }
    }
}

} // namespace kavelo
