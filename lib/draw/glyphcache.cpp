#include "draw/glyphcache.h"

#include "engine/error.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <QtMath>

namespace kavelo {

namespace {

// Enough for the glyphs of a few long texts at 100 points; when full, the cache
// starts again rather than tracking which glyphs are still in use.
constexpr qsizetype maxBytes = 16 << 20;

// The outline filled as QPainter fills text that it does not cache: antialiased,
// winding rule, on the pixel grid of a glyph whose origin is on a whole pixel.
// A glyph without an outline draws nothing; one whose mask cannot be had is an
// error, never a blank.
GlyphCache::Glyph renderGlyph(const QRawFont &font, quint32 index, const Stretch &stretch, qint64 pixelLimit)
{
    if (isPictureGlyph(font, index))
        return {{}, {}, true};
    QPainterPath outline = font.pathForGlyph(index);
    if (!stretch.isNone())
        outline = QTransform::fromScale(stretch.across, stretch.down).map(outline);
    outline.setFillRule(Qt::WindingFill);
    const QRectF bounds = outline.boundingRect();
    const QPoint topLeft(qFloor(bounds.left()), qFloor(bounds.top()));
    const QSize size(qCeil(bounds.right()) - topLeft.x(), qCeil(bounds.bottom()) - topLeft.y());
    if (size.isEmpty())
        return {};
    if (qint64(size.width()) * size.height() > pixelLimit)
        throw OutOfResourcesError();
    // Qt reports a refused allocation with a null image, not an exception.
    QImage coverage(size, QImage::Format_Alpha8);
    if (coverage.isNull())
        throw OutOfResourcesError();
    coverage.fill(0);
    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-topLeft);
    painter.fillPath(outline, Qt::black);
    return {coverage, topLeft};
}

// A font whose glyphs are all bitmaps: it locates bitmaps and has no outlines,
// neither TrueType's (located by loca) nor CFF's.
bool hasBitmapsOnly(const QRawFont &font)
{
    const auto has = [&](const char *table) { return !font.fontTable(table).isEmpty(); };
    return (has("CBLC") || has("EBLC")) && !has("loca") && !has("CFF ") && !has("CFF2");
}

} // namespace

bool mayDrawPictures(const QRawFont &font)
{
    for (const char *table : {"CBLC", "EBLC", "sbix", "COLR", "SVG "}) {
        if (!font.fontTable(table).isEmpty())
            return true;
    }
    return false;
}

bool isPictureGlyph(const QRawFont &font, quint32 index)
{
    return hasBitmapsOnly(font) && !font.boundingRect(index).isEmpty();
}

bool GlyphCache::fontMayDrawPictures(const QRawFont &font)
{
    const auto known = pictureFonts.constFind(font);
    if (known != pictureFonts.constEnd())
        return *known;
    return *pictureFonts.insert(font, mayDrawPictures(font));
}

const GlyphCache::Glyph &GlyphCache::glyph(const QRawFont &font, quint32 index, const Stretch &stretch)
{
    const Key key{font, index, stretch};
    if (const auto found = glyphs.constFind(key); found != glyphs.constEnd())
        return *found;

    Glyph rendered = renderGlyph(font, index, stretch, pixelLimit);
    const qsizetype size = rendered.coverage.sizeInBytes();
    if (bytes + size > maxBytes) {
        glyphs.clear();
        bytes = 0;
    }
    bytes += size;
    return *glyphs.insert(key, std::move(rendered));
}

} // namespace kavelo
