#include "draw/rendertext.h"

#include "draw/bannerfont.h"
#include "draw/cachedtext.h"
#include "draw/decorations.h"
#include "draw/drawnextent.h"
#include "draw/fontcontext.h"
#include "draw/inkcoverage.h"
#include "draw/workbitmap.h"
#include "engine/error.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <limits>

namespace kavelo {

namespace {

// Qt takes any pixel size but cannot draw them all: above 65,535 px it falls
// back to a 32 px box font, and a line metric beyond its fixed-point range (from
// about 17,650 px high for the faces here) comes back negative. The banner would
// come out empty or wrong; like a bitmap too large to allocate, such a font is
// beyond the system's resources.
bool drawable(const QFont &font, const QFontMetrics &metrics, int pixelHeight)
{
    return QFontInfo(font).pixelSize() == pixelHeight && metrics.ascent() > 0 && metrics.descent() >= 0;
}

// Qt draws no font above this em height.
constexpr int largestQtPixelHeight = 65535;

// Qt measures text in 26.6 fixed point within 32 bits: a text wider than this
// comes back wrapped round, as a negative width or a smaller one.
constexpr qint64 widestMeasurable = (qint64(1) << 25) - 1;

// The most one UTF-16 unit advances: a tab stop (80 px) or a glyph 16 em wide.
qint64 widestUnit(int pixelHeight)
{
    return std::max<qint64>(80, 16 * qint64(pixelHeight));
}

// A text long enough to be wider than Qt measures is added up in pieces too
// short to wrap, in 64 bits; wider than that, it is beyond the system's
// resources too.
void requireMeasurable(const QFontMetrics &metrics, const QString &text, int pixelHeight)
{
    const qint64 widest = widestUnit(pixelHeight);
    if (text.size() * widest <= widestMeasurable)
        return;
    const qsizetype piece = widestMeasurable / widest;
    qint64 width = 0;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype length = std::min(piece, text.size() - at);
        if (length > 1 && at + length < text.size() && text.at(at + length).isLowSurrogate())
            --length; // a surrogate pair stays whole
        width += metrics.horizontalAdvance(text.mid(at, length));
        at += length;
    }
    if (width > widestMeasurable)
        throw OutOfResourcesError();
}

// Glyphs up to the size Qt caches them for, by QPainter: the text itself, or
// the runs it was laid out in, which draw the same glyphs at the same places
// without shaping the text again.
void drawWithPainter(QImage &image, const QFont &font, const QString &text, const QList<QGlyphRun> *runs, QRgb colour,
                     QPoint origin)
{
    QPainter painter(&image);
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setFont(font);
    painter.setPen(QColor(colour));
    if (!runs) {
        painter.drawText(origin, text);
        return;
    }
    for (QGlyphRun run : *runs) {
        // The lines are drawn apart, as for the text.
        run.setUnderline(false);
        run.setOverline(false);
        run.setStrikeOut(false);
        painter.drawGlyphRun(origin, run);
    }
}

// The text in one colour on a white image of its bitmap's size, from its runs
// where the measuring laid it out in them.
void drawOnWhite(QImage &image, FontContext &fonts, const QString &text, const QFont &font, const DrawnExtent &extent,
                 const QList<QGlyphRun> *runs, QPoint origin, const Stretch &stretch, QRgb colour)
{
    image.fill(0xFFFFFFFFu);
    // The lines are ours in both ways of drawing, so that they run unbroken
    // under glyphs from fallback fonts too.
    QFont glyphFont = font;
    glyphFont.setUnderline(false);
    glyphFont.setStrikeOut(false);
    if (!drawnFromGlyphCache(font, stretch))
        drawWithPainter(image, glyphFont, text, runs, colour, origin);
    else if (runs)
        drawCachedRuns(image, fonts.glyphCache(), *runs, colour, origin, stretch);
    else
        drawCachedText(image, fonts.glyphCache(), glyphFont, text, colour, origin, stretch);
    drawDecorations(image, font, origin, extent.advance, colour, stretch.down);
}

} // namespace

void RenderText(WorkBitmap &bitmap, FontContext &fonts, const QString &text, const BannerFont &bannerFont,
                const DrawStyle &style, const MeasuredText *measured)
{
    const QFont font = drawingFont(bannerFont);
    const QFontMetrics metrics(font);
    if (!drawable(font, metrics, bannerFont.pixelHeight))
        throw OutOfResourcesError();
    requireMeasurable(metrics, text, bannerFont.pixelHeight);
    const Stretch &stretch = style.stretch;
    std::optional<QList<QGlyphRun>> laidOut;
    if (measured && measured->text == text)
        laidOut = measured->runs;
    const DrawnExtent extent =
        laidOut ? measured->extent : drawnExtent(text, font, fonts.glyphCache(), stretch, laidOut);
    const QList<QGlyphRun> *runs = laidOut ? &*laidOut : nullptr;
    bitmap.resize(extent.width, qCeil(metrics.height() * stretch.down));
    bitmap.setPictures(extent.pictures);

    QImage &image = bitmap.pixels();
    if (image.isNull())
        return;
    const QRgb colour = 0xFF000000u | bannerFont.colour;
    const QPoint origin(extent.left, qRound(metrics.ascent() * stretch.down));
    drawOnWhite(image, fonts, text, font, extent, runs, origin, stretch, colour);
    if (style.leastCoverage == 0)
        return;
    constexpr QRgb black = 0xFF000000u;
    if (colour == black) {
        keepCoveredInk(image, image, style.leastCoverage);
        return;
    }
    // Qt reports a refused allocation with a null image, not an exception.
    QImage inBlack(image.size(), QImage::Format_RGB32);
    if (inBlack.isNull())
        throw OutOfResourcesError();
    drawOnWhite(inBlack, fonts, text, font, extent, runs, origin, stretch, black);
    keepCoveredInk(image, inBlack, style.leastCoverage);
}

bool isDrawable(const BannerFont &bannerFont)
{
    const QFont font = drawingFont(bannerFont);
    return drawable(font, QFontMetrics(font), bannerFont.pixelHeight);
}

int largestDrawablePixelHeight(BannerFont font)
{
    // Drawable up to a limit and not above it: the largest drawable height lies in
    // [lowest, highest].
    int lowest = 0;
    int highest = largestQtPixelHeight;
    while (lowest < highest) {
        font.pixelHeight = lowest + (highest - lowest + 1) / 2;
        if (isDrawable(font))
            lowest = font.pixelHeight;
        else
            highest = font.pixelHeight - 1;
    }
    return lowest;
}

// Full hinting puts every advance on a whole pixel, so that the text drawn
// advances exactly the measured width, as on a screen with classic hinting.
QFont drawingFont(const BannerFont &bannerFont)
{
    QFont font = bannerFont.toQFont();
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

TextMeasure::TextMeasure(const BannerFont &bannerFont, FontContext &fontContext, const Stretch &textStretch)
    : font(drawingFont(bannerFont)), metrics(font), fonts(fontContext), stretch(textStretch)
{}

int TextMeasure::drawnWidth(const QString &text) const
{
    std::optional<QList<QGlyphRun>> runs;
    const DrawnExtent extent = drawnExtent(text, font, fonts.glyphCache(), stretch, runs, knownAdvance(text));
    if (runs)
        last = MeasuredText{text, extent, std::move(*runs)};
    else
        last.reset();
    return extent.width;
}

const MeasuredText *TextMeasure::lastMeasured(const QString &text) const
{
    return last && last->text == text ? &*last : nullptr;
}

int TextMeasure::advance(const QString &text) const
{
    return stretchedWidth(fontAdvance(text), stretch.across);
}

int TextMeasure::fontAdvance(const QString &text) const
{
    if (const std::optional<int> known = knownAdvance(text))
        return *known;
    constexpr qsizetype advancesKept = 4;
    const int found = metrics.horizontalAdvance(text);
    // A control character's glyph, and so its advance, changes with the
    // fallback fonts loaded (drawnextent.h): such a text is measured every time.
    if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return found;
    if (advances.size() == advancesKept)
        advances.removeLast();
    advances.prepend({text, found});
    return found;
}

std::optional<int> TextMeasure::knownAdvance(const QString &text) const
{
    const auto known =
        std::find_if(advances.cbegin(), advances.cend(), [&](const auto &advance) { return advance.first == text; });
    return known == advances.cend() ? std::nullopt : std::optional<int>(known->second);
}

int widthWithItalicAllowance(int width, int lastCharWidth)
{
    // The double nearest 0.48 (a little below it), multiplied and added in x87
    // extended precision before truncating: 25 px gives 11, not 12.
    static_assert(std::numeric_limits<long double>::digits >= 64, "the italic allowance needs a 64-bit significand");
    const long double factor = 0.48;
    return static_cast<int>(static_cast<long double>(width) + static_cast<long double>(lastCharWidth) * factor);
}

} // namespace kavelo
