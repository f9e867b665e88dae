#pragma once

#include <QRgb>
#include <QString>

class QFont;
class QImage;

namespace kavelo {

class GlyphCache;

// Draws the glyphs of text onto an image as QPainter::drawText does above the
// size Qt caches glyphs for, with the baseline at y = baseline: each glyph from
// the cache, blended in the text colour (opaque: 0xFF in the alpha byte).
void drawCachedText(QImage &image, GlyphCache &cache, const QFont &font, const QString &text,
                    QRgb colour, int baseline);

} // namespace kavelo
