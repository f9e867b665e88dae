#pragma once

namespace kavelo {

struct ModeSpec;

// The shape of a terminal's character cell, width to height, in any one unit:
// 1:2 in most terminals.
struct CellAspect {
    double width = 1;
    double height = 2;
};

// How many times wider and taller than the font's own a drawing is made.
struct Stretch {
    double across = 1;
    double down = 1;

    bool isNone() const { return across == 1 && down == 1; }
    bool operator==(const Stretch &) const = default;
};

// The cell a mode's character takes where it is drawn `columns` of the terminal's
// cells wide: a half block two columns wide, in 1:2 cells, is a 1:1 cell.
CellAspect widenedCell(CellAspect terminal, int columns);

// What makes the mode's pixels square in cells of this shape: a stretch across
// when they are narrower than tall, down when wider, so that no pixel of the
// font's own is lost. None for a mode that does not keep proportions, or whose
// pixels are square already.
Stretch stretchFor(const ModeSpec &mode, CellAspect cell);

} // namespace kavelo
