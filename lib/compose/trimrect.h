#pragma once

#include <QtGlobal>

namespace kavelo {

struct PixelView;

// An area of the work bitmap: Left and Top inclusive, Right and Bottom exclusive.
// Signed on purpose: the rectangle found for a bitmap without ink is inverted.
struct TrimRect {
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Right = 0;
    qint32 Bottom = 0;

    bool operator==(const TrimRect &) const = default;
};

// The smallest rectangle holding every ink pixel. False, and rect untouched, when
// the bitmap is 0 wide or 0 high. Without ink: W-1, H-1, 1, 1.
bool GetTrimRect(const PixelView &pixels, TrimRect &rect);

} // namespace kavelo
