#include "draw/cachedtext.h"

#include "draw/glyphcache.h"
#include "engine/error.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QTransform>

namespace kavelo {

namespace {

// colour over dest with coverage 1 to 254, per channel (c a + d (255 - a)) / 255
// rounded as Qt's raster engine rounds it.
QRgb blend(QRgb colour, uint coverage, QRgb dest)
{
    const uint inverse = 255 - coverage;
    uint rb = (colour & 0xFF00FFu) * coverage + (dest & 0xFF00FFu) * inverse;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
    uint ag = ((colour >> 8) & 0xFF00FFu) * coverage + ((dest >> 8) & 0xFF00FFu) * inverse;
    ag = (ag + ((ag >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
    return rb | ag;
}

QRgb *pixelAt(QImage &image, int x, int y)
{
    return reinterpret_cast<QRgb *>(image.bits() + y * image.bytesPerLine()) + x;
}

void blendGlyph(QImage &image, const GlyphCache::Glyph &glyph, QPoint origin, QRgb colour)
{
    const QRect placed(origin + glyph.offset, glyph.coverage.size());
    const QRect target = placed.intersected(image.rect());
    if (target.isEmpty())
        return;
    const int sourceX = target.left() - placed.left();
    const int sourceY = target.top() - placed.top();
    for (int y = 0; y < target.height(); ++y) {
        const uchar *coverage = glyph.coverage.constScanLine(sourceY + y) + sourceX;
        QRgb *dest = pixelAt(image, target.left(), target.top() + y);
        for (int x = 0; x < target.width(); ++x) {
            const uint a = coverage[x];
            if (a == 255)
                dest[x] = colour;
            else if (a != 0)
                dest[x] = blend(colour, a, dest[x]);
        }
    }
}

// Whether any pixel within the area is other than white.
bool marked(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if ((row[x] & 0xFFFFFFu) != 0xFFFFFFu)
                return true;
        }
    }
    return false;
}

// A picture glyph as QPainter draws it, stretched from its origin. When Qt
// cannot allocate the picture at its size it draws nothing and says nothing: a
// picture that leaves no mark where it goes is taken for that.
void drawPicture(QImage &image, const QRawFont &font, quint32 index, QPoint origin, QRgb colour, const Stretch &stretch)
{
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes({index});
    run.setPositions({QPointF()});
    const QTransform placed = QTransform::fromTranslate(origin.x(), origin.y()).scale(stretch.across, stretch.down);
    QPainter painter(&image);
    painter.setPen(QColor(colour));
    painter.setTransform(placed);
    painter.drawGlyphRun(QPointF(), run);
    painter.end();
    const QRect area = placed.mapRect(font.boundingRect(index)).toAlignedRect() & image.rect();
    if (!area.isEmpty() && !marked(image, area))
        throw OutOfResourcesError();
}

} // namespace

bool drawnFromGlyphCache(const QFont &font, const Stretch &stretch)
{
    return font.pixelSize() > largestPainterPixelHeight || !stretch.isNone();
}

QList<QGlyphRun> glyphRunsOnOneLine(const QString &text, const QFont &font)
{
    // A line separator would start a new line; drawText draws on along the same
    // baseline, and so does this: each line goes after the last, its baseline at 0.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal x = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(0); // lays the line out; without wrapping the width does not matter
        line.setPosition(QPointF(x, -line.ascent()));
        x += line.horizontalAdvance();
    }
    layout.endLayout();
    // Line by line: QTextLayout::glyphRuns joins the runs of each font into one,
    // copying all that went before at every run, which takes seconds for a long
    // text that changes font often.
    QList<QGlyphRun> runs;
    for (int i = 0; i < layout.lineCount(); ++i)
        runs += layout.lineAt(i).glyphRuns();
    return runs;
}

void drawCachedText(QImage &image, GlyphCache &cache, const QFont &font, const QString &text, QRgb colour,
                    QPoint origin, const Stretch &stretch)
{
    drawCachedRuns(image, cache, glyphRunsOnOneLine(text, font), colour, origin, stretch);
}

void drawCachedRuns(QImage &image, GlyphCache &cache, const QList<QGlyphRun> &runs, QRgb colour, QPoint origin,
                    const Stretch &stretch)
{
    for (const QGlyphRun &run : runs) {
        const QRawFont rawFont = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            const QPoint at =
                origin + QPoint(qRound(positions[i].x() * stretch.across), qRound(positions[i].y() * stretch.down));
            const GlyphCache::Glyph &glyph = cache.glyph(rawFont, indexes[i], stretch);
            if (glyph.picture)
                drawPicture(image, rawFont, indexes[i], at, colour, stretch);
            else
                blendGlyph(image, glyph, at, colour);
        }
    }
}

} // namespace kavelo
