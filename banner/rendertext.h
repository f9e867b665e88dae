#pragma once

#include <QString>

namespace kavelo {

class WorkBitmap;
struct BannerFont;

// How the glyphs reach the bitmap. Automatic draws with QPainter up to the size
// that Qt caches glyphs for, and from our own glyph cache above it, where
// QPainter would fill every outline anew (about 100 times slower). The other two
// force one way, for tests and the benchmark.
enum class TextDrawing { Automatic, Painter, GlyphCache };

// Sizes the bitmap to the text's line height and advance width (plus the italic
// allowance), paints it white and draws the text at the top left.
void RenderText(WorkBitmap &bitmap, const QString &text, const BannerFont &font,
                TextDrawing drawing = TextDrawing::Automatic);

// The width after the italic allowance for a last character w pixels wide.
int widthWithItalicAllowance(int width, int lastCharWidth);

} // namespace kavelo
