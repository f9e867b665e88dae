#pragma once

#include "figlet/figfont.h"
#include "kavelo/engine.h"

class QIODevice;

namespace kavelo {

struct CliOptions;
class InputLines;

// The FIGlet font chooseFigletFont() found, as the engine read it.
const FigFont &figletFontOf(Engine &engine, const Font &font);

// Writes the banner lines the options ask for in a face: those of the TEXT words,
// else those of each line of input, in order, stacked at one height, each written
// as soon as it is made, in the engine given. Banners go to output in UTF-8,
// messages to errors. Returns the exit status: 0; 2 when the mode does not line up
// where ambiguous characters are wide and the terminal is taken to draw them so;
// 1 when the font cannot be used, or a banner line could not be made or written;
// else 3 when input bytes were replaced.
int writeBanners(Engine &engine, const CliOptions &options, InputLines &input, QIODevice &output, QIODevice &errors);

// writeBanners in a FIGlet font, which needs no Qt Gui: the size, style and mode
// options mean nothing to it. A line of input ends in a newline, the TEXT words
// do not. Its rows are characters already, coloured and exported cell by cell.
// Returns the exit status as writeBanners does.
int writeFigletBanners(const CliOptions &options, const FigFont &font, InputLines &input, QIODevice &output,
                       QIODevice &errors);

} // namespace kavelo
