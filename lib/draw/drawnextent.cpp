#include "draw/drawnextent.h"

#include "draw/cachedtext.h"
#include "draw/glyphcache.h"
#include "draw/rendertext.h"

#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
#include <QRect>
#include <QTransform>
#include <QtMath>

#include <algorithm>
#include <limits>

namespace kavelo {

namespace {

// The last character: its last UTF-16 unit, or the surrogate pair it ends.
QString lastCharacter(const QString &text)
{
    const qsizetype size = text.size();
    if (size >= 2 && text.at(size - 2).isHighSurrogate() && text.at(size - 1).isLowSurrogate())
        return text.right(2);
    return text.right(1);
}

// Columns from first to end (exclusive) relative to the first character's origin.
struct Columns {
    int first = std::numeric_limits<int>::max();
    int end = std::numeric_limits<int>::min();

    bool isEmpty() const { return first >= end; }
    void unite(int from, int to)
    {
        first = std::min(first, from);
        end = std::max(end, to);
    }
};

// An outline's box rounded out to whole pixels, as the glyph cache makes its mask.
Columns maskColumns(const QRectF &box)
{
    const QRect pixels(QPoint(qFloor(box.left()), qFloor(box.top())),
                       QPoint(qCeil(box.right()) - 1, qCeil(box.bottom()) - 1));
    if (pixels.isEmpty())
        return {};
    return {pixels.left(), pixels.left() + pixels.width()};
}

// The columns a glyph's mask covers in the glyph cache, or its picture where it
// has no outline: the mask that drawing it takes from the cache, made now if it
// is not there yet, so that no outline is loaded twice.
Columns cachedColumns(GlyphCache &cache, const QRawFont &font, quint32 index, const Stretch &stretch)
{
    const GlyphCache::Glyph &glyph = cache.glyph(font, index, stretch);
    if (glyph.picture) {
        // Stretched as QPainter stretches a picture glyph's image.
        return maskColumns(QTransform::fromScale(stretch.across, 1).mapRect(font.boundingRect(index)));
    }
    if (glyph.coverage.isNull())
        return {};
    return {glyph.offset.x(), glyph.offset.x() + glyph.coverage.width()};
}

// The columns a glyph can ink, from its origin, as each way of drawing places its
// pixels: QPainter the image Qt's font engine renders, whose box the raw font
// gives, at the whole pixel the glyph's position falls in; the glyph cache the
// mask of the outline (or QPainter the picture), at the nearest whole pixel.
Columns glyphColumns(GlyphCache &cache, const QRawFont &font, quint32 index, qreal position, bool fromGlyphCache,
                     const Stretch &stretch)
{
    if (fromGlyphCache) {
        const Columns mask = cachedColumns(cache, font, index, stretch);
        if (mask.isEmpty())
            return {};
        const int origin = qRound(position * stretch.across);
        return {origin + mask.first, origin + mask.end};
    }
    const QRectF image = font.boundingRect(index);
    if (image.isEmpty())
        return {};
    const int origin = qFloor(position);
    return {origin + qFloor(image.left()), origin + qCeil(image.right())};
}

// The columns that the glyphs of runs can ink, drawn from x = 0; pictures is set
// when some glyph that inks may be drawn in its own colours.
Columns inkColumns(const QList<QGlyphRun> &runs, const QFont &font, GlyphCache &cache, const Stretch &stretch,
                   bool &pictures)
{
    const bool fromGlyphCache = drawnFromGlyphCache(font, stretch);
    Columns ink;
    for (const QGlyphRun &run : runs) {
        const QRawFont rawFont = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const bool colourFont = cache.fontMayDrawPictures(rawFont);
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            const Columns glyph = glyphColumns(cache, rawFont, indexes[i], positions[i].x(), fromGlyphCache, stretch);
            if (!glyph.isEmpty()) {
                ink.unite(glyph.first, glyph.end);
                pictures = pictures || colourFont;
            }
        }
    }
    return ink;
}

DrawnExtent measure(const QFontMetrics &metrics, const QFont &font, const QString &text, GlyphCache &cache,
                    const Stretch &stretch, const QList<QGlyphRun> &runs, std::optional<int> knownAdvance = {})
{
    const int advance = stretchedWidth(knownAdvance ? *knownAdvance : metrics.horizontalAdvance(text), stretch.across);
    int right = advance;
    if (font.italic() && !text.isEmpty())
        right = widthWithItalicAllowance(
            advance, stretchedWidth(metrics.horizontalAdvance(lastCharacter(text)), stretch.across));
    bool pictures = false;
    const Columns ink = inkColumns(runs, font, cache, stretch, pictures);
    if (ink.isEmpty())
        return {0, right, advance};
    const int left = std::max(0, -ink.first);
    return {left, left + std::max(right, ink.end), advance, pictures};
}

} // namespace

// Qt gives a control character a glyph from whichever fallback font it has
// already loaded for this font and script, and measuring is what loads those
// the other characters need: at 11 px "\0瑉" measures 15 px, then 22. Such a
// text is measured again until it measures the same twice, so that it measures
// as it will be drawn, in this refresh and the next. Each change means one more
// fallback font loaded, and there are only so many.
DrawnExtent drawnExtent(const QString &text, const QFont &font, GlyphCache &cache, const Stretch &stretch)
{
    std::optional<QList<QGlyphRun>> runs;
    return drawnExtent(text, font, cache, stretch, runs);
}

DrawnExtent drawnExtent(const QString &text, const QFont &font, GlyphCache &cache, const Stretch &stretch,
                        std::optional<QList<QGlyphRun>> &runs, std::optional<int> knownAdvance)
{
    const QFontMetrics metrics(font);
    const bool controls =
        std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
    runs = glyphRunsOnOneLine(text, font);
    DrawnExtent measured = measure(metrics, font, text, cache, stretch, *runs, controls ? std::nullopt : knownAdvance);
    if (!controls)
        return measured;
    runs.reset();
    constexpr int mostMeasurings = 16;
    DrawnExtent previous;
    for (int measurings = 1; measured != previous && measurings < mostMeasurings; ++measurings) {
        previous = measured;
        measured = measure(metrics, font, text, cache, stretch, glyphRunsOnOneLine(text, font));
    }
    return measured;
}

int stretchedWidth(int width, double across)
{
    return qRound(width * across);
}

} // namespace kavelo
