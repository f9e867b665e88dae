#pragma once

#include "forms/blockglyphs.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <vector>

namespace kavelo {

// The character cells of banner rows in one font. A cell is what the caret steps
// over: one character with the marks and joined characters that belong to it.
// Each cell is measured on its own once and remembered, so a row's geometry is a
// sum of known advances and nothing ever lays out a whole row.
//
// In a mode made of blocks or braille, the mode's characters are cells of one
// width in whole pixels, the blank cell too. Elsewhere, block glyphs (from the
// dot and space strings of ordinary mode) are as wide as the font makes them.
class CellMetrics {
public:
    explicit CellMetrics(const QFont &font, const ModeSpec *mode = nullptr);

    // The font to draw with: kerning off, so that drawn text advances exactly by
    // the sum of its cells.
    const QFont &font() const { return drawingFont; }
    qreal ascent() const { return metrics.ascent(); }
    int lineHeight() const { return lineSpacing; }
    const BlockCells &blocks() const { return blockCells; }
    // The width of the mode's cells: near a space's, and even, so that a cell's two
    // columns of pixels are equally wide.
    int blockPitch() const { return pitch; }

    // The unit just past the cell that starts at start.
    static qsizetype cellEnd(QStringView row, qsizetype start);

    qreal advance(QStringView cell) const;
    // The advance of a unit that is a cell of its own next to any other such
    // unit (no half of a surrogate pair, no mark, no joiner); -1 for any other.
    float unitAdvance(QChar unit) const;
    // The same without measuring: NaN for a unit not measured yet.
    float knownUnitAdvance(QChar unit) const { return unitAdvances[unit.unicode()]; }

    // Text as drawn, unit for unit: control characters and line separators as
    // blanks, direction controls as zero-width spaces (rows read left to right
    // whatever their characters) and broken surrogates as replacement characters.
    static QString displayText(QStringView text);

private:
    qreal measure(QStringView cell) const;
    float blockGlyphAdvance(QChar unit) const;

    QFont drawingFont;
    QFontMetricsF metrics;
    int lineSpacing;
    BlockCells blockCells;
    int pitch;
    // unitAdvance of every UTF-16 unit, NaN until measured: banner rows repeat a
    // handful of characters, so this is the path nearly every cell takes.
    mutable std::vector<float> unitAdvances;
    mutable QHash<QString, qreal> clusterAdvances;
};

} // namespace kavelo
