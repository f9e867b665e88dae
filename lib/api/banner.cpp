/*
 * Measures a banner's width as the most columns any one row's cells add up to, so an empty banner
 * is 0 wide.
 */
#include "kavelo/banner.h"

#include <algorithm>

namespace kavelo {

int Banner::width() const
{
    int widest = 0;
    for (const Row &row : rows) {
        int columns = 0;
        for (const Cell &cell : row)
            columns += cell.columns;
        widest = std::max(widest, columns);
    }
    return widest;
}

} // namespace kavelo
