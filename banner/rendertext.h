#pragma once

#include <QString>

namespace kavelo {

class WorkBitmap;
struct BannerFont;

// Sizes the bitmap to the text's line height and advance width (plus the italic
// allowance), paints it white and draws the text at the top left.
void RenderText(WorkBitmap &bitmap, const QString &text, const BannerFont &font);

// The width after the italic allowance for a last character w pixels wide.
int widthWithItalicAllowance(int width, int lastCharWidth);

} // namespace kavelo
