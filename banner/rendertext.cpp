#include "rendertext.h"

#include "bannerfont.h"
#include "cachedtext.h"
#include "decorations.h"
#include "workbitmap.h"

#include <QFontMetrics>
#include <QPainter>

#include <limits>

namespace kavelo {

namespace {

// The largest em height for which QPainter still draws from Qt's glyph cache.
constexpr int maxPainterPixelHeight = 64;

// The last character: its last UTF-16 unit, or the surrogate pair it ends.
QString lastCharacter(const QString &text)
{
    const qsizetype size = text.size();
    if (size >= 2 && text.at(size - 2).isHighSurrogate() && text.at(size - 1).isLowSurrogate())
        return text.right(2);
    return text.right(1);
}

int italicWidth(const QString &text, int advance, const QFontMetrics &metrics)
{
    if (text.isEmpty())
        return advance;
    return widthWithItalicAllowance(advance, metrics.horizontalAdvance(lastCharacter(text)));
}

void drawWithPainter(QImage &image, const QFont &font, const QString &text, QRgb colour, int baseline)
{
    QPainter painter(&image);
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setFont(font);
    painter.setPen(QColor(colour));
    painter.drawText(QPoint(0, baseline), text);
}

} // namespace

void RenderText(WorkBitmap &bitmap, const QString &text, const BannerFont &bannerFont)
{
    const QFont font = drawingFont(bannerFont);
    const QFontMetrics metrics(font);
    const int advance = metrics.horizontalAdvance(text);
    bitmap.resize(bannerFont.italic ? italicWidth(text, advance, metrics) : advance,
                  metrics.height());

    QImage &image = bitmap.pixels();
    if (image.isNull())
        return;
    image.fill(0xFFFFFFFFu);

    // The lines are ours in both ways of drawing, so that they run unbroken
    // under glyphs from fallback fonts too.
    QFont glyphFont = font;
    glyphFont.setUnderline(false);
    glyphFont.setStrikeOut(false);
    const QRgb colour = 0xFF000000u | bannerFont.colour;
    if (font.pixelSize() <= maxPainterPixelHeight)
        drawWithPainter(image, glyphFont, text, colour, metrics.ascent());
    else
        drawCachedText(image, bitmap.glyphCache(), glyphFont, text, colour, metrics.ascent());
    drawDecorations(image, font, metrics.ascent(), advance, colour);
}

// Full hinting puts every advance on a whole pixel, so that the text drawn
// advances exactly the measured width, as on a screen with classic hinting.
QFont drawingFont(const BannerFont &bannerFont)
{
    QFont font = bannerFont.toQFont();
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

int widthWithItalicAllowance(int width, int lastCharWidth)
{
    // The double nearest 0.48 (a little below it), multiplied and added in x87
    // extended precision before truncating: 25 px gives 11, not 12.
    static_assert(std::numeric_limits<long double>::digits >= 64,
                  "the italic allowance needs a 64-bit significand");
    const long double factor = 0.48;
    return static_cast<int>(static_cast<long double>(width)
                            + static_cast<long double>(lastCharWidth) * factor);
}

} // namespace kavelo
