#include "commandline.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace kavelo {

namespace {

struct ModeName {
    const char *name;
    BannerMode mode;
};
// In the order of the window's mode list.
constexpr ModeName modeNames[] = {
    {"compact", CompactMode}, {"ordinary", OrdinaryMode}, {"half", HalfBlockMode},
    {"quadrant", QuadrantMode}, {"braille", BrailleMode},
};

// Each mode with its banner of "H" in Liberation Mono at 10 pixels, as printed.
const QString modesHelp = QString::fromUtf8(R"(
Modes, each shown on "H" drawn with -f 'Liberation Mono' --pixel-size 10:
  compact   One character for two pixels above each other: a space for
            neither inked, a comma for the lower, an apostrophe for the upper,
            a semicolon for both.
            ;;  ;;
            ;;,,;;
            ;;  ;;
            ''  ''
  ordinary  The dot string for each inked pixel, the space string for each
            blank one; here --dot '#' --space '.'.
            ##..##
            ##..##
            ##..##
            ######
            ##..##
            ##..##
            ##..##
  half      Half blocks for two pixels above each other: space, ▀, ▄ and █.
            ██  ██
            ██▄▄██
            ██  ██
            ▀▀  ▀▀
  quadrant  Quadrant blocks for 2 x 2 pixels: space and ▘▝▀▖▌▞▛▗▚▐▜▄▙▟█.
            █ █
            █▄█
            █ █
            ▀ ▀
  braille   Braille patterns for 2 x 4 pixels, dots 1-2-3-7 down the left
            and 4-5-6-8 down the right; a blank cell is U+2800, not a space.
            ⣿⣀⣿
            ⠿⠀⠿
)");

// A whole number from 1 up, digits only; nullopt for anything else, too large included.
std::optional<int> wholeNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < 1)
        return std::nullopt;
    return number;
}

} // namespace

CommandLine::CommandLine()
{
    parser.setApplicationDescription(QStringLiteral(
        "Draws TEXT in a font off-screen and prints its pixels as a text banner.\n"
        "Without TEXT, every line of standard input makes one banner."));
    parser.addOptions({
        {{QStringLiteral("f"), QStringLiteral("font")},
         QStringLiteral("Font face (default Arial)."), QStringLiteral("FACE"), QStringLiteral("Arial")},
        {{QStringLiteral("s"), QStringLiteral("size")},
         QStringLiteral("Size in points, a whole number from 1 up (default 12)."), QStringLiteral("POINTS"),
         QStringLiteral("12")},
        {QStringLiteral("pixel-size"), QStringLiteral("Size in pixels, instead of points."), QStringLiteral("PX")},
        {QStringLiteral("dpi"), QStringLiteral("Pixels per inch for the size in points (default 96)."),
         QStringLiteral("N"), QStringLiteral("96")},
        {{QStringLiteral("b"), QStringLiteral("bold")}, QStringLiteral("Bold.")},
        {{QStringLiteral("i"), QStringLiteral("italic")}, QStringLiteral("Italic.")},
        {{QStringLiteral("u"), QStringLiteral("underline")}, QStringLiteral("Underlined.")},
        {QStringLiteral("strikeout"), QStringLiteral("Struck out.")},
        {{QStringLiteral("m"), QStringLiteral("mode")},
         QStringLiteral("compact (default), ordinary, half, quadrant or braille; see Modes below."),
         QStringLiteral("MODE"), QStringLiteral("compact")},
        {QStringLiteral("dot"), QStringLiteral("Ordinary mode: the string for an inked pixel (default \u25CE)."),
         QStringLiteral("STRING"), QStringLiteral("\u25CE")},
        {QStringLiteral("space"),
         QStringLiteral("Ordinary mode: the string for a blank pixel (default U+3000, the ideographic space)."),
         QStringLiteral("STRING"), QStringLiteral("\u3000")},
        {QStringLiteral("no-trim"), QStringLiteral("Keep the blank margins around the text.")},
        {QStringLiteral("crlf"), QStringLiteral("End rows in CR LF instead of LF.")},
        {QStringLiteral("list-fonts"), QStringLiteral("List the font faces and exit.")},
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")},
        {{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version and exit.")},
    });
    parser.addPositionalArgument(QStringLiteral("TEXT"), QStringLiteral("The words of the banner."),
                                 QStringLiteral("[TEXT...]"));
}

bool CommandLine::parse(const QStringList &arguments)
{
    parsed = {};
    error.clear();
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        parsed.action = CliAction::ShowHelp;
        return true;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        parsed.action = CliAction::ShowVersion;
        return true;
    }
    if (parser.isSet(QStringLiteral("list-fonts"))) {
        parsed.action = CliAction::ListFonts;
        return true;
    }
    if (!readFont() || !readMode())
        return false;
    parsed.request.trim = !parser.isSet(QStringLiteral("no-trim"));
    parsed.crlf = parser.isSet(QStringLiteral("crlf"));
    if (!parser.positionalArguments().isEmpty())
        parsed.text = parser.positionalArguments().join(QLatin1Char(' '));
    return true;
}

bool CommandLine::readFont()
{
    BannerFont &font = parsed.request.font;
    font.face = parser.value(QStringLiteral("font"));
    font.bold = parser.isSet(QStringLiteral("bold"));
    font.italic = parser.isSet(QStringLiteral("italic"));
    font.underline = parser.isSet(QStringLiteral("underline"));
    font.strikeOut = parser.isSet(QStringLiteral("strikeout"));

    if (parser.isSet(QStringLiteral("size")) && parser.isSet(QStringLiteral("pixel-size"))) {
        error = QStringLiteral("--size and --pixel-size cannot be used together.");
        return false;
    }
    if (parser.isSet(QStringLiteral("pixel-size"))) {
        const QString text = parser.value(QStringLiteral("pixel-size"));
        const std::optional<int> pixels = wholeNumber(text);
        if (!pixels) {
            error = QStringLiteral("--pixel-size: '%1' is not a whole number from 1 up.").arg(text);
            return false;
        }
        font.pixelHeight = *pixels;
        parsed.request.sizeText = text;
        parsed.sizeAsked = QStringLiteral("%1 pixels").arg(*pixels);
        return true;
    }

    const QString sizeText = parser.value(QStringLiteral("size"));
    const std::optional<int> points = wholeNumber(sizeText);
    if (!points) {
        error = QStringLiteral("--size: '%1' is not a whole number from 1 up.").arg(sizeText);
        return false;
    }
    const QString dpiText = parser.value(QStringLiteral("dpi"));
    const std::optional<int> dpi = wholeNumber(dpiText);
    if (!dpi) {
        error = QStringLiteral("--dpi: '%1' is not a whole number from 1 up.").arg(dpiText);
        return false;
    }
    // How large a font the system draws is the engine's to say; here the pixel
    // height need only fit in an int: points x dpi / 72 rounds below INT_MAX + 1/2.
    if (2 * static_cast<qint64>(*points) * *dpi >= (2 * qint64(std::numeric_limits<int>::max()) + 1) * 72) {
        error = QStringLiteral("--size: %1 points at %2 dpi are more pixels than a font can have.")
                    .arg(*points)
                    .arg(*dpi);
        return false;
    }
    font.pixelHeight = pointsToPixelHeight(*points, *dpi);
    parsed.request.sizeText = sizeText;
    parsed.sizeAsked = QStringLiteral("%1 points").arg(*points);
    return true;
}

bool CommandLine::readMode()
{
    const QString mode = parser.value(QStringLiteral("mode"));
    const auto named = std::find_if(std::begin(modeNames), std::end(modeNames),
                                    [&](const ModeName &known) { return mode == QLatin1String(known.name); });
    if (named == std::end(modeNames)) {
        error = QStringLiteral("--mode: '%1' is not a mode; use compact, ordinary, half, quadrant or braille.")
                    .arg(mode);
        return false;
    }
    parsed.request.modeIndex = named->mode;
    parsed.request.dot = parser.value(QStringLiteral("dot"));
    parsed.request.space = parser.value(QStringLiteral("space"));
    // Compact mode never reads the two strings, as in the window.
    if (parsed.request.modeIndex == OrdinaryMode) {
        if (parsed.request.dot.isEmpty()) {
            error = QStringLiteral("--dot: ordinary mode needs a dot string that is not empty.");
            return false;
        }
        if (parsed.request.space.isEmpty()) {
            error = QStringLiteral("--space: ordinary mode needs a space string that is not empty.");
            return false;
        }
    }
    return true;
}

QString CommandLine::helpText() const
{
    // Qt names the program from the application object, which does not exist yet.
    QString text = parser.helpText();
    text.replace(0, text.indexOf(QLatin1Char('\n')), QStringLiteral("Usage: kavelo-banner [OPTIONS] [TEXT...]"));
    return text + modesHelp;
}

QString CommandLine::versionText() { return QStringLiteral("kavelo-banner " KAVELO_VERSION "\n"); }

} // namespace kavelo
