#include "stacking.h"

#include "terminalcolumns.h"

#include <algorithm>

namespace kavelo {

namespace {

int leftColumns(Justification justification, int room)
{
    switch (justification) {
    case Justification::Left:
        return 0;
    case Justification::Centre:
        return room / 2;
    case Justification::Right:
        return room;
    }
    return 0;
}

} // namespace

QStringList stackLines(const QList<QStringList> &lines, const Stacking &stacking)
{
    // Lines to the left, with nothing to line up on the right, move by nothing:
    // their widths, which take a look at every character, are not needed.
    const bool measured =
        stacking.justification != Justification::Left || (stacking.padRight && lines.size() > 1);
    QList<int> widths;
    for (const QStringList &rows : lines)
        widths << (measured ? widestRow(rows) : 0);
    const int widest = widths.isEmpty() ? 0 : *std::max_element(widths.cbegin(), widths.cend());
    const int within = stacking.width.value_or(widest);
    const int cell = terminalColumns(stacking.blank);

    // Whole blank cells on the left of each line; the right edge of the widest.
    QList<int> leftCells;
    int rightEdge = 0;
    for (int width : widths) {
        const int cells = cell > 0 ? leftColumns(stacking.justification, std::max(within - width, 0)) / cell : 0;
        leftCells << cells;
        rightEdge = std::max(rightEdge, cells * cell + width);
    }

    QStringList stacked;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            for (int row = 0; row < stacking.gap; ++row)
                stacked << QString();
        }
        const QString left = stacking.blank.repeated(leftCells[i]);
        const int rightCells =
            stacking.padRight && cell > 0 ? (rightEdge - leftCells[i] * cell - widths[i]) / cell : 0;
        const QString right = stacking.blank.repeated(rightCells);
        for (const QString &row : lines[i])
            stacked << left + row + right;
    }
    return stacked;
}

} // namespace kavelo
