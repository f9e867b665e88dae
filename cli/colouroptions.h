#pragma once

#include "colour/colour.h"
#include "encode/colourcodes.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QCommandLineParser;

namespace kavelo {

enum class ColourWhen { Auto, Always, Never };
// What -E writes. text honours --color; the others always write their codes.
enum class ExportFormat { Text, Ansi, Html, Svg, Irc };
// HTML and SVG are whole documents, made once the last line is drawn; the others are rows as they come.
constexpr bool isDocument(ExportFormat format)
{
    return format == ExportFormat::Html || format == ExportFormat::Svg;
}

// The colour and export options of one run, as given.
struct ColourOptions {
    ColourWhen when = ColourWhen::Auto;
    std::optional<ColourDepth> depth;
    // None: nothing is coloured, whatever --color says.
    std::optional<ColourSource> source;
    ExportFormat format = ExportFormat::Text;
    // The documents' background; none leaves it to the page.
    std::optional<QRgb> background;
};

// The options that ask for colour and choose the export format.
QList<QCommandLineOption> colourCommandLineOptions();

// Reads them from a parser that took colourCommandLineOptions(); false, with
// error saying why, when they cannot be used.
bool readColourOptions(const QCommandLineParser &parser, ColourOptions &options, QString &error);

// An environment variable's value; empty when it is unset.
using Environment = std::function<QString(const char *name)>;
QString processEnvironment(const char *name);

enum class RowCodes { None, Ansi, Irc };

// How rows are written: without codes, with a terminal's escapes at a depth, or
// with IRC's codes.
struct ColourOutput {
    RowCodes codes = RowCodes::None;
    ColourDepth depth = ColourDepth::Colours256;
};

// For text output: --color=always or never wins; else NO_COLOR, set and not
// empty, turns colour off; else FORCE_COLOR, set and neither empty nor 0, turns
// it on (0 off); else colour goes to a terminal whose TERM is not dumb. Escapes
// are 24-bit when COLORTERM says truecolor or 24bit, else of 256 colours, unless
// --color-depth says. ansi and irc export write their codes whatever the output.
ColourOutput colourOutput(const ColourOptions &options, bool outputIsTerminal, const Environment &environment);

} // namespace kavelo
