#pragma once

#include "compose/cells.h"
#include "compose/modes.h"
#include "layout/columns.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kavelo {

// How a mode's cells are written into a banner.
struct CellStrings {
    // Ordinary mode's dot and space strings as written; the ones given in other modes.
    QString dot;
    QString space;
    // A blank cell: ordinary mode's space string, else the blank glyph, repeated
    // where the other glyphs are wider.
    QString blank;
    // The columns of the widest cell.
    int columns = 1;

    bool operator==(const CellStrings &) const = default;
};

// The cells as given, nothing padded, counted with ambiguous characters one column wide.
CellStrings givenCells(const ModeSpec &mode, const QString &dot, const QString &space);

// The cells written so that every one takes the same columns where ambiguous
// characters are as wide as given: in ordinary mode the narrower of the two
// strings padded with spaces to the columns of the wider, in a mode with glyphs
// the blank cell repeated to the columns of the others. None when the glyphs with
// ink take different columns, or the blank cell cannot be repeated to theirs:
// padding those would move ink.
std::optional<CellStrings> linedUpCells(const ModeSpec &mode, AmbiguousWidth ambiguous, const QString &dot,
                                        const QString &space);

// The names of the modes whose cells line up where ambiguous characters are as
// wide as given, in the table's order.
QStringList modesLiningUp(AmbiguousWidth ambiguous);

// The string each cell pattern of a mode writes as the cells say: in ordinary
// mode the space string for 0 and the dot string for 1, else the mode's glyphs
// with the blank cell as the cells' blank.
std::vector<QString> patternTexts(const ModeSpec &mode, const CellStrings &cells);

// The columns each cell pattern of a mode takes written as the cells say,
// counted once for every line of a run.
class CellColumns {
public:
    CellColumns(const ModeSpec &mode, const CellStrings &cells, AmbiguousWidth ambiguous);
    // The columns a line of cells of that mode takes: those of its widest row.
    int of(const CellGrid &grid) const;

private:
    std::vector<int> columns;
    // Whether every pattern takes the same columns, so that rows need no look.
    bool even = true;
};

} // namespace kavelo
