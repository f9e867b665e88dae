#pragma once

#include "layout/proportions.h"

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRawFont>

#include <limits>

namespace kavelo {

// Whether a glyph is a picture that Qt draws from the font's bitmaps, as a colour
// font's emoji, and not from an outline: no mask can be made of it, but QPainter
// draws it at any size and stretch, in its own colours. Its outline must not even
// be asked for: Qt then leaves the font's size wrong for every later drawing.
bool isPictureGlyph(const QRawFont &font, quint32 index);
// Whether some glyphs of the font may come out in colours of their own rather
// than the pen's: it has bitmaps, colour layers or SVG pictures. Told from its
// tables alone, once for all its glyphs.
bool mayDrawPictures(const QRawFont &font);

// Coverage masks of glyphs, each rendered once from its outline and then reused.
// Above 64 px Qt keeps no glyph cache and fills every outline again at every
// drawing; this keeps what it would draw, at a fraction of the cost.
class GlyphCache {
public:
    struct Glyph {
        QImage coverage;      // Format_Alpha8; null for a glyph that draws nothing
        QPoint offset;        // of the mask's top left from the glyph's origin
        bool picture = false; // no mask: the caller has QPainter draw the glyph
    };

    // The glyph's outline stretched as given. The reference holds until the next
    // call. Throws OutOfResourcesError when the glyph's mask cannot be allocated,
    // and keeps nothing for it: a later call tries again.
    const Glyph &glyph(const QRawFont &font, quint32 index, const Stretch &stretch = {});

    // mayDrawPictures for the font, told from its tables once.
    bool fontMayDrawPictures(const QRawFont &font);

    // The most pixels a glyph's mask may have; more fail as a refused allocation
    // does. No limit of our own unless set: it lets tests reach that failure.
    void setPixelLimit(qint64 pixels) { pixelLimit = pixels; }

private:
    struct Key {
        QRawFont font;
        quint32 index = 0;
        Stretch stretch;
        bool operator==(const Key &) const = default;
    };
    friend size_t qHash(const Key &key, size_t seed)
    {
        return qHashMulti(seed, key.font, key.index, key.stretch.across, key.stretch.down);
    }

    QHash<Key, Glyph> glyphs;
    QHash<QRawFont, bool> pictureFonts;
    qsizetype bytes = 0;
    qint64 pixelLimit = std::numeric_limits<qint64>::max();
};

} // namespace kavelo
