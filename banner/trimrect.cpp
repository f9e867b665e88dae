#include "trimrect.h"

#include "workbitmap.h"

namespace kavelo {

namespace {

// Reads the whole row without branching; a row is blank when the AND of all its
// pixels is still white.
bool rowIsBlank(const QRgb *row, int width)
{
    QRgb all = 0xFFFFFFFFu;
    for (int x = 0; x < width; ++x)
        all &= row[x];
    return !isInkColour(all);
}

} // namespace

// Rows from the top and from the bottom first; then only the rows between them,
// each read from the left up to the leftmost ink so far and from the right down
// to the rightmost. The order of reading never changes the result.
bool GetTrimRect(const WorkBitmap &bitmap, TrimRect &rect)
{
    const int width = bitmap.width();
    const int height = bitmap.height();
    if (width == 0 || height == 0)
        return false;

    int top = 0;
    while (top < height && rowIsBlank(bitmap.row(top), width))
        ++top;
    if (top == height) {
        // What the four scans leave when none of them finds ink.
        rect = {width - 1, height - 1, 1, 1};
        return true;
    }
    int bottom = height;
    while (rowIsBlank(bitmap.row(bottom - 1), width))
        --bottom;

    int left = width;
    int right = 0;
    for (int y = top; y < bottom; ++y) {
        const QRgb *row = bitmap.row(y);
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
