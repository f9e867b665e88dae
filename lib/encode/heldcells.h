#pragma once

#include "colour/colouredbanner.h"

#include <QByteArray>

#include <map>
#include <tuple>
#include <vector>

namespace kavelo {

// Lines of coloured cells kept until they can be written, in few bytes a cell:
// each kind of cell (its text and colours) is stored once, and each place holds
// the kind's number, one byte for the first 127 kinds.
class HeldCells {
public:
    void add(const std::vector<ColouredRow> &rows);
    qsizetype lineCount() const { return qsizetype(starts.size()); }
    // The rows of the index-th line added.
    std::vector<ColouredRow> line(qsizetype index) const;

private:
    unsigned kindOf(const ColouredCell &cell);

    std::vector<ColouredCell> kinds;
    std::map<std::tuple<QString, QRgb, QRgb>, unsigned> numbers;
    // Each cell as its kind's number plus one, seven bits a byte, low bits first,
    // the high bit set where more follow; 0 ends a row.
    QByteArray places;
    std::vector<qsizetype> starts;
};

} // namespace kavelo
