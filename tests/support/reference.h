#pragma once

// The trim rectangle and the banners of every mode computed pixel by pixel,
// straight from the rules, and banners read back into pixels, for the tests and
// the fuzz targets to hold the engine's fast paths against. Slow on purpose: one
// WorkBitmap::isInk query per pixel read, and four whole scans for the rectangle.

#include "compose/trimrect.h"
#include "draw/workbitmap.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kavelo::reference {

// False, and rect untouched, for a bitmap 0 wide or 0 high. Each scan keeps its
// counter where it stopped: a forward scan that finds nothing stores the counter
// less 1, a backward one the counter plus 2.
bool trimRect(const WorkBitmap &bitmap, TrimRect &rect);

// The area a composer covers: four zeros, then the trim rectangle when trimming,
// else the whole bitmap.
TrimRect area(const WorkBitmap &bitmap, bool trim);

// Pairs of rows while y < Bottom - 1, then the leftover row when Bottom - Top is
// odd, negative odd values included.
QString compact(const WorkBitmap &bitmap, const TrimRect &rect);

QString ordinary(const WorkBitmap &bitmap, const TrimRect &rect, const QString &dot, const QString &space);

// The modes that give one character for each cell of pixels.
enum class CellMode { HalfBlock, Quadrant, Braille, Sextant, Octant };

// Cells from the area's top left while they start inside it; pixels a cell has
// beyond the area's right or bottom edge are blank.
QString cells(CellMode mode, const WorkBitmap &bitmap, const TrimRect &rect);

// A banner's lines, or nullopt when it does not end each of them in CR LF.
std::optional<QStringList> lines(const QString &banner);

// A cell mode's banner read back into its pixels, rows of '#' for ink and '.'
// for blank; nullopt for a character the mode does not make.
std::optional<QStringList> pixelsOf(CellMode mode, const QString &banner);

// An ordinary banner made with the dot '#' and the space '.' as its pixels, widened
// and heightened with blank pixels to whole cells of the mode: what the mode's
// banner of the same area reads back as.
std::optional<QStringList> inWholeCells(CellMode mode, const QString &ordinary);

} // namespace kavelo::reference
