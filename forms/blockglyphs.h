#pragma once

#include <QChar>

class QPainter;
class QRectF;

namespace kavelo {

// Block elements (U+2580 to U+259F) and braille patterns (U+2800 to U+28FF), which
// the banner box draws itself, each filling exactly one cell of its grid: the box's
// Japanese gothic face has none of them, and another face's glyphs would be as wide
// as that face likes and leave gaps between blocks that belong together.
bool isBlockGlyph(QChar c);

// Draws c, a block glyph, into cell in the painter's pen colour.
void drawBlockGlyph(QPainter &painter, QChar c, const QRectF &cell);

} // namespace kavelo
