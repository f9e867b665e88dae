#pragma once

#include "layout/proportions.h"

#include <QHash>
#include <QList>
#include <QRawFont>
#include <QString>

#include <utility>

class QFont;

namespace kavelo {

// How much room a text's drawing takes across, in pixels, worked out from the
// font's metrics without drawing.
struct DrawnExtent {
    int left = 0;    // ink left of the first character's origin: the text goes this far right
    int width = 0;   // the bitmap's: left, then the furthest of the advance, the
                     // italic allowance and the ink right of the origin
    int advance = 0; // the sum of the characters' advances

    bool operator==(const DrawnExtent &) const = default;
};

// What measuring keeps from one text to the next: the columns each glyph's mask
// covers, from its origin, for the last few fonts. An outline costs a glyph
// load, tens of microseconds at these sizes, and the same glyphs come back text
// after text. A FontContext holds one, so that nothing is kept for a thread.
class GlyphColumns {
public:
    // From first to end (exclusive); first >= end for none.
    using Span = std::pair<int, int>;
    // The columns known for the font's glyphs stretched across so, the newest
    // font first, the oldest forgotten beyond a few.
    QHash<quint32, Span> &of(const QRawFont &font, double across);

private:
    struct FontColumns {
        QRawFont font;
        double across = 1;
        QHash<quint32, Span> glyphs;
    };
    QList<FontColumns> kept; // the newest first
};

// The extent of text drawn in font, a font as drawingFont gives it, stretched as
// given. Each glyph's ink is bounded by its box as it will be drawn: the box of
// the image Qt draws for it up to 64 px, the box of its outline, which the glyph
// cache fills, above and when stretched. Stretched across, the advances are the
// font's, stretched and rounded to whole pixels.
DrawnExtent drawnExtent(const QString &text, const QFont &font, GlyphColumns &columns, const Stretch &stretch = {});

// A width in the font's pixels as drawn stretched across by a factor.
int stretchedWidth(int width, double across);

} // namespace kavelo
