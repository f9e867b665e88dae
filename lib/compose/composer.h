#pragma once

#include "compose/modes.h"
#include "compose/trimrect.h"
#include "draw/pixelview.h"

#include <QString>

namespace kavelo {

// The area a banner covers: the trim rectangle when trimming, else all pixels.
TrimRect bannerArea(const PixelView &pixels, bool trim);

// The cells of an area of pixels in a mode: one line of characters for each row
// of cells, each line ending in CR LF. A mode with glyphs walks the area in cells
// from its top left; a cell cut by the area's right or bottom edge counts the
// pixels it lacks as blank. Ordinary mode writes the dot string for each ink
// pixel and the space string for each blank one.
QString compose(const PixelView &pixels, const TrimRect &area, const ModeSpec &mode, const QString &dot = QString(),
                const QString &space = QString());

} // namespace kavelo
