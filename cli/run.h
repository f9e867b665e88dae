#pragma once

#include "figlet/figfont.h"

#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

namespace kavelo {

struct CliOptions;
class InputLines;

// The FIGlet font that -f names for a banner, read, from the files alone: none
// when it names a face; failed, said why, when it names a FIGlet font that
// cannot be found or read. A name is looked for in the FIGlet folders before
// any face of that name, so that a FIGlet banner needs neither Qt Gui nor
// fontconfig.
struct FigletChoice {
    std::optional<FigFont> font;
    bool failed = false;
};
FigletChoice chooseFigletFont(const CliOptions &options, QIODevice &errors);

// Writes the banner lines the options ask for in a face: those of the TEXT words,
// else those of each line of input, in order, stacked at one height, each written
// as soon as it is made. Banners go to output in UTF-8, messages to errors. Needs
// a QGuiApplication. Returns the exit status: 0; 2 when the mode does not line up
// where ambiguous characters are wide and the terminal is taken to draw them so;
// 1 when the font cannot be used, or a banner line could not be made or written;
// else 3 when input bytes were replaced.
int writeBanners(const CliOptions &options, InputLines &input, QIODevice &output, QIODevice &errors);

// writeBanners in a FIGlet font, which needs no Qt Gui: the size, style and mode
// options mean nothing to it. A line of input ends in a newline, the TEXT words
// do not. Its rows are characters already, coloured and exported cell by cell.
// Returns the exit status as writeBanners does.
int writeFigletBanners(const CliOptions &options, const FigFont &font, InputLines &input, QIODevice &output,
                       QIODevice &errors);

// Writes the FIGlet font the options ask for: each character of their set drawn
// alone in their font, size and mode. Messages go to errors. Returns the exit
// status: 0, or 1 when the set or the font cannot be used, a character cannot
// be drawn, or the file cannot be written, which is then left as it was.
int makeFigletFont(const CliOptions &options, QIODevice &errors);

// Writes the font families installed, each once, and the FIGlet fonts of the
// folders (those of -d, then the system's), each marked so, sorted together, one a
// line: all of them, or those with a name that contains pattern. When pattern is
// a font file's path, writes its faces instead, each with its index. Returns the
// exit status.
int listFonts(const QString &pattern, const QStringList &figletFolders, QIODevice &output, QIODevice &errors);

// Writes text as it is, saying so when it cannot. Returns the exit status.
int printText(const QString &text, QIODevice &output, QIODevice &errors);

} // namespace kavelo
