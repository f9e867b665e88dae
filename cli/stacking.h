#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavelo {

enum class Justification { Left, Centre, Right };

// How banner lines are put under each other.
struct Stacking {
    Justification justification = Justification::Left;
    // Lines are placed within this many terminal columns, or within the widest line.
    std::optional<int> width;
    // Empty rows between two lines.
    int gap = 1;
    // Padding: the mode's blank cell, and whether rows are filled with it on the right
    // too, so that every row is as wide as the widest (modes whose blank cell shows).
    QString blank = QStringLiteral(" ");
    bool padRight = false;
};

// The rows of the lines, each line's rows given without line ends, one under the
// other: every row of a line shifted by the same number of blank cells.
QStringList stackLines(const QList<QStringList> &lines, const Stacking &stacking);

} // namespace kavelo
