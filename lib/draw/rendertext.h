#pragma once

#include "draw/drawnextent.h"
#include "layout/proportions.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace kavelo {

class FontContext;
class WorkBitmap;
struct BannerFont;

// How a text is drawn beyond its font.
struct DrawStyle {
    // Wider or taller than the font, so that a mode's pixels keep its proportions.
    Stretch stretch;
    // 1 to 255: a pixel stays ink only where the glyphs and lines cover at least
    // this many 255ths of it, whatever the text colour, and is left white
    // otherwise. 0: every pixel not white is ink.
    int leastCoverage = 0;
};

// A text as a TextMeasure measured it: its extent and the glyph runs it was laid
// out in, all that drawing it needs beyond the font.
struct MeasuredText {
    QString text;
    DrawnExtent extent;
    QList<QGlyphRun> runs;
};

// Sizes the bitmap to the text's line height and drawn extent (drawnextent.h):
// the advance width plus the italic allowance, widened by any ink that reaches
// beyond them on either side. Paints it white and draws the text at the top, as
// far right as its ink reaches left of its origin, so that no glyph is cut off
// at the sides. Glyphs up to 64 px are QPainter's own; above that, where QPainter
// would fill every outline anew (about 100 times slower), and when stretched,
// they come from the context's glyph cache. Stretched, the line height and every
// width are the font's stretched, to whole pixels.
// Given measured, the same text as measured in this font, stretch and context,
// the text is drawn from it and not laid out again.
// Throws OutOfResourcesError, before touching the bitmap, for a font or a text
// that Qt cannot measure faithfully; and when the bitmap cannot be allocated.
void RenderText(WorkBitmap &bitmap, FontContext &fonts, const QString &text, const BannerFont &font,
                const DrawStyle &style = {}, const MeasuredText *measured = nullptr);

// Whether the system draws the font faithfully at its pixel height: Qt takes any
// size but falls back to another font, or to wrong metrics, beyond what it can.
bool isDrawable(const BannerFont &font);
// The largest pixel height at which the font, with its face and style, is
// drawable; 0 when it is at none.
int largestDrawablePixelHeight(BannerFont font);

// The font a banner is drawn and measured in.
QFont drawingFont(const BannerFont &font);

// Measures texts as RenderText draws them in one font and stretch, without drawing.
class TextMeasure {
public:
    // Measures with the context's caches; it must outlive the measure.
    TextMeasure(const BannerFont &font, FontContext &fonts, const Stretch &stretch = {});
    // The width of the bitmap RenderText makes of the text.
    int drawnWidth(const QString &text) const;
    // What drawnWidth measured last, when that was this text, for RenderText to
    // draw it without laying it out again; null otherwise, and for a text that is
    // laid out anew whenever it is drawn (drawnextent.h).
    const MeasuredText *lastMeasured(const QString &text) const;
    // The sum of the text's advances: never more than its drawn width, and found
    // without laying out its glyphs one by one.
    int advance(const QString &text) const;

private:
    QFont font;
    QFontMetrics metrics;
    FontContext &fonts;
    Stretch stretch;
    // The advance in the font, unstretched: one of the last few found, or found now.
    int fontAdvance(const QString &text) const;
    // One of the last few advances found, if the text's is among them.
    std::optional<int> knownAdvance(const QString &text) const;

    // Kept by the measures, which are const: breaking a line asks for the
    // advance of a piece, then for its drawn width, then draws it.
    mutable std::optional<MeasuredText> last;
    mutable QList<std::pair<QString, int>> advances; // the newest first
};

// The width after the italic allowance for a last character w pixels wide.
int widthWithItalicAllowance(int width, int lastCharWidth);

} // namespace kavelo
