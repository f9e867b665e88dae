#pragma once

#include <QRgb>

class QFont;
class QImage;

namespace kavelo {

// Draws the font's underline and strike-out across the first width pixels, for
// a baseline at y = baseline, one line each for the whole text.
void drawDecorations(QImage &image, const QFont &font, int baseline, int width, QRgb colour);

} // namespace kavelo
