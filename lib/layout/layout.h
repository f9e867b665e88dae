#pragma once

#include "compose/trimrect.h"
#include "draw/pixelview.h"
#include "layout/columns.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kavelo {

// Breaking a text into banner lines and putting the lines under each other.
// Nothing here draws: pieces are measured through a function given, and lines
// come in as the rows of their banners.

// The terminal columns the banner line of a piece of text would take.
using MeasureColumns = std::function<qint64(const QString &piece)>;

// Breaks text into as few pieces as fit within width columns, filling each in
// turn: whole when it fits, else at Unicode line break opportunities (between
// words; in Japanese between most characters, never before closing punctuation),
// where the spaces at a break are dropped; a piece that alone does not fit breaks
// between grapheme clusters, and a cluster is taken alone even when it does not
// fit. Measures a number of pieces logarithmic in each line's, so that the time
// is linear in the text's length for any width. leastColumns, if given, is a
// cheaper measure never above columns: the search narrows with it, and columns
// decides between the few pieces it leaves.
QStringList breakToWidth(const QString &text, qint64 width, const MeasureColumns &columns,
                         const MeasureColumns &leastColumns = {});

// Takes the pieces of a text one by one, in order.
using TakePiece = std::function<void(const QString &piece)>;

// The same, each piece handed to take as soon as it is found, before the next is
// measured: the last piece that columns measured before take is called is the
// one taken, except where not even one grapheme cluster fits.
void breakToWidth(const QString &text, qint64 width, const MeasureColumns &columns, const MeasureColumns &leastColumns,
                  const TakePiece &take);

// The area of one banner line among several stacked: every row of its pixels,
// which the rows of any line drawn in the same font share, and the line's own
// columns: those holding ink when trimming (none without ink), else all of them.
TrimRect stackedLineArea(const PixelView &pixels, bool trim);

enum class Justification { Left, Centre, Right };

// How banner lines are put under each other.
struct Stacking {
    Justification justification = Justification::Left;
    // Lines are placed within this many terminal columns, or within the widest line.
    std::optional<int> width;
    // Empty rows between two lines.
    int gap = 1;
    // Padding: the mode's blank cell, and whether rows of lines centred or to the
    // right are filled with it on the right too, so that they end together (modes
    // whose blank cell shows). A line to the left is never padded.
    QString blank = QStringLiteral(" ");
    bool padRight = false;
    // How wide the terminal draws ambiguous characters, for counting columns.
    AmbiguousWidth ambiguous = AmbiguousWidth::Narrow;
};

// Where a line goes: the blank cells put before each of its rows, and after them.
struct LinePlacement {
    int leftCells = 0;
    int rightCells = 0;
};

// Where lines of these columns go, placed all at once: each within the width,
// or within the widest line, and padded to the right edge of the widest as
// placed where lines are centred or to the right and the blank cell shows.
QList<LinePlacement> placeColumns(const QList<int> &columns, const Stacking &stacking);

// Where a line goes among those stacked: the empty rows before it, and the blank
// cells before and after each of its rows.
struct PlacedLine {
    int gapRows = 0;
    LinePlacement place;
};

// Places lines under each other as they come, by their columns: those of each
// line's widest row as its cells write it, whatever codes colour them. A line is
// placed as soon as it is added where no line still to come can move it (lines
// to the left, each as wide as it is, or within a width, padded to it); else
// every line at the end, as placeColumns places them. The lines themselves stay
// with whoever adds them: the placements come in the order the lines were added.
class LineStacker {
public:
    explicit LineStacker(Stacking options);

    // Whether added lines are placed at once.
    bool streams() const;
    // One more line: the lines placed now, gap rows before all but the first.
    QList<PlacedLine> add(int columns);
    // The lines held back, placed.
    QList<PlacedLine> finish();

private:
    PlacedLine next(const LinePlacement &place);

    Stacking stacking;
    bool first = true;
    QList<int> held;
};

// A line's rows of text as placed: the gap's empty rows, then each row between
// its blank cells.
QStringList placedRows(const QStringList &rows, const PlacedLine &line, const Stacking &stacking);

} // namespace kavelo
