#include "cli/run.h"

#include "api/engineparts.h"
#include "cli/ambiguousprobe.h"
#include "cli/bannerexport.h"
#include "cli/colourrows.h"
#include "cli/commandline.h"
#include "cli/figletprinter.h"
#include "cli/fontrun.h"
#include "cli/inputlines.h"
#include "cli/messages.h"
#include "cli/terminal.h"
#include "colour/colouredlines.h"
#include "draw/rendertext.h"
#include "encode/colourcodes.h"
#include "engine/bannerprinter.h"
#include "engine/error.h"
#include "layout/cellwidths.h"
#include "layout/proportions.h"

#include <QIODevice>
#include <QSet>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>

namespace kavelo {

namespace {

// The lines of one run as they come: the TEXT words, or each line of input.
class Texts {
public:
    Texts(const CliOptions &cliOptions, InputLines &lines) : options(cliOptions), input(lines) {}

    // The next text and its place for messages ("line 3: "); false at the end.
    // A line whose bytes were replaced is said.
    bool next(QString &text, QString &source, QIODevice &errors)
    {
        if (options.text) {
            if (number++ > 0)
                return false;
            text = *options.text;
            source.clear();
            return true;
        }
        const std::optional<QByteArray> line = input.next();
        if (!line)
            return false;
        source = QStringLiteral("line %1: ").arg(++number);
        const InputText decoded = decodeInput(*line, number == 1);
        if (decoded.replaced) {
            say(errors, source + QStringLiteral("a NUL byte or bytes that are not UTF-8; each is drawn as U+FFFD."));
            replaced = true;
        }
        text = decoded.text;
        return true;
    }

    // Whether the text just read is the only one. Input that goes on without a
    // line for a while counts as more to come, so that its first line is not
    // held back.
    bool alone()
    {
        constexpr int endWithinMs = 250;
        return options.text || (number == 1 && input.endsWithin(endWithinMs));
    }

    bool anyReplaced() const { return replaced; }

private:
    const CliOptions &options;
    InputLines &input;
    int number = 0;
    bool replaced = false;
};

// Runs one step of drawing; false, said why, when the engine could not. Memory
// that ran out sets outOfMemory: what was being built then may be broken, and the
// run goes no further.
template <typename Step>
bool drawn(const Step &step, const QString &source, const SizeAsked &size, QIODevice &errors, bool &outOfMemory)
{
    try {
        step();
        return true;
    } catch (const OutOfResourcesError &) {
        // A bitmap larger than the system allocates, or a text wider than it measures.
        say(errors, QStringLiteral("%1cannot make the banner: not enough system resources to draw it at %2.")
                        .arg(source, size.text));
    } catch (const std::bad_alloc &) {
        say(errors, QStringLiteral("%1cannot make the banner at %2: out of memory.").arg(source, size.text));
        outOfMemory = true;
    }
    return false;
}

// Takes the comment marks' columns out of the width, if both are given; false,
// said why, when that leaves none for the banner.
bool leaveCommentColumns(std::optional<int> &width, const CliOptions &options, QIODevice &errors)
{
    if (!width || !options.comment)
        return true;
    const int marks = commentColumns(*options.comment);
    if (*width <= marks) {
        say(errors, QStringLiteral("a width of %1 columns leaves no room for a banner between the %2 comment "
                                   "marks, which take %3.")
                        .arg(*width)
                        .arg(options.comment->name)
                        .arg(marks));
        return false;
    }
    *width -= marks;
    return true;
}

// False, with the reason told, when the export stopped short: rows that would
// break their comment marks, or output that could not be written.
bool exportedWhole(const BannerExport &exporter, QIODevice &errors)
{
    if (exporter.problem()) {
        say(errors, *exporter.problem());
        return false;
    }
    if (!exporter.written()) {
        say(errors, cannotWrite);
        return false;
    }
    return true;
}

// Says what a document wrote as U+FFFD, if anything; true when it did.
bool saidReplaced(const BannerExport &exporter, QIODevice &errors)
{
    if (exporter.replaced().isEmpty())
        return false;
    say(errors, exporter.replaced());
    return true;
}

// Every character the font's rows can show, its hardblank shown as a space.
QStringList subCharacters(const FigFont &font)
{
    QSet<char32_t> codes{U' '};
    for (const FigCharacter &character : font.characters)
        for (const std::u32string &row : character.rows)
            for (const char32_t code : row)
                codes.insert(code == font.hardblank ? U' ' : code);
    QStringList characters;
    for (const char32_t code : codes)
        characters << QString::fromUcs4(&code, 1);
    return characters;
}

} // namespace

int writeFigletBanners(const CliOptions &options, const FigFont &font, InputLines &input, QIODevice &output,
                       QIODevice &errors)
{
    std::optional<int> width = options.terminalWidth ? outputTerminalWidth() : options.width;
    if (!leaveCommentColumns(width, options, errors))
        return 1;
    // Without a width the font sets rows as for the default one, and comment
    // marks take their share of that too.
    std::optional<int> setWidth = width;
    if (!setWidth && options.comment)
        setWidth = figletDefaultWidth - commentColumns(*options.comment);
    const ColourOutput colour = colourOutput(options.colour, outputIsTerminal(), processEnvironment);
    BannerExport exporter(options, options.request, options.stacking, width, output);
    exporter.expectCharacters(subCharacters(font));
    FigletPrinter printer(
        font, options, setWidth,
        [&](const FigRows &rows) {
            if (colour.codes == RowCodes::None)
                exporter.writeCharacters(rows);
            else
                exporter.write(codedRows(characterBanner(rows, options.colour.source), colour));
        },
        [&](const QString &warning) { say(errors, warning); });
    Texts texts(options, input);
    QString text;
    QString source;
    try {
        while (exporter.written() && !exporter.problem() && texts.next(text, source, errors)) {
            exporter.addText(text);
            printer.print(text, !options.text);
        }
        exporter.finish();
    } catch (const std::bad_alloc &) {
        say(errors, QStringLiteral("%1cannot set the banner: out of memory.").arg(source));
        return 1;
    }
    if (!exportedWhole(exporter, errors))
        return 1;
    const bool replaced = saidReplaced(exporter, errors);
    return texts.anyReplaced() || printer.anyReplaced() || replaced ? 3 : 0;
}

int writeBanners(Engine &engine, const CliOptions &options, InputLines &input, QIODevice &output, QIODevice &errors)
{
    BannerRequest request = options.request;
    const ModeSpec &mode = *modeAt(request.modeIndex);
    // The terminal is asked only where its answer changes the banner: not in
    // compact or braille mode, nor for ordinary strings as wide either way.
    const bool answerMatters = linedUpCells(mode, AmbiguousWidth::Narrow, request.dot, request.space)
                               != linedUpCells(mode, AmbiguousWidth::Wide, request.dot, request.space);
    // Without a width given or answered, the cells are written as they come; so
    // they are in documents, which no terminal draws.
    std::optional<AmbiguousWidth> ambiguous;
    if (!isDocument(options.colour.format))
        ambiguous = options.ambiguous ? options.ambiguous : outputAmbiguousWidth(answerMatters, errors);
    const std::optional<CellStrings> cells = ambiguous ? linedUpCells(mode, *ambiguous, request.dot, request.space)
                                                       : givenCells(mode, request.dot, request.space);
    if (!cells) {
        say(errors, QStringLiteral("%1: %2 mode mixes characters one and two columns wide there; the modes that "
                                   "line up are %3.")
                        .arg(options.ambiguous ? QStringLiteral("--ambiguous wide")
                                               : QStringLiteral("this terminal draws ambiguous characters two "
                                                                "columns wide (--ambiguous wide)"),
                             QString(mode.name), joinedNames(modesLiningUp(*ambiguous), u"and")));
        return 2;
    }
    const Request faceRequest = fontRequest(options);
    const std::optional<Font> font = chooseFace(engine, faceRequest, fontAsked(options), errors);
    if (!font)
        return 1;
    request.font = api::bannerFontOf(engine, *font, faceRequest);
    request.font.pixelHeight = options.request.font.pixelHeight;
    // A character two columns wide, a half block under wide, is a cell twice as wide.
    if (!options.cellAspectGiven)
        request.cellAspect = widenedCell(request.cellAspect, cells->columns);
    // An SVG shows each pixel square, whatever the mode: its drawing is not
    // stretched for a terminal's cells.
    if (options.colour.format == ExportFormat::Svg)
        request.cellAspect = {double(mode.pixel.height), 2.0 * mode.pixel.width};

    std::optional<int> width = options.terminalWidth ? outputTerminalWidth() : options.width;
    // Comment marks take their columns out of the width; the banner gets the rest.
    if (!leaveCommentColumns(width, options, errors))
        return 1;
    Stacking stacking = options.stacking;
    stacking.width = width;
    // A blank cell that shows pads rows on the right too, so that they end together;
    // spaces that pad a blank cell do not make it show.
    stacking.padRight = givenCells(mode, request.dot, request.space).blank != QStringLiteral(" ");
    stacking.blank = cells->blank;
    stacking.ambiguous = ambiguous.value_or(AmbiguousWidth::Narrow);

    const ColourOutput colour = colourOutput(options.colour, outputIsTerminal(), processEnvironment);
    BannerPrinter::Painter painter;
    if (colour.codes != RowCodes::None) {
        painter = [colourRows = std::make_shared<ColourRows>(request, *cells, *options.colour.source, colour)](
                      const QString &text, const PixelView &pixels, const CellGrid &grid) {
            return colourRows->rows(text, pixels, grid);
        };
    }

    BannerExport exporter(options, request, stacking, width, output);
    Drawing drawing;
    BannerPrinter printer(
        drawing, request, *cells, width, exporter.printedStacking(),
        [&](const QStringList &rows) { exporter.write(rows); }, painter);
    exporter.watch(printer);

    bool allMade = true;
    bool outOfMemory = false;
    Texts texts(options, input);
    QString text;
    QString source;
    for (bool first = true;
         !outOfMemory && exporter.written() && !exporter.problem() && texts.next(text, source, errors); first = false) {
        exporter.addText(text);
        allMade = drawn(
                      [&] {
                          if (!(first && texts.alone() && printer.printAlone(text)))
                              printer.print(text);
                      },
                      source, options.size, errors, outOfMemory)
                  && allMade;
    }
    if (outOfMemory)
        return 1;
    allMade = drawn(
                  [&] {
                      printer.finish();
                      exporter.finish();
                  },
                  QString(), options.size, errors, outOfMemory)
              && allMade;
    if (printer.overflows())
        say(errors, QStringLiteral("a character is wider than %1 columns at %2; its line is wider too.")
                        .arg(*width)
                        .arg(options.size.text));
    if (!exportedWhole(exporter, errors))
        return 1;
    const bool replaced = saidReplaced(exporter, errors);
    return !allMade ? 1 : texts.anyReplaced() || replaced ? 3 : 0;
}

const FigFont &figletFontOf(Engine &engine, const Font &font)
{
    return api::figletFontOf(engine, font);
}

} // namespace kavelo
