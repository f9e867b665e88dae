#pragma once

#include "figlet/figfont.h"
#include "figlet/figtypesetter.h"

#include <QString>

#include <functional>
#include <optional>

namespace kavelo {

struct CliOptions;

// How a run sets text in a FIGlet font: the font's layout unless --layout says
// another; as wide as -w or -t says, else 80 columns as figlet and toilet are;
// aligned as -l, -c or -r says, else from the side the font prints from.
FigSettings figletSettings(const FigFont &font, const CliOptions &options, std::optional<int> width);

// Makes banner lines out of texts in a FIGlet font, one text at a time, and gives
// their rows of cells to the writer at once. Lines follow each other without a gap unless
// --gap asks for one.
class FigletPrinter {
public:
    using Writer = std::function<void(const FigRows &rows)>;
    using Warner = std::function<void(const QString &message)>;

    // warn says, before a text's banner, each character of the font it draws
    // with sub-characters read as U+FFFD, once.
    FigletPrinter(const FigFont &font, const CliOptions &options, std::optional<int> width, Writer writer, Warner warn);

    // newline: the text is a line of input, which ends in one.
    void print(const QString &text, bool newline);

    // Whether a character drawn so far held sub-characters read as U+FFFD.
    bool anyReplaced() const { return replaced; }

private:
    const FigFont &font;
    FigTypesetter typesetter;
    int gap;
    bool first = true;
    Writer write;
    Warner warn;
    bool replaced = false;
};

} // namespace kavelo
