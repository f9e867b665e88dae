#pragma once

#include "trimrect.h"

namespace kavelo {

class WorkBitmap;

// Rows of a bitmap, Top inclusive, Bottom exclusive; empty when Bottom <= Top.
struct RowSpan {
    int Top = 0;
    int Bottom = 0;

    bool isEmpty() const { return Bottom <= Top; }
    bool operator==(const RowSpan &) const = default;
};

// The rows from the first that holds ink to the last; empty without ink.
RowSpan inkRows(const WorkBitmap &bitmap);

// The smallest span holding both.
RowSpan unite(RowSpan a, RowSpan b);

// The area of one banner line among several stacked at one height: the given
// rows, and the line's own columns: those of its trim rectangle when trimming
// (none without ink), else all of them.
TrimRect stackedLineArea(const WorkBitmap &bitmap, bool trim, RowSpan rows);

} // namespace kavelo
