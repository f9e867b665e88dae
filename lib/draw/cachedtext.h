#pragma once

#include "layout/proportions.h"

#include <QGlyphRun>
#include <QList>
#include <QPoint>
#include <QRgb>
#include <QString>

class QFont;
class QImage;

namespace kavelo {

class GlyphCache;

// Qt keeps glyphs in its own cache up to this em height; above it QPainter fills
// every outline anew, and the banner's glyphs come from a GlyphCache instead.
constexpr int largestPainterPixelHeight = 64;

// Whether text in this font is drawn from a GlyphCache rather than by QPainter:
// above that size, and whenever it is stretched, so that the pixels of a
// stretched glyph are those of its stretched outline, known before drawing.
bool drawnFromGlyphCache(const QFont &font, const Stretch &stretch = {});

// The glyphs of text as drawText places them, all on one baseline at y = 0 from
// x = 0, with the fonts that serve them, fallback fonts included.
QList<QGlyphRun> glyphRunsOnOneLine(const QString &text, const QFont &font);

// Draws the glyphs of text onto an image as QPainter::drawText does above the
// size Qt caches glyphs for, with the first character's origin at origin (on the
// baseline): each glyph from the cache, blended in the text colour (opaque: 0xFF
// in the alpha byte). Stretched, each glyph's outline and its place on the line
// are stretched from the origin.
void drawCachedText(QImage &image, GlyphCache &cache, const QFont &font, const QString &text, QRgb colour,
                    QPoint origin, const Stretch &stretch = {});
// The same for a text already laid out in runs, as glyphRunsOnOneLine gives them.
void drawCachedRuns(QImage &image, GlyphCache &cache, const QList<QGlyphRun> &runs, QRgb colour, QPoint origin,
                    const Stretch &stretch = {});

} // namespace kavelo
