#pragma once

/// @file
/// A made banner: rows of cells, and the ink they were made from.

#include "kavelo/export.h"
#include "kavelo/request.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kavelo {

/// One character cell of a banner.
struct Cell {
    /// What the cell writes, UTF-8: one character in most modes, the dot or space
    /// string in ordinary mode, a FIGlet font's sub-character.
    std::string text;
    /// The terminal columns it takes at the banner's ambiguous width.
    int columns = 1;
    /// Its colours; alpha 0 where it has none.
    Colour foreground{0, 0, 0, 0};
    Colour background{0, 0, 0, 0};
    /// True for a blank cell: no ink in it.
    bool blank = true;
    /// True for a blank cell that only places its line within the width, to the
    /// right of the line's own cells: colour codes end before it.
    bool padding = false;

    bool operator==(const Cell &) const = default;
};

using Row = std::vector<Cell>;

/// Read-only 8-bit pixels: width x height of them, each row stride bytes after
/// the one before. 255 is ink, 0 is none.
struct InkView {
    const std::uint8_t *data = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;

    std::uint8_t at(int x, int y) const { return data[y * stride + x]; }
};

/// A banner: its rows of cells, stacked and placed, and its ink.
class KAVELO_API Banner {
public:
    std::vector<Row> rows;
    /// The text it was made of, as the request gave it: its first line titles
    /// a document.
    std::string text;
    /// True when a face drew it; false for a FIGlet font's rows of characters,
    /// which an SVG shows as text rather than as pixels.
    bool drawn = true;

    /// The widest row's columns.
    int width() const;
    int height() const { return int(rows.size()); }

    /// The ink the cells were made from, one byte a pixel: for a drawn face the
    /// pixels of each line's area, placed as its cells are (a cell's pixels
    /// across and down as its mode has them); for a FIGlet font one pixel a cell,
    /// ink where the cell is not a space. Valid while the Banner is.
    InkView ink() const { return {inkPixels.data(), inkWidth, inkHeight, inkWidth}; }

    std::vector<std::uint8_t> inkPixels;
    int inkWidth = 0;
    int inkHeight = 0;
    /// The colour of each ink pixel, row by row as inkPixels: the cell's colour
    /// source's at that pixel, alpha 0 where it has none.
    std::vector<Colour> inkColours;
};

} // namespace kavelo
