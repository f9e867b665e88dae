/*
 * Reads the colour and export options from a parsed command line into ColourOptions, then combines
 * them with whether output is a terminal and with the environment to decide how rows are coded.
 * Each reader returns false and writes a message into error at the first problem it meets.
 * readColourOptions reads the format before the background, because only the document formats take
 * a background. The Named tables map each option's accepted words to enum values, and their words
 * also appear in the error messages.
 */
#include "cli/colouroptions.h"

#include "colour/colourparsing.h"

#include <QCommandLineParser>

namespace kavelo {

namespace {

// Pairs an option's word with the enum value it selects. Each table below lists one option's
// accepted words, in the order the error messages give them.
template <typename Value>
struct Named {
    const char *name;
    Value value;
};

const Named<ColourWhen> whens[] = {
    {"auto", ColourWhen::Auto},
    {"always", ColourWhen::Always},
    {"never", ColourWhen::Never},
};
const Named<ColourDepth> depths[] = {
    {"16", ColourDepth::Colours16},
    {"256", ColourDepth::Colours256},
    {"truecolor", ColourDepth::TrueColour},
};
const Named<GradientDirection> directions[] = {
    {"horizontal", GradientDirection::Horizontal},
    {"vertical", GradientDirection::Vertical},
    {"diagonal", GradientDirection::Diagonal},
};
// The -E words. The format read from here later decides whether --background, --standalone and
// --comment are allowed.
const Named<ExportFormat> formats[] = {
    {"text", ExportFormat::Text}, {"ansi", ExportFormat::Ansi}, {"html", ExportFormat::Html},
    {"svg", ExportFormat::Svg},   {"irc", ExportFormat::Irc},
};

template <typename Value, std::size_t size>
QStringList namesOf(const Named<Value> (&table)[size])
{
    QStringList names;
    for (const Named<Value> &entry : table)
        names << QLatin1StringView(entry.name);
    return names;
}

// The value of an option from its table; false, error set, for another.
template <typename Value, std::size_t size>
bool readNamed(const QCommandLineParser &parser, const QString &option, const Named<Value> (&table)[size], Value &value,
               QString &error)
{
    const QString given = parser.value(option);
    for (const Named<Value> &entry : table) {
        if (given == QLatin1StringView(entry.name)) {
            value = entry.value;
            return true;
        }
    }
    // For example, --color=sometimes gives an error that names the option, the word given, and
    // auto, always and never joined by alternatives(). Matching is case-sensitive, so Always is
    // rejected too.
    error = QStringLiteral("--%1: '%2' is not one of %3.").arg(option, given, alternatives(namesOf(table)));
    return false;
}

const QString colourForms = QStringLiteral("use a CSS colour name or #rrggbb");

// The source an option gives, read by parse; false, error set, when it gives none.
bool readSourceOption(const QString &option, const QString &given,
                      std::optional<ColourSource> (*parse)(const QString &, QString &), ColourSource &source,
                      QString &error)
{
    // parse reports its own reason in problem. Only that reason, prefixed with the option name,
    // reaches error, and source stays unchanged on failure.
    QString problem;
    const std::optional<ColourSource> parsed = parse(given, problem);
    if (!parsed) {
        error = QStringLiteral("--%1: %2").arg(option, problem);
        return false;
    }
    source = *parsed;
    return true;
}

bool readSource(const QCommandLineParser &parser, ColourOptions &options, QString &error)
{
    // The two sources exclude each other, and a direction needs a gradient. These checks run
    // before any value is parsed.
    const bool textColour = parser.isSet(QStringLiteral("text-color"));
    const bool gradient = parser.isSet(QStringLiteral("gradient"));
    if (textColour && gradient) {
        error = QStringLiteral("--text-color and --gradient cannot be used together.");
        return false;
    }
    if (parser.isSet(QStringLiteral("gradient-direction")) && !gradient) {
        error = QStringLiteral("--gradient-direction: there is no --gradient to give a direction.");
        return false;
    }
    // When neither source is given, options.source stays unset and nothing is coloured. This is
    // not an error.
    if (!textColour && !gradient)
        return true;
    ColourSource source;
    const QString option = textColour ? QStringLiteral("text-color") : QStringLiteral("gradient");
    // One reader serves both options; only the parse function differs. textColourSource handles
    // --text-color and gradientSource handles --gradient.
    if (!readSourceOption(option, parser.value(option), textColour ? textColourSource : gradientSource, source, error))
        return false;
    // The direction is written into the parsed source. Without --gradient-direction, the source
    // keeps whatever direction gradientSource set.
    if (gradient && parser.isSet(QStringLiteral("gradient-direction"))
        && !readNamed(parser, QStringLiteral("gradient-direction"), directions, source.direction, error))
        return false;
    // options.source is assigned only after every check has passed, so a failure leaves it as it
    // was.
    options.source = source;
    return true;
}

bool readBackground(const QCommandLineParser &parser, ColourOptions &options, QString &error)
{
    if (!parser.isSet(QStringLiteral("background")))
        return true;
    // The format is checked before the colour is parsed, so -E text --background=nonsense reports
    // the format error, not the colour one.
    if (!isDocument(options.format)) {
        error = QStringLiteral("--background: only -E html and -E svg have a background.");
        return false;
    }
    const QString given = parser.value(QStringLiteral("background"));
    options.background = parseColour(given);
    if (!options.background) {
        error = QStringLiteral("--background: '%1' is not a colour; %2.").arg(given, colourForms);
        return false;
    }
    return true;
}

} // namespace

QList<QCommandLineOption> colourCommandLineOptions()
{
    return {
        {QStringLiteral("color"),
         QStringLiteral("Colour the banner: auto (the default) when standard output is a terminal and TERM "
                        "is not dumb, always, or never. Under auto NO_COLOR (not empty) turns colour off, "
                        "else FORCE_COLOR (neither empty nor 0) on. Without --text-color or --gradient "
                        "nothing is coloured."),
         QStringLiteral("WHEN"), QStringLiteral("auto")},
        {QStringLiteral("color-depth"),
         QStringLiteral("The colours of the terminal: 16, 256 or truecolor; by default truecolor when "
                        "COLORTERM is truecolor or 24bit, else 256. Other colours become the nearest."),
         QStringLiteral("DEPTH")},
        {QStringLiteral("text-color"),
         QStringLiteral("Colour the ink in COLOR: a CSS colour name or #rrggbb. Colour glyphs (emoji) keep "
                        "their own colours."),
         QStringLiteral("COLOR")},
        {QStringLiteral("gradient"),
         QStringLiteral("Colour the ink with a gradient mixed in OKLab: two colours or more separated by "
                        "commas, or a palette: %1.")
             .arg(alternatives(paletteNames())),
         QStringLiteral("COLORS")},
        {QStringLiteral("gradient-direction"),
         QStringLiteral("The gradient's direction: horizontal (the default), vertical or diagonal."),
         QStringLiteral("DIRECTION")},
        {{QStringLiteral("E"), QStringLiteral("export")},
         QStringLiteral("Output format: text (the default; coloured as --color says), ansi (terminal "
                        "escapes, even into a pipe or file), html (a <pre> with a monospace font stack), svg (the "
                        "pixels as square shapes, whatever -m says) or irc (mIRC colour codes)."),
         QStringLiteral("FORMAT"),
         QStringLiteral("text")},
        {QStringLiteral("background"),
         QStringLiteral("With -E html or svg, a background in COLOR (a CSS colour name or #rrggbb) behind the "
                        "banner, so that it shows on any page; ink without --text-color or --gradient is black "
                        "on it (default: none, the page's own)."),
         QStringLiteral("COLOR")},
    };
}

bool readColourOptions(const QCommandLineParser &parser, ColourOptions &options, QString &error)
{
    // --color defaults to auto, so this read always has a word to check. --color-depth has no
    // default and is checked only when given.
    if (!readNamed(parser, QStringLiteral("color"), whens, options.when, error))
        return false;
    if (parser.isSet(QStringLiteral("color-depth"))) {
        ColourDepth depth{};
        if (!readNamed(parser, QStringLiteral("color-depth"), depths, depth, error))
            return false;
        options.depth = depth;
    }
    if (!readNamed(parser, QStringLiteral("export"), formats, options.format, error))
        return false;
    // The format was read just above, and readBackground needs it. && stops at the first failing
    // reader, which leaves its message in error.
    return readBackground(parser, options, error) && readSource(parser, options, error);
}

QString processEnvironment(const char *name)
{
    // qEnvironmentVariable gives an empty string for an unset variable, so colourOutput treats
    // unset and empty alike.
    return qEnvironmentVariable(name);
}

// Decides in a fixed order. With no source or a document format, no codes are written. irc and
// ansi export ignore --color and the terminal. Only text output consults --color and the
// environment.
ColourOutput colourOutput(const ColourOptions &options, bool outputIsTerminal, const Environment &environment)
{
    // Documents carry their colours in their own markup.
    if (!options.source || isDocument(options.format))
        return {};
    // codedRows never passes the depth to ircRow, so here the depth field keeps its default.
    if (options.format == ExportFormat::Irc)
        return {RowCodes::Irc};
    const QString colourTerm = environment("COLORTERM");
    // An explicit --color-depth wins. Otherwise COLORTERM must equal truecolor or 24bit exactly;
    // TRUECOLOR or an unset variable gives 256 colours.
    const ColourDepth depth = options.depth.value_or(
        colourTerm == QStringLiteral("truecolor") || colourTerm == QStringLiteral("24bit") ? ColourDepth::TrueColour
                                                                                           : ColourDepth::Colours256);
    // ansi export writes escapes even into a pipe, so --color, NO_COLOR and TERM are never
    // consulted for it.
    if (options.format == ExportFormat::Ansi)
        return {RowCodes::Ansi, depth};

    bool on = false;
    const QString forced = environment("FORCE_COLOR");
    // Under auto: NO_COLOR=1 together with FORCE_COLOR=1 gives no colour, because NO_COLOR is
    // tested first. FORCE_COLOR=0 gives none. FORCE_COLOR=yes gives colour even into a file. With
    // neither set, colour needs a terminal whose TERM is not dumb.
    if (options.when != ColourWhen::Auto)
        on = options.when == ColourWhen::Always;
    else if (!environment("NO_COLOR").isEmpty())
        on = false;
    else if (!forced.isEmpty())
        on = forced != QStringLiteral("0");
    else
        on = outputIsTerminal && environment("TERM") != QStringLiteral("dumb");
    return on ? ColourOutput{RowCodes::Ansi, depth} : ColourOutput{};
}

} // namespace kavelo
