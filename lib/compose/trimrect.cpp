#include "compose/trimrect.h"

#include "compose/pixelloop.h"
#include "draw/pixelview.h"

namespace kavelo {

namespace {

// The first row y = from, from + step, ... short of end that holds ink, or end.
// Each row is read whole without branching: it is blank when the AND of all its
// pixels is still white.
KAVELO_PIXEL_LOOP
int firstRowWithInk(const PixelView &rows, int width, int from, int end, int step)
{
    for (int y = from; y != end; y += step) {
        const QRgb *row = rows[y];
        QRgb all = 0xFFFFFFFFu;
        for (int x = 0; x < width; ++x)
            all &= row[x];
        if (isInkColour(all))
            return y;
    }
    return end;
}

} // namespace

// Rows from the top and from the bottom first; then only the rows between them,
// each read from the left up to the leftmost ink so far and from the right down
// to the rightmost. The order of reading never changes the result.
bool GetTrimRect(const PixelView &rows, TrimRect &rect)
{
    const int width = rows.width;
    const int height = rows.height;
    if (width == 0 || height == 0)
        return false;

    const int top = firstRowWithInk(rows, width, 0, height, 1);
    if (top == height) {
        // What the four scans leave when none of them finds ink.
        rect = {width - 1, height - 1, 1, 1};
        return true;
    }
    const int bottom = firstRowWithInk(rows, width, height - 1, top, -1) + 1;

    int left = width;
    int right = 0;
    for (int y = top; y < bottom; ++y) {
        const QRgb *row = rows[y];
        for (int x = 0; x < left; ++x) {
            if (isInkColour(row[x])) {
                left = x;
                break;
            }
        }
        for (int x = width - 1; x >= right; --x) {
            if (isInkColour(row[x])) {
                right = x + 1;
                break;
            }
        }
    }
    rect = {left, top, right, bottom};
    return true;
}

} // namespace kavelo
