#pragma once

#include "compose/cells.h"
#include "compose/modes.h"
#include "compose/trimrect.h"
#include "draw/pixelview.h"

namespace kavelo {

// The area a banner covers: the trim rectangle when trimming, else all pixels.
TrimRect bannerArea(const PixelView &pixels, bool trim);

// The cells of an area of pixels in a mode: a row of cells for each cellHeight
// rows of pixels. A mode with glyphs walks the area in cells from its top left; a
// cell cut by the area's right or bottom edge counts the pixels it lacks as
// blank. Ordinary mode makes a cell of each pixel, its ink bit.
CellGrid compose(const PixelView &pixels, const TrimRect &area, const ModeSpec &mode);

} // namespace kavelo
