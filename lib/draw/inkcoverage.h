#pragma once

class QImage;

namespace kavelo {

// How much of a pixel the glyphs cover, out of 255, read from a drawing of them
// in black on white: whatever is not white is the share of black blended in.
int coverageOf(unsigned int blackOnWhite);

// Leaves exactly white, so blank, every pixel of drawing that the glyphs cover
// less than leastCoverage 255ths of, as inBlack tells: the same text drawn the
// same way in black, or drawing itself when that is black. Both RGB32 and of one
// size.
void keepCoveredInk(QImage &drawing, const QImage &inBlack, int leastCoverage);

} // namespace kavelo
