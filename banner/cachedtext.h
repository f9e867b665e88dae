#pragma once

#include <QRgb>
#include <QString>

class QFont;
class QImage;

namespace kavelo {

class GlyphCache;

// Draws text onto a white image as QPainter::drawText does above the size Qt
// caches glyphs for, with the baseline at y = baseline: glyphs from the cache,
// blended in the text colour, then underline and strike-out.
void drawCachedText(QImage &image, GlyphCache &cache, const QFont &font, const QString &text,
                    QRgb colour, int baseline);

} // namespace kavelo
