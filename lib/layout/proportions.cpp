#include "layout/proportions.h"

#include "compose/modes.h"

#include <cmath>

namespace kavelo {

Stretch stretchFor(const ModeSpec &mode, CellAspect cell)
{
    if (!mode.pixel.keepsProportions)
        return {};
    // The pixel's shape is given in a 1:2 cell: another cell scales its width
    // by cell.width / 1 and its height by cell.height / 2.
    const double wide = 2 * mode.pixel.width * cell.width;
    const double tall = mode.pixel.height * cell.height;
    // Within rounding of the decimals given, square is square.
    constexpr double square = 1e-9;
    if (std::abs(wide - tall) <= square * tall)
        return {};
    return wide < tall ? Stretch{tall / wide, 1} : Stretch{1, wide / tall};
}

CellAspect widenedCell(CellAspect terminal, int columns)
{
    return {terminal.width * columns, terminal.height};
}

} // namespace kavelo
