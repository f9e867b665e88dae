/*
 * Builds the program's QCommandLineParser with every option and its help text, then parses a
 * command line into parsed, with error holding the first problem met. parse resets both and
 * answers help and version first. It reads the FIGlet settings before the listing and font-making
 * actions, then runs the remaining readers in a fixed order and stops at the first that fails.
 * Numbers go through readCount, which clamps huge counts instead of overflowing. fontRequest and
 * fontAsked later turn the parsed options into what the font side is asked for.
 */
#include "cli/commandline.h"

#include "compose/modes.h"
#include "layout/cellwidths.h"

#include <algorithm>
#include <limits>

namespace kavelo {

namespace {

// The modes' names in the table's order, "a, b, c or d"; the first, the default,
// marked so when asked.
QString modeNames(bool markDefault = false)
{
    QStringList names;
    for (const ModeSpec &mode : bannerModes)
        names << QString(mode.name);
    // names.first() needs bannerModes to hold at least one mode; the first mode is the one marked
    // as the default.
    if (markDefault)
        names.first() += QStringLiteral(" (default)");
    // For example, compact, ordinary and one more mode become "compact, ordinary or X" with X the
    // third name.
    return joinedNames(names, u"or");
}

// Each mode with what it does and its banner of "H", indented under its name.
QString modesHelp()
{
    // Names are padded to 10 columns so the help text lines up. leftJustified does not truncate,
    // so a name of 10 or more characters runs straight into its help.
    constexpr int nameWidth = 10;
    const QString indent = QStringLiteral("  ") + QString(nameWidth, u' ');
    QString text = QStringLiteral("\nModes, each shown on \"H\" drawn with -f 'Liberation Mono' --pixel-size 10:\n");
    for (const ModeSpec &mode : bannerModes) {
        const QStringList help = mode.help.toString().split(u'\n');
        text += QStringLiteral("  ") + QString(mode.name).leftJustified(nameWidth) + help.first() + u'\n';
        // The first help line sits beside the name. Later help lines and the example's lines are
        // indented by 12 spaces (2 plus nameWidth), under that first line.
        for (const QString &line : help.mid(1) + mode.example.toString().split(u'\n'))
            text += indent + line + u'\n';
    }
    return text;
}

// The options that justify the lines, each with its names.
struct JustificationOption {
    QStringList names;
    QString description;
    Justification justification;
};
// Each entry's first name is the one readFiglet tests with isSet. The remaining names are aliases
// of the same flag.
const JustificationOption justificationOptions[] = {
    {{QStringLiteral("l"), QStringLiteral("left")},
     QStringLiteral("Lines to the left (the default)."),
     Justification::Left},
    {{QStringLiteral("c"), QStringLiteral("centre"), QStringLiteral("center")},
     QStringLiteral("Lines centred within the width, or within the widest line; a single line within 80 "
                    "columns when no width is given."),
     Justification::Centre},
    {{QStringLiteral("r"), QStringLiteral("right")},
     QStringLiteral("Lines to the right of the width, or of the widest line (a single line: of 80 columns). "
                    "Of -l, -c and -r the last given wins."),
     Justification::Right},
};

// More than any size, width or gap can use; larger numbers are taken as this.
constexpr qint64 countCeiling = qint64(1) << 48;
// readLayout rejects a --gap above this.
constexpr int mostGapRows = 1000;

bool isDigit(QChar c)
{
    // ASCII digits only, so other scripts' digits make a count "not a number".
    return c >= u'0' && c <= u'9';
}

// The text without its sign, if it has one; negative tells which it was.
QStringView withoutSign(QStringView text, bool &negative)
{
    // Only one sign is removed: "+7" gives "7" with negative false, and "--5" leaves "-5", which
    // then fails the digit check.
    negative = text.startsWith(u'-');
    return text.startsWith(u'-') || text.startsWith(u'+') ? text.mid(1) : text;
}

// Digits with one decimal point among them: a number, but not a whole one.
bool isFraction(QStringView text)
{
    // size() > 1 rejects a lone ".". Both "1." and ".5" pass, and "1.2.3" fails because it has two
    // points.
    return text.count(u'.') == 1 && text.size() > 1
           && std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'.' || isDigit(c); });
}

// One side of a cell's shape: digits with at most one decimal point among them.
bool isCellSide(QStringView side)
{
    // "2" and "0.45" pass; an empty side and "1e3" do not.
    return (!side.isEmpty() && std::all_of(side.begin(), side.end(), isDigit)) || isFraction(side);
}

// A cell's shape as W:H, each side digits with at most one decimal point among
// them, a line feed at the very end let through; nullopt for anything else.
// Told without a regular expression, which would be compiled at every start.
std::optional<CellAspect> cellAspectOf(QStringView text)
{
    // Only one trailing line feed is removed, so text ending in "\n\n" still fails.
    if (text.endsWith(u'\n'))
        text.chop(1);
    // The first colon splits the text, so "1:2:3" leaves the height "2:3", which fails isCellSide.
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const QStringView width = text.left(colon);
    const QStringView height = text.mid(colon + 1);
    if (!isCellSide(width) || !isCellSide(height))
        return std::nullopt;
    // A zero side such as "0:1" passes here; readDrawing rejects it.
    return CellAspect{width.toDouble(), height.toDouble()};
}

// A stretch beyond this would draw a banner many times the font's size.
constexpr int mostCellRatio = 8;

// points x dpi / 72 as a pixel height; the largest int when it does not fit in one.
int pixelHeightOf(qint64 points, qint64 dpi)
{
    constexpr qint64 largest = std::numeric_limits<int>::max();
    // points × dpi / 72 reaches largest + 0.5 exactly when points × dpi ≥ (2 × largest + 1) × 36,
    // which keeps the test in whole numbers. The first two tests run first and bound each factor
    // by 2³¹ − 1, so the product fits in qint64. Example: 12 points at 96 dpi gives 1152, far
    // below the limit, which is 12 × 96 / 72 = 16 pixels.
    if (points > largest || dpi > largest || points * dpi >= (2 * largest + 1) * 36)
        return int(largest);
    return pointsToPixelHeight(int(points), int(dpi));
}

} // namespace

QString joinedNames(QStringList names, QStringView conjunction)
{
    // An empty list gives an empty string and one name gives that name; joining with an empty
    // separator covers both.
    if (names.size() < 2)
        return names.join(QString());
    const QString last = names.takeLast();
    // ["a", "b"] becomes "a and b" with "and"; ["a", "b", "c"] becomes "a, b and c".
    return names.join(QStringLiteral(", ")) + u' ' + conjunction.toString() + u' ' + last;
}

FontAsked fontAsked(const CliOptions &options)
{
    return {options.request.font.face, options.faceIndex, options.request.font.pixelHeight, options.size};
}

Request fontRequest(const CliOptions &options)
{
    const BannerRequest &given = options.request;
    Request request;
    request.size = double(options.size.count);
    request.unit = options.size.inPoints ? SizeUnit::Points : SizeUnit::Pixels;
    // The dpi is passed only for a size in points; a pixel size leaves the Request's own dpi.
    if (options.size.inPoints)
        request.dpi = options.size.dpi;
    request.bold = given.font.bold;
    request.italic = given.font.italic;
    request.underline = given.font.underline;
    request.strikeOut = given.font.strikeOut;
    // modeIndex must index modes(); readMode sets it from the matched mode.
    request.mode = modes()[std::size_t(given.modeIndex)].name;
    request.dot = given.dot.toStdString();
    request.space = given.space.toStdString();
    request.trim = given.trim;
    // Passed only when --cell-aspect was given, as width over height; 1:2 gives 0.5. Otherwise the
    // Request keeps its own value.
    if (options.cellAspectGiven)
        request.cellAspect = given.cellAspect.width / given.cellAspect.height;
    request.ink = given.leastCoverage;
    return request;
}

CommandLine::CommandLine()
{
    parser.setApplicationDescription(
        QStringLiteral("Draws TEXT in a font off-screen and prints its pixels as a text banner.\n"
                       "Without TEXT, every line of standard input makes one banner line."));
    // Options with a default make parser.value return that default when they are absent, while
    // isSet stays false. The readers below rely on this for --size, --dpi, --gap, --mode and
    // --cell-aspect.
    parser.addOptions({
        {{QStringLiteral("f"), QStringLiteral("font")},
         QStringLiteral("Font face: a family, a generic one (sans-serif, serif, monospace) or a family with "
                        "its style ('DejaVu Sans Bold'); or the path of a font file, whose own face is "
                        "drawn (default Arial); or a FIGlet font (.flf, .tlf): its path, or its name in "
                        "the folders of -d, looked in before the faces."),
         QStringLiteral("FACE"),
         QStringLiteral("Arial")},
        {{QStringLiteral("d"), QStringLiteral("figlet-dir")},
         QStringLiteral("A folder of FIGlet fonts for -f and --list-fonts, looked in before "
                        "/usr/share/figlet; may be given again."),
         QStringLiteral("DIR")},
        {QStringLiteral("layout"),
         QStringLiteral("FIGlet fonts: how characters join, instead of the font's own way: full (each at "
                        "its full width), fit (moved until they touch) or smush (merged where they touch, "
                        "by the font's rules, even in a font that only fits them)."),
         QStringLiteral("LAYOUT")},
        {QStringLiteral("face-index"),
         QStringLiteral("Which face of a font file that holds several, from 0 (the default) up; "
                        "--list-fonts FILE numbers them."),
         QStringLiteral("N")},
        {{QStringLiteral("s"), QStringLiteral("size")},
         QStringLiteral("Size in points, a whole number from 1 up (default 12)."),
         QStringLiteral("POINTS"),
         QStringLiteral("12")},
        {QStringLiteral("pixel-size"), QStringLiteral("Size in pixels, instead of points."), QStringLiteral("PX")},
        {QStringLiteral("dpi"), QStringLiteral("Pixels per inch for the size in points (default 96)."),
         QStringLiteral("N"), QStringLiteral("96")},
        {{QStringLiteral("b"), QStringLiteral("bold")}, QStringLiteral("Bold.")},
        {{QStringLiteral("i"), QStringLiteral("italic")}, QStringLiteral("Italic.")},
        {{QStringLiteral("u"), QStringLiteral("underline")}, QStringLiteral("Underlined.")},
        {QStringLiteral("strikeout"), QStringLiteral("Struck out.")},
        {{QStringLiteral("m"), QStringLiteral("mode")},
         QStringLiteral("%1; see Modes below.").arg(modeNames(true)),
         QStringLiteral("MODE"),
         QStringLiteral("compact")},
        {QStringLiteral("dot"), QStringLiteral("Ordinary mode: the string for an inked pixel (default \u25CE)."),
         QStringLiteral("STRING"), QStringLiteral("\u25CE")},
        {QStringLiteral("space"),
         QStringLiteral("Ordinary mode: the string for a blank pixel (default U+3000, the ideographic space)."),
         QStringLiteral("STRING"), QStringLiteral("\u3000")},
        {QStringLiteral("no-trim"), QStringLiteral("Keep the blank margins around the text.")},
        {QStringLiteral("cell-aspect"),
         QStringLiteral("The shape of the terminal's character cells, width:height, each a whole or decimal "
                        "number (default 1:2). Banners in the block and braille modes are drawn stretched "
                        "across or down so that their pixels come out square in such cells and letters keep "
                        "their proportions; compact and ordinary ones never are. Where ambiguous characters "
                        "are two columns wide, half blocks are square cells, and the default is 1:1 for them."),
         QStringLiteral("W:H"), QStringLiteral("1:2")},
        {QStringLiteral("ink"),
         QStringLiteral("Only pixels that the glyphs cover at least N/255 of are ink, N from 1 to 255, for "
                        "crisper edges (default: every pixel not exactly white, smoothed edges and all)."),
         QStringLiteral("N")},
        {{QStringLiteral("w"), QStringLiteral("width")},
         QStringLiteral("No row wider than N terminal columns: the text is broken where Unicode "
                        "allows a line break (between words), a word too wide between characters."),
         QStringLiteral("N")},
        {{QStringLiteral("t"), QStringLiteral("terminal-width")},
         QStringLiteral("The width of the terminal, as -w; no limit when the output is not a terminal.")},
        {QStringLiteral("ambiguous"),
         QStringLiteral("How many columns the terminal gives characters of ambiguous East Asian width, such "
                        "as \u25CE \u2580 \u2584 \u2588 \u258C: narrow, one, as most do; wide, two, as "
                        "many set up for Japanese do; auto (the default) takes KAVELO_AMBIGUOUS, narrow or "
                        "wide, else asks the terminal when the output is one, where the answer matters, and "
                        "when it is not prints the banner as it comes. "
                        "Given or asked, "
                        "every row takes the same columns, counted so, as -w, -c and -r count them: "
                        "ordinary mode pads the narrower of its strings with spaces, and under wide a blank "
                        "half cell is two spaces. Under wide only %1 line up: the modes for a Japanese "
                        "terminal.")
             .arg(joinedNames(modesLiningUp(AmbiguousWidth::Wide), u"and")),
         QStringLiteral("WIDTH"), QStringLiteral("auto")},
    });
    // The justification options take no value; they are plain flags whose last occurrence wins in
    // readLayout.
    for (const JustificationOption &option : justificationOptions)
        parser.addOption({option.names, option.description});
    parser.addOptions(colourCommandLineOptions());
    parser.addOptions({
        {QStringLiteral("gap"), QStringLiteral("Empty rows between two banner lines (default 1)."),
         QStringLiteral("ROWS"), QStringLiteral("1")},
        {QStringLiteral("crlf"), QStringLiteral("End rows in CR LF instead of LF.")},
        {QStringLiteral("standalone"), QStringLiteral("With -E html, a whole page instead of the <pre> alone.")},
        {QStringLiteral("comment"),
         QStringLiteral("Wrap every row in the comment marks of a language; -w counts the marks. "
                        "--comment-list lists the styles."),
         QStringLiteral("STYLE")},
        {QStringLiteral("comment-list"), QStringLiteral("List the comment styles and exit.")},
        {QStringLiteral("list-fonts"),
         QStringLiteral("List the font families, each once, and the FIGlet fonts, marked so, and exit; "
                        "with TEXT, only those with a name that contains it; with the path of a font file, "
                        "its faces, numbered.")},
        {QStringLiteral("make-figlet-font"),
         QStringLiteral("Write FILE, a FIGlet font of the --charset characters drawn in the font, size and "
                        "mode given, and exit; a TOIlet font when FILE ends in .tlf."),
         QStringLiteral("FILE")},
        {QStringLiteral("charset"),
         QStringLiteral("The characters of --make-figlet-font: ascii (the default), latin1, kana (the "
                        "hiragana and katakana letters), jis-level1 (the 2965 kanji of JIS X 0208 level 1), "
                        "or @FILE, every character of a UTF-8 text file."),
         QStringLiteral("SET"), QStringLiteral("ascii")},
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")},
        {{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version and exit.")},
    });
    parser.addPositionalArgument(QStringLiteral("TEXT"), QStringLiteral("The words of the banner."),
                                 QStringLiteral("[TEXT...]"));
}

bool CommandLine::parse(const QStringList &arguments)
{
    // Both parsed and error are reset, so one CommandLine can parse several argument lists.
    parsed = {};
    error.clear();
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    // Separate words are joined with single spaces, so "a" "b" and "a b" give the same text. With
    // no words, parsed.text stays unset.
    if (!parser.positionalArguments().isEmpty())
        parsed.text = parser.positionalArguments().join(QLatin1Char(' '));
    // Help and version are answered before any other option's value is checked, although unknown
    // options already failed parser.parse.
    if (parser.isSet(QStringLiteral("help"))) {
        parsed.action = CliAction::ShowHelp;
        return true;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        parsed.action = CliAction::ShowVersion;
        return true;
    }
    // The FIGlet folders are read before --list-fonts because that listing searches them. A bad
    // --layout therefore fails even a listing.
    if (!readFiglet())
        return false;
    if (parser.isSet(QStringLiteral("list-fonts"))) {
        parsed.action = CliAction::ListFonts;
        return true;
    }
    if (parser.isSet(QStringLiteral("comment-list"))) {
        parsed.action = CliAction::ListCommentStyles;
        return true;
    }
    if (parser.isSet(QStringLiteral("make-figlet-font"))) {
        if (parsed.text) {
            error = QStringLiteral("--make-figlet-font takes no TEXT; --charset names the characters.");
            return false;
        }
        parsed.action = CliAction::MakeFigletFont;
        parsed.figletFont = parser.value(QStringLiteral("make-figlet-font"));
        parsed.charset = parser.value(QStringLiteral("charset"));
    } else if (parser.isSet(QStringLiteral("charset"))) {
        error = QStringLiteral("--charset is for --make-figlet-font only.");
        return false;
    }
    // The order matters: readExport checks the format and source that readColourOptions sets.
    // Evaluation stops at the first reader that fails, leaving its message in error.
    if (!readFont() || !readSize() || !readMode() || !readLayout() || !readColourOptions(parser, parsed.colour, error)
        || !readExport() || !readAmbiguous() || !readDrawing())
        return false;
    parsed.request.trim = !parser.isSet(QStringLiteral("no-trim"));
    parsed.crlf = parser.isSet(QStringLiteral("crlf"));
    return true;
}

std::optional<Count> CommandLine::readCount(const QString &option, qint64 least, const QString &leastText)
{
    const QString text = parser.value(option);
    bool negative = false;
    const QStringView digits = withoutSign(text, negative);
    // "1.5" reports "not a whole number"; "abc", "" and a lone "-" report "not a number".
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isDigit)) {
        error = isFraction(digits) ? QStringLiteral("--%1: %2 is not a whole number.").arg(option, text)
                                   : QStringLiteral("--%1: '%2' is not a number.").arg(option, text);
        return std::nullopt;
    }
    // Without leading zeros, for messages and for the count of digits.
    const auto significant = std::find_if(digits.begin(), digits.end(), [](QChar c) { return c != u'0'; });
    const QString plain =
        significant == digits.end() ? QStringLiteral("0") : digits.mid(significant - digits.begin()).toString();
    // More than 15 significant digits would risk overflowing toLongLong, so they count as the
    // ceiling. 15 digits stay below 10¹⁵, so toLongLong is exact and min then clamps to 2⁴⁸.
    const qint64 value = plain.size() > 15 ? countCeiling : std::min(plain.toLongLong(), countCeiling);
    // "-0" passes as 0 wherever 0 is allowed, while "-3" is reported as too small. The message
    // quotes the text as given.
    if ((negative && value != 0) || value < least) {
        error = QStringLiteral("--%1: %2 is too small; %3.").arg(option, text, leastText);
        return std::nullopt;
    }
    return Count{value, plain};
}

bool CommandLine::readFont()
{
    BannerFont &font = parsed.request.font;
    font.face = parser.value(QStringLiteral("font"));
    font.bold = parser.isSet(QStringLiteral("bold"));
    font.italic = parser.isSet(QStringLiteral("italic"));
    font.underline = parser.isSet(QStringLiteral("underline"));
    font.strikeOut = parser.isSet(QStringLiteral("strikeout"));
    if (parser.isSet(QStringLiteral("face-index"))) {
        const std::optional<Count> index =
            readCount(QStringLiteral("face-index"), 0, QStringLiteral("the first face is 0"));
        if (!index)
            return false;
        // The ceiling exceeds an int, so the index is clamped to the largest int.
        parsed.faceIndex = int(std::min<qint64>(index->value, std::numeric_limits<int>::max()));
    }
    return true;
}

// Any size from 1 up is taken here: how large a font the system draws depends on
// the face, and is said when the face is known.
bool CommandLine::readSize()
{
    BannerFont &font = parsed.request.font;
    // Both options must be checked with isSet, since --size always has a value through its
    // default.
    if (parser.isSet(QStringLiteral("size")) && parser.isSet(QStringLiteral("pixel-size"))) {
        error = QStringLiteral("--size and --pixel-size cannot be used together.");
        return false;
    }
    if (parser.isSet(QStringLiteral("pixel-size"))) {
        const std::optional<Count> pixels =
            readCount(QStringLiteral("pixel-size"), 1, QStringLiteral("the smallest size is 1 pixel"));
        if (!pixels)
            return false;
        font.pixelHeight = int(std::min<qint64>(pixels->value, std::numeric_limits<int>::max()));
        parsed.request.sizeText = parser.value(QStringLiteral("pixel-size"));
        // A pixel size records its digits and count but no dpi, and is marked as not in points.
        parsed.size = {QStringLiteral("%1 pixels").arg(pixels->digits), false, 0, QString(), pixels->value};
        return true;
    }

    // --size and --dpi are read through their defaults, 12 and 96, even when neither is given.
    const std::optional<Count> points =
        readCount(QStringLiteral("size"), 1, QStringLiteral("the smallest size is 1 point"));
    if (!points)
        return false;
    const std::optional<Count> dpi = readCount(QStringLiteral("dpi"), 1, QStringLiteral("the least is 1"));
    if (!dpi)
        return false;
    font.pixelHeight = pixelHeightOf(points->value, dpi->value);
    parsed.request.sizeText = parser.value(QStringLiteral("size"));
    parsed.size = {QStringLiteral("%1 points").arg(points->digits), true,
                   int(std::min<qint64>(dpi->value, std::numeric_limits<int>::max())), dpi->digits, points->value};
    return true;
}

bool CommandLine::readLayout()
{
    if (parser.isSet(QStringLiteral("width")) && parser.isSet(QStringLiteral("terminal-width"))) {
        error = QStringLiteral("--width and --terminal-width cannot be used together.");
        return false;
    }
    if (parser.isSet(QStringLiteral("width"))) {
        const std::optional<Count> width =
            readCount(QStringLiteral("width"), 1, QStringLiteral("the narrowest is 1 column"));
        if (!width)
            return false;
        parsed.width = int(std::min<qint64>(width->value, std::numeric_limits<int>::max()));
    }
    parsed.terminalWidth = parser.isSet(QStringLiteral("terminal-width"));

    // The last one given wins, so that one given after those of an alias overrides them.
    for (const QString &name : parser.optionNames()) {
        for (const JustificationOption &option : justificationOptions) {
            if (option.names.contains(name))
                parsed.stacking.justification = option.justification;
        }
    }

    // --gap has the default 1, so it is always read; readFiglet has already recorded whether it
    // was given.
    const std::optional<Count> gap = readCount(QStringLiteral("gap"), 0, QStringLiteral("the least is 0"));
    if (!gap)
        return false;
    if (gap->value > mostGapRows) {
        error = QStringLiteral("--gap: %1 is too large; the most is %2 rows.").arg(gap->digits).arg(mostGapRows);
        return false;
    }
    parsed.stacking.gap = int(gap->value);
    return true;
}

bool CommandLine::readExport()
{
    parsed.standalone = parser.isSet(QStringLiteral("standalone"));
    // readExport runs after readColourOptions, so parsed.colour.format is already read here.
    if (parsed.standalone && parsed.colour.format != ExportFormat::Html) {
        error = QStringLiteral("--standalone: only -E html makes a page.");
        return false;
    }
    if (parser.isSet(QStringLiteral("comment"))) {
        const QString style = parser.value(QStringLiteral("comment"));
        parsed.comment = commentStyleNamed(style);
        if (!parsed.comment) {
            error = QStringLiteral("--comment: '%1' is not a comment style; use %2.").arg(style, commentStyleNames());
            return false;
        }
        // The style name is validated before the format and colour checks, so an unknown style is
        // reported first.
        if (parsed.colour.format != ExportFormat::Text) {
            error = QStringLiteral("--comment: only text rows go in comments, not -E %1.")
                        .arg(parser.value(QStringLiteral("export")));
            return false;
        }
        // Codes in a comment would be source text, and push the closing marks out of line.
        if (parsed.colour.source) {
            error = QStringLiteral("--comment: rows in comment marks are not coloured; leave out --text-color "
                                   "and --gradient.");
            return false;
        }
    }
    return true;
}

bool CommandLine::readDrawing()
{
    // The default "1:2" makes the value present even when the option is absent, so it is always
    // validated.
    const QString aspect = parser.value(QStringLiteral("cell-aspect"));
    const std::optional<CellAspect> cell = cellAspectOf(aspect);
    if (!cell) {
        error = QStringLiteral("--cell-aspect: '%1' is not a cell's shape; give its width and height as W:H, "
                               "such as 1:2 or 0.45:1.")
                    .arg(aspect);
        return false;
    }
    if (cell->width == 0 || cell->height == 0) {
        error = QStringLiteral("--cell-aspect: %1 has a side of 0; both must be more than 0.").arg(aspect);
        return false;
    }
    // The check compares each side with 8 times the other: "8:1" passes and "9:1" is rejected.
    if (cell->width > mostCellRatio * cell->height || cell->height > mostCellRatio * cell->width) {
        error = QStringLiteral("--cell-aspect: %1 is no terminal's cell; its long side may be at most %2 times "
                               "its short side.")
                    .arg(aspect)
                    .arg(mostCellRatio);
        return false;
    }
    parsed.request.cellAspect = *cell;
    // The shape is stored either way, but fontRequest forwards it only when it was given.
    parsed.cellAspectGiven = parser.isSet(QStringLiteral("cell-aspect"));

    if (parser.isSet(QStringLiteral("ink"))) {
        const std::optional<Count> ink = readCount(QStringLiteral("ink"), 1, QStringLiteral("the least is 1"));
        if (!ink)
            return false;
        // The range is 1 to 255, so "0" fails readCount and "256" fails here.
        if (ink->value > 255) {
            error = QStringLiteral("--ink: %1 is too large; the most is 255.").arg(ink->digits);
            return false;
        }
        parsed.request.leastCoverage = int(ink->value);
    }
    return true;
}

// With a FIGlet font the gap and the alignment have other defaults: whether
// they were given counts.
bool CommandLine::readFiglet()
{
    // Repeated -d folders come back in the order given.
    parsed.figletFolders = parser.values(QStringLiteral("figlet-dir"));
    parsed.gapGiven = parser.isSet(QStringLiteral("gap"));
    // isSet with an option's first name also catches its aliases, so --center counts as given.
    parsed.justificationGiven =
        std::any_of(std::begin(justificationOptions), std::end(justificationOptions),
                    [this](const JustificationOption &option) { return parser.isSet(option.names.first()); });
    if (!parser.isSet(QStringLiteral("layout")))
        return true;
    const QString name = parser.value(QStringLiteral("layout"));
    // The static table is built on the first call only. Matching is exact, so "Fit" is rejected.
    static const std::pair<QString, FigLayoutMode> layouts[] = {
        {QStringLiteral("full"), FigLayoutMode::FullWidth},
        {QStringLiteral("fit"), FigLayoutMode::Fitting},
        {QStringLiteral("smush"), FigLayoutMode::Smushing},
    };
    for (const auto &[layoutName, mode] : layouts) {
        if (name == layoutName) {
            parsed.figletLayout = mode;
            return true;
        }
    }
    error = QStringLiteral("--layout: '%1' is not a layout; use full, fit or smush.").arg(name);
    return false;
}

bool CommandLine::readMode()
{
    const QString name = parser.value(QStringLiteral("mode"));
    // modeNamed gives null for an unknown name; the error then lists every mode.
    const ModeSpec *mode = modeNamed(name);
    if (!mode) {
        error = QStringLiteral("--mode: '%1' is not a mode; use %2.").arg(name, modeNames());
        return false;
    }
    parsed.request.modeIndex = mode->mode;
    parsed.request.dot = parser.value(QStringLiteral("dot"));
    parsed.request.space = parser.value(QStringLiteral("space"));
    // A line break would split the banner's rows, and end any line comment around them.
    for (const auto &[option, text] : {std::pair{"dot", &parsed.request.dot}, {"space", &parsed.request.space}}) {
        const auto found = std::find_if(text->begin(), text->end(), isLineBreak);
        if (found != text->end()) {
            error = QStringLiteral("--%1: the string holds a line break (U+%2), which would split the rows.")
                        .arg(QLatin1StringView(option))
                        .arg(QString::number(found->unicode(), 16).toUpper().rightJustified(4, u'0'));
            return false;
        }
    }
    // Modes that draw with glyphs never read the two strings, as in the window.
    if (mode->usesDotSpace()) {
        // Empty strings are rejected only for modes that read them; the glyph modes accept empty
        // --dot and --space.
        if (parsed.request.dot.isEmpty()) {
            error = QStringLiteral("--dot: %1 mode needs a dot string that is not empty.").arg(mode->name);
            return false;
        }
        if (parsed.request.space.isEmpty()) {
            error = QStringLiteral("--space: %1 mode needs a space string that is not empty.").arg(mode->name);
            return false;
        }
    }
    return true;
}

bool CommandLine::readAmbiguous()
{
    const QString setting = parser.value(QStringLiteral("ambiguous"));
    if (setting == u"narrow")
        parsed.ambiguous = AmbiguousWidth::Narrow;
    else if (setting == u"wide")
        parsed.ambiguous = AmbiguousWidth::Wide;
    else if (setting != u"auto") {
        error = QStringLiteral("--ambiguous: '%1' is not a width; use narrow, wide or auto.").arg(setting);
        return false;
    }
    return true;
}

QString CommandLine::helpText() const
{
    // Qt names the program from the application object, which does not exist yet.
    QString text = parser.helpText();
    // Only the text before the first line feed, Qt's usage line, is replaced; the rest of Qt's
    // help stays.
    text.replace(0, text.indexOf(QLatin1Char('\n')), QStringLiteral("Usage: kavelo-banner [OPTIONS] [TEXT...]"));
    return text + modesHelp();
}

QString CommandLine::versionText()
{
    // KAVELO_VERSION must be a string literal macro so it joins the literals around it.
    return QStringLiteral("kavelo-banner " KAVELO_VERSION "\n");
}

} // namespace kavelo
