#pragma once

#include "layout/proportions.h"

#include <QGlyphRun>
#include <QList>
#include <QString>

#include <optional>

class QFont;

namespace kavelo {

class GlyphCache;

// How much room a text's drawing takes across, in pixels, worked out from the
// font's metrics without drawing.
struct DrawnExtent {
    int left = 0;          // ink left of the first character's origin: the text goes this far right
    int width = 0;         // the bitmap's: left, then the furthest of the advance, the
                           // italic allowance and the ink right of the origin
    int advance = 0;       // the sum of the characters' advances
    bool pictures = false; // some glyph is a picture (glyphcache.h), drawn in its own colours

    bool operator==(const DrawnExtent &) const = default;
};

// The extent of text drawn in font, a font as drawingFont gives it, stretched as
// given. Each glyph's ink is bounded by its box as it will be drawn: the box of
// the image Qt draws for it up to 64 px, the box of its outline, which the glyph
// cache fills, above and when stretched: those masks are made in the cache as the
// glyphs are measured, for the drawing to take. Stretched across, the advances
// are the font's, stretched and rounded to whole pixels.
DrawnExtent drawnExtent(const QString &text, const QFont &font, GlyphCache &cache, const Stretch &stretch = {});
// The same, and the glyph runs the text was laid out in (glyphRunsOnOneLine), for
// a drawing to take rather than lay it out again; nullopt for a text measured
// more than once, which is laid out anew when drawn. knownAdvance, when given,
// is the text's QFontMetrics::horizontalAdvance in the font, found before: it is
// taken rather than shaping the text again, except for a text measured more
// than once.
DrawnExtent drawnExtent(const QString &text, const QFont &font, GlyphCache &cache, const Stretch &stretch,
                        std::optional<QList<QGlyphRun>> &runs, std::optional<int> knownAdvance = {});

// A width in the font's pixels as drawn stretched across by a factor.
int stretchedWidth(int width, double across);

} // namespace kavelo
