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
    // The columns a row takes: those of its characters, or fewer for rows that
    // hold codes a terminal does not show, such as colour escapes.
    std::function<int(QStringView, AmbiguousWidth)> rowColumns = terminalColumns;
};

// The rows of the lines, each line's rows given without line ends, one under the
// other: every row of a line shifted by the same number of blank cells. Without a
// width, within the widest line, and padded to its right edge where lines are
// centred or to the right.
QStringList stackLines(const QList<QStringList> &lines, const Stacking &stacking);

// Where a line goes: the blank cells put before each of its rows, and after them.
struct LinePlacement {
    int leftCells = 0;
    int rightCells = 0;
};

// Where stackLines puts each of the lines.
QList<LinePlacement> placeLines(const QList<QStringList> &lines, const Stacking &stacking);

// The columns of a line that its placement goes by: those of its widest row,
// or 0 where the stacking does not measure lines. Lines held as no more than
// these are placed as placeLines places them by placeColumns.
int lineColumns(const QStringList &rows, const Stacking &stacking);
QList<LinePlacement> placeColumns(const QList<int> &columns, const Stacking &stacking);

// Stacks lines as they come: each line's rows, placed, as soon as it is added,
// where no line still to come can move them (lines to the left, each as wide as
// it is, or within a width, padded to it); else every line at the end, as
// stackLines places them.
class LineStacker {
public:
    explicit LineStacker(Stacking options);

    // Whether added lines come out at once.
    bool streams() const;
    // The rows to write now for one more line, gap rows first after the first line.
    QStringList add(const QStringList &rows);
    // The rows held back, placed.
    QStringList finish();
    // Where the lines, added one by one and then finished, would go: for outputs
    // that place more than the rows, such as the pixels.
    QList<LinePlacement> placeAll(const QList<QStringList> &lines) const;
    // Where a line of these columns (lineColumns') goes when the lines stream.
    LinePlacement streamedPlacement(int columns) const;

private:
    Stacking stacking;
    bool first = true;
    QList<QStringList> held;
};

} // namespace kavelo
