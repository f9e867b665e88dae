#pragma once

#include <QPoint>
#include <QRgb>

class QFont;
class QImage;

namespace kavelo {

// Draws the font's underline and strike-out for text whose first character's
// origin is at origin (on the baseline), width pixels from there, one line each
// for the whole text; placed and as thick as for the font stretched down so many
// times.
void drawDecorations(QImage &image, const QFont &font, QPoint origin, int width, QRgb colour, double down = 1);

} // namespace kavelo
