/*
 * Turns a banner's rows into the engine's coloured rows: one coloured cell for each API cell, with
 * its text and both colours, in the same row and cell order.
 */
#include "api/convert.h"

namespace kavelo::api {

std::vector<ColouredRow> colouredRows(const Banner &banner)
{
    std::vector<ColouredRow> rows;
    rows.reserve(banner.rows.size());
    for (const Row &row : banner.rows) {
        ColouredRow cells;
        cells.reserve(row.size());
        for (const Cell &cell : row)
            cells.push_back({qstring(cell.text), rgbOf(cell.foreground), rgbOf(cell.background)});
        rows.push_back(std::move(cells));
    }
    return rows;
}

} // namespace kavelo::api
