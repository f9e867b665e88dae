/*
 * Holds lines of coloured cells compactly. Each distinct cell (text and colours) is kept once in
 * kinds. Each line's cells are written into a byte string as variable-length numbers, with a 0
 * ending each row. starts records where each line begins, so line() decodes a single line by its
 * index.
 */
#include "encode/heldcells.h"

namespace kavelo {

unsigned HeldCells::kindOf(const ColouredCell &cell)
{
    const auto key = std::make_tuple(cell.text, cell.foreground, cell.background);
    const auto found = numbers.find(key);
    if (found != numbers.end())
        return found->second;
    kinds.push_back(cell);
    return numbers.emplace(key, unsigned(kinds.size() - 1)).first->second;
}

void HeldCells::add(const std::vector<ColouredRow> &rows)
{
    starts.push_back(places.size());
    for (const ColouredRow &row : rows) {
        for (const ColouredCell &cell : row) {
            // Numbers are shifted up by one so that 0 stays free to end a row. They are written 7
            // bits a byte, low bits first, with the high bit set on every byte but the last: 300
            // becomes 0xAC, 0x02.
            unsigned number = kindOf(cell) + 1;
            for (; number >= 0x80; number >>= 7)
                places += char(0x80 | (number & 0x7F));
            places += char(number);
        }
        places += char(0);
    }
}

std::vector<ColouredRow> HeldCells::line(qsizetype index) const
{
    // A line ends where the next one starts, or at the end of the string for the last line.
    const qsizetype end = index + 1 < lineCount() ? starts[std::size_t(index + 1)] : places.size();
    // There is always one open row; each 0 opens another. So the row after the final end mark is
    // empty and is popped, and a line with no rows decodes to none.
    std::vector<ColouredRow> rows(1);
    unsigned number = 0;
    int shift = 0;
    for (qsizetype at = starts[std::size_t(index)]; at < end; ++at) {
        const auto byte = uchar(places[at]);
        number |= unsigned(byte & 0x7F) << shift;
        shift += 7;
        if (byte & 0x80)
            continue;
        if (number == 0)
            rows.emplace_back();
        else
            rows.back().push_back(kinds[number - 1]);
        number = 0;
        shift = 0;
    }
    rows.pop_back(); // after the last row's end
    return rows;
}

} // namespace kavelo
