#include "cli/run.h"

#include "banner/cellwidths.h"
#include "banner/encode.h"
#include "banner/error.h"
#include "banner/rendertext.h"
#include "cli/ambiguousprobe.h"
#include "cli/bannerprinter.h"
#include "cli/commandline.h"
#include "cli/fontchoice.h"
#include "cli/inputlines.h"
#include "cli/terminal.h"

#include <QFileInfo>
#include <QIODevice>

#include <new>
#include <optional>

namespace kavelo {

namespace {

const QString cannotWrite = QStringLiteral("cannot write to standard output.");

void say(QIODevice &errors, const QString &message)
{
    errors.write(QStringLiteral("kavelo-banner: %1\n").arg(message).toUtf8());
}

bool writeAll(QIODevice &output, const QByteArray &bytes)
{
    return output.write(bytes) == bytes.size();
}

// "A", "B" and "C".
QString quotedList(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << QStringLiteral("\"%1\"").arg(name);
    if (quoted.size() < 2)
        return quoted.join(QString());
    return quoted.mid(0, quoted.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + quoted.last();
}

// Why a font file cannot be drawn from, if so: reads it for its faces.
QString fileProblem(const QString &path, QList<FontFileFace> &faces)
{
    const QString problem = notAFontFile(path);
    if (!problem.isEmpty())
        return QStringLiteral("%1: %2.").arg(path, problem);
    faces = fontFileFaces(path);
    return faces.isEmpty() ? QStringLiteral("%1: not a font file that can be read.").arg(path) : QString();
}

// A path, not a face name: with a slash, or the name of a file here.
bool isFontFilePath(const QString &argument)
{
    return argument.contains(QLatin1Char('/')) || QFileInfo(argument).isFile();
}

// Draws font in the face of the font file given as its face, the one of that index.
// False, said why, when there is none.
bool chooseFileFace(BannerFont &font, int faceIndex, QIODevice &errors)
{
    const QString path = font.face;
    QList<FontFileFace> faces;
    const QString problem = fileProblem(path, faces);
    if (!problem.isEmpty()) {
        say(errors, problem);
        return false;
    }
    if (faceIndex >= faces.size()) {
        const QString held = faces.size() == 1
                                 ? QStringLiteral("1 face, number 0")
                                 : QStringLiteral("%1 faces, numbered 0 to %2").arg(faces.size()).arg(faces.size() - 1);
        say(errors, QStringLiteral("%1: no face %2; the file holds %3.").arg(path, QString::number(faceIndex), held));
        return false;
    }
    if (!useFontFileFace(font, path, faces[faceIndex])) {
        say(errors, QStringLiteral("%1: not a font file that can be read.").arg(path));
        return false;
    }
    return true;
}

// Makes font.face a face the system draws: the face named, or the face of the
// font file named. False, said why, when there is none.
bool chooseFace(BannerFont &font, std::optional<int> faceIndex, QIODevice &errors)
{
    const QString asked = font.face;
    if (isFontFilePath(asked))
        return chooseFileFace(font, faceIndex.value_or(0), errors);
    if (faceIndex) {
        say(errors, QStringLiteral("--face-index: \"%1\" is a face name; only the faces of a font file are "
                                   "numbered.")
                        .arg(asked));
        return false;
    }
    if (chooseNamedFace(font))
        return true;
    if (QFileInfo::exists(asked)) {
        say(errors, QStringLiteral("%1: %2.").arg(asked, notAFontFile(asked)));
        return false;
    }
    const QStringList closest = closestFamilies(asked, installedFamilyNames());
    if (closest.isEmpty())
        say(errors, QStringLiteral("no font face \"%1\" here, nor one of a name like it; --list-fonts lists "
                                   "those installed.")
                        .arg(asked));
    else
        say(errors,
            QStringLiteral("no font face \"%1\" here; the closest installed: %2.").arg(asked, quotedList(closest)));
    return false;
}

// False, said why, when the font is larger than the system draws its face.
bool checkSize(const BannerFont &font, const SizeAsked &size, QIODevice &errors)
{
    if (isDrawable(font))
        return true;
    const int largest = largestDrawablePixelHeight(font);
    if (largest < 1 || font.pixelHeight < largest) {
        say(errors, QStringLiteral("\"%1\" cannot be drawn at %2.").arg(font.face, size.text));
        return false;
    }
    if (!size.inPoints) {
        say(errors, QStringLiteral("--pixel-size: %1 is too large; the largest \"%2\" can be drawn at is %3 pixels.")
                        .arg(size.text, font.face)
                        .arg(largest));
        return false;
    }
    int points = pixelHeightToPoints(largest, size.dpi);
    while (points > 0 && pointsToPixelHeight(points, size.dpi) > largest)
        --points;
    if (points < 1) {
        say(errors, QStringLiteral("--dpi: %1 is too large; at it even 1 point is more than the %2 pixels "
                                   "\"%3\" can be drawn at.")
                        .arg(size.dpiText)
                        .arg(largest)
                        .arg(font.face));
        return false;
    }
    say(errors, QStringLiteral("--size: %1 is too large; the largest \"%2\" can be drawn at is %3 points "
                               "(%4 pixels at %5 dpi).")
                    .arg(size.text, font.face)
                    .arg(points)
                    .arg(largest)
                    .arg(size.dpiText));
    return false;
}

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

// Runs one step of drawing; false, said why, when the engine could not.
template <typename Step>
bool drawn(const Step &step, const QString &source, const SizeAsked &size, QIODevice &errors)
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
    }
    return false;
}

} // namespace

int writeBanners(const CliOptions &options, InputLines &input, QIODevice &output, QIODevice &errors)
{
    BannerRequest request = options.request;
    const ModeSpec &mode = *modeAt(request.modeIndex);
    // The terminal is asked only where its answer changes the banner: not in
    // compact or braille mode, nor for ordinary strings as wide either way.
    const bool answerMatters = linedUpCells(mode, AmbiguousWidth::Narrow, request.dot, request.space)
                               != linedUpCells(mode, AmbiguousWidth::Wide, request.dot, request.space);
    // Without a width given or answered, the cells are written as they come.
    const std::optional<AmbiguousWidth> ambiguous =
        options.ambiguous ? options.ambiguous : outputAmbiguousWidth(answerMatters);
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
    if (!chooseFace(request.font, options.faceIndex, errors) || !checkSize(request.font, options.size, errors))
        return 1;

    const std::optional<int> width = options.terminalWidth ? outputTerminalWidth() : options.width;
    Stacking stacking = options.stacking;
    stacking.width = width;
    // A blank cell that shows pads rows on the right too, so that they end together;
    // spaces that pad a blank cell do not make it show.
    stacking.padRight = givenCells(mode, request.dot, request.space).blank != QStringLiteral(" ");
    stacking.blank = cells->blank;
    stacking.ambiguous = ambiguous.value_or(AmbiguousWidth::Narrow);

    const LineEnd lineEnd = options.crlf ? LineEnd::CrLf : LineEnd::Lf;
    bool written = true;
    BannerPrinter printer(request, *cells, width, stacking, [&](const QStringList &rows) {
        written = written && writeAll(output, encodeText(rows, lineEnd).toUtf8());
    });

    bool allMade = true;
    Texts texts(options, input);
    QString text;
    QString source;
    for (bool first = true; written && texts.next(text, source, errors); first = false) {
        allMade = drawn(
                      [&] {
                          if (!(first && texts.alone() && printer.printAlone(text)))
                              printer.print(text);
                      },
                      source, options.size, errors)
                  && allMade;
    }
    allMade = drawn([&] { printer.finish(); }, QString(), options.size, errors) && allMade;
    if (printer.overflows())
        say(errors, QStringLiteral("a character is wider than %1 columns at %2; its line is wider too.")
                        .arg(*width)
                        .arg(options.size.text));
    if (!written) {
        say(errors, cannotWrite);
        return 1;
    }
    return !allMade ? 1 : texts.anyReplaced() ? 3 : 0;
}

int listFonts(const QString &pattern, QIODevice &output, QIODevice &errors)
{
    QString text;
    if (isFontFilePath(pattern)) {
        QList<FontFileFace> faces;
        const QString problem = fileProblem(pattern, faces);
        if (!problem.isEmpty()) {
            say(errors, problem);
            return 1;
        }
        for (qsizetype index = 0; index < faces.size(); ++index)
            text += QStringLiteral("%1: %2 %3\n").arg(QString::number(index), faces[index].family, faces[index].style);
    } else {
        for (const QString &family : familyNamesContaining(pattern))
            text += family + QLatin1Char('\n');
    }
    return printText(text, output, errors);
}

int printText(const QString &text, QIODevice &output, QIODevice &errors)
{
    if (writeAll(output, text.toUtf8()))
        return 0;
    say(errors, cannotWrite);
    return 1;
}

} // namespace kavelo
