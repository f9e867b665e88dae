#pragma once

#include <QChar>
#include <QHash>

class QPainter;
class QRect;
class QRectF;

namespace kavelo {

struct ModeSpec;

// Block elements (U+2580 to U+259F) and braille patterns (U+2800 to U+28FF) in
// rows of text, which the banner box draws itself: the box's Japanese gothic face
// has none of them, and another face's glyphs would be as wide as that face likes
// and leave gaps between blocks that belong together.
bool isBlockGlyph(QChar c);
// Whether a block glyph is of ambiguous East Asian width: two columns wide in a
// Japanese monospace face, as U+3000 is.
bool isWideInJapaneseFaces(QChar c);

// Draws c, a block glyph, into cell in the painter's pen colour.
void drawBlockGlyph(QPainter &painter, QChar c, const QRectF &cell);

// The characters of a mode made of blocks or braille (half blocks, quadrants,
// braille, sextants, octants), which the box draws itself as the mode's pixels in
// cells of whole pixels, blank cell included; none for a mode of text characters
// (compact, ordinary) or no mode.
class BlockCells {
public:
    BlockCells() = default;
    explicit BlockCells(const ModeSpec *mode);

    const ModeSpec *mode() const { return cellMode; }
    bool isEmpty() const { return patterns.isEmpty(); }
    bool contains(char32_t c) const { return patterns.contains(c); }

    // Draws c, one of the mode's characters, into cell in the painter's pen colour:
    // each inked pixel a rectangle, or a dot for braille, all edges on whole pixels.
    void draw(QPainter &painter, char32_t c, const QRect &cell) const;

private:
    const ModeSpec *cellMode = nullptr;
    QHash<char32_t, int> patterns;
    bool dots = false;
};

} // namespace kavelo
