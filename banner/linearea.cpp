#include "linearea.h"

#include "workbitmap.h"

#include <algorithm>
#include <optional>

namespace kavelo {

namespace {

// The trim rectangle when the bitmap holds ink. GetTrimRect's rectangle for a
// bitmap without ink is inverted, except at 1 x 1, where the pixel tells.
std::optional<TrimRect> inkArea(const WorkBitmap &bitmap)
{
    TrimRect rect;
    if (!GetTrimRect(bitmap, rect))
        return std::nullopt;
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return std::nullopt;
    if (bitmap.width() == 1 && bitmap.height() == 1 && !bitmap.isInk(0, 0))
        return std::nullopt;
    return rect;
}

} // namespace

RowSpan inkRows(const WorkBitmap &bitmap)
{
    const std::optional<TrimRect> ink = inkArea(bitmap);
    return ink ? RowSpan{ink->Top, ink->Bottom} : RowSpan{};
}

RowSpan unite(RowSpan a, RowSpan b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return {std::min(a.Top, b.Top), std::max(a.Bottom, b.Bottom)};
}

TrimRect stackedLineArea(const WorkBitmap &bitmap, bool trim, RowSpan rows)
{
    int left = 0;
    int right = bitmap.width();
    if (trim) {
        const std::optional<TrimRect> ink = inkArea(bitmap);
        left = ink ? ink->Left : 0;
        right = ink ? ink->Right : 0;
    }
    return {left, rows.Top, right, std::max(rows.Bottom, rows.Top)};
}

} // namespace kavelo
