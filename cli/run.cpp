#include "run.h"

#include "bannerstack.h"
#include "clibanner.h"
#include "commandline.h"
#include "composer.h"
#include "error.h"
#include "fontchoice.h"
#include "rendertext.h"
#include "terminalcolumns.h"

#include <QFileInfo>
#include <QIODevice>
#include <QStringDecoder>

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
        const QString held = faces.size() == 1 ? QStringLiteral("1 face, number 0")
                                               : QStringLiteral("%1 faces, numbered 0 to %2")
                                                     .arg(faces.size())
                                                     .arg(faces.size() - 1);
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

struct Input {
    QString text;
    QString source;   // "line 3: ", for messages
};

// The text of one input line: its line feed, and the CR of a CR LF file, taken off.
QByteArray lineText(QByteArray line)
{
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

// Every line of input; false in valid when one was not UTF-8, which is said.
QList<Input> readLines(QIODevice &input, QIODevice &errors, bool &valid)
{
    QList<Input> lines;
    for (int lineNumber = 1;; ++lineNumber) {
        const QByteArray line = input.readLine();
        if (line.isEmpty())
            break;
        const QString source = QStringLiteral("line %1: ").arg(lineNumber);
        // A byte-order mark opens a file, not a line: keep any later one as text.
        QStringDecoder decoder(QStringDecoder::Utf8, lineNumber == 1 ? QStringDecoder::Flag::Default
                                                                     : QStringDecoder::Flag::ConvertInitialBom);
        lines << Input{decoder(lineText(line)), source};
        if (decoder.hasError()) {
            say(errors, source + QStringLiteral("not valid UTF-8; each bad byte is drawn as U+FFFD."));
            valid = false;
        }
    }
    return lines;
}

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

int makeBanners(const CliOptions &options, QIODevice &input, QIODevice &output, QIODevice &errors)
{
    BannerRequest request = options.request;
    if (!chooseFace(request.font, options.faceIndex, errors) || !checkSize(request.font, options.size, errors))
        return 1;

    bool allMade = true;
    const QList<Input> inputs =
        options.text ? QList<Input>{{*options.text, QString()}} : readLines(input, errors, allMade);
    const std::optional<int> width = options.terminalWidth ? outputTerminalWidth() : options.width;

    BannerStack stack(request, width, inputs.size() > 1);
    for (const Input &line : inputs)
        allMade = drawn([&] { stack.add(line.text); }, line.source, options.size, errors) && allMade;
    if (stack.overflows())
        say(errors, QStringLiteral("a character is wider than %1 columns at %2; its line is wider too.")
                        .arg(*width)
                        .arg(options.size.text));

    Stacking stacking = options.stacking;
    stacking.width = width;
    const ModeCell cell = modeCell(request);
    stacking.blank = cell.blank;
    stacking.padRight = padsRight(cell);
    QStringList rows;
    if (!drawn([&] { rows = stack.rows(stacking); }, QString(), options.size, errors))
        return 1;

    const QString lineEnd = options.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (const QString &row : rows)
        text += row + lineEnd;
    if (!writeAll(output, text.toUtf8())) {
        say(errors, cannotWrite);
        return 1;
    }
    return allMade ? 0 : 1;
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
