/*
 * Turns what -f, --make-figlet-font and --list-fonts ask for into calls on an Engine, saying each
 * failure on the errors device. chooseFace resolves the named face, checks through drawableAtSize
 * that it can be drawn at the asked pixel height, and returns the font as named. makeFigletFont
 * builds on chooseFace, and listFonts on the FIGlet and font-file lookups. Failures come back as
 * nullopt, a failed flag, or an exit code from exitStatus.
 */
#include "cli/fontrun.h"

#include "cli/exitstatus.h"
#include "cli/messages.h"
#include "cli/wholefile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kavelo {

namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

QString qstring(const std::string &text)
{
    return QString::fromStdString(text);
}

bool hasFigletExtension(const QString &name)
{
    return name.endsWith(QLatin1String(".flf"), Qt::CaseInsensitive)
           || name.endsWith(QLatin1String(".tlf"), Qt::CaseInsensitive);
}

// a x b / c, all above 0, to the nearest whole number, halves up.
long long roundedRatio(long long a, long long b, long long c)
{
    // Doubling both sides adds a half before the division truncates: a=10, b=72, c=96 gives
    // (1440+96)/192 = 8, for exactly 7.5.
    return (2 * a * b + c) / (2 * c);
}

// Says why a face cannot be drawn at the size asked, naming the option that
// asked for it; true when it can.
bool drawableAtSize(const QString &face, int largest, const FontAsked &asked, QIODevice &errors)
{
    const SizeAsked &size = asked.size;
    if (largest == asked.pixelHeight)
        return true;
    // With no usable height, or a largest above the asked one, the size is not simply too large,
    // so the message names no option.
    if (largest < 1 || asked.pixelHeight < largest) {
        say(errors, QStringLiteral("\"%1\" cannot be drawn at %2.").arg(face, size.text));
        return false;
    }
    // A pixel size is reported in pixels; a point size is converted back at the given dpi below.
    if (!size.inPoints) {
        say(errors, QStringLiteral("--pixel-size: %1 is too large; the largest \"%2\" can be drawn at is %3 pixels.")
                        .arg(size.text, face)
                        .arg(largest));
        return false;
    }
    // Points for largest at this dpi, rounded, then lowered until they convert back within
    // largest: largest 100 at 96 dpi gives 75 points, which round back to 100 pixels and stay.
    long long points = roundedRatio(largest, 72, size.dpi);
    while (points > 0 && roundedRatio(points, size.dpi, 72) > largest)
        --points;
    // When even 1 point exceeds largest at this dpi, the message blames --dpi.
    if (points < 1) {
        say(errors, QStringLiteral("--dpi: %1 is too large; at it even 1 point is more than the %2 pixels "
                                   "\"%3\" can be drawn at.")
                        .arg(size.dpiText)
                        .arg(largest)
                        .arg(face));
        return false;
    }
    say(errors, QStringLiteral("--size: %1 is too large; the largest \"%2\" can be drawn at is %3 points "
                               "(%4 pixels at %5 dpi).")
                    .arg(size.text, face)
                    .arg(points)
                    .arg(largest)
                    .arg(size.dpiText));
    return false;
}

// The font that -f names as a face: a font file's, or an installed one's.
// None, said why, for a face index given with a face name.
std::optional<Font> namedFace(const FontAsked &asked, QIODevice &errors)
{
    // A path opens that file, at the face index given or else 0.
    if (isFontFilePath(asked.face))
        return Font::file(utf8(asked.face), asked.faceIndex.value_or(0));
    // An index given with an installed face name is refused.
    if (asked.faceIndex) {
        say(errors, QStringLiteral("--face-index: \"%1\" is a face name; only the faces of a font file are "
                                   "numbered.")
                        .arg(asked.face));
        return std::nullopt;
    }
    return Font::installed(utf8(asked.face));
}

} // namespace

bool isFontFilePath(const QString &argument)
{
    // A slash makes it a path even if nothing is there; a bare name counts as a file only when a
    // file of that name exists, as font.ttf in the working directory.
    return argument.contains(QLatin1Char('/')) || QFileInfo(argument).isFile();
}

std::optional<Font> chooseFace(Engine &engine, const Request &request, const FontAsked &asked, QIODevice &errors)
{
    const std::optional<Font> named = namedFace(asked, errors);
    if (!named)
        return std::nullopt;
    Result<Font> font = engine.resolve(*named);
    // A name that no face has, of something that is no file: what it is instead.
    if (font.status() == Status::FontNotFound && QFileInfo::exists(asked.face))
        font = engine.resolve(Font::file(utf8(asked.face)));
    if (!font) {
        say(errors, qstring(font.error().message));
        return std::nullopt;
    }
    // The font as named, not as resolved: a style in the name ("DejaVu Sans
    // Bold") may come out as the face's bold, which the family alone lacks.
    Request sized = request;
    sized.font = *named;
    sized.size = asked.pixelHeight;
    sized.unit = SizeUnit::Pixels;
    // The largest pixel height is asked for the face as named at the asked height, so
    // drawableAtSize can compare the two.
    const Result<int> largest = engine.largestPixelHeight(sized);
    if (!largest) {
        say(errors, qstring(largest.error().message));
        return std::nullopt;
    }
    // Messages name the resolved family, which may differ from what -f said.
    if (!drawableAtSize(qstring(font->family), *largest, asked, errors))
        return std::nullopt;
    return sized.font;
}

FigletChoice chooseFigletFont(Engine &engine, const QString &asked, const QStringList &folders, QIODevice &errors)
{
    std::vector<std::string> given;
    for (const QString &folder : folders)
        given.push_back(utf8(folder));
    const Result<Font> font = engine.resolve(Font::figlet(utf8(asked), given));
    if (font)
        return {font.value(), false};
    // A name no folder holds, or a file that is no FIGlet font, is a face's,
    // unless it ends in .flf or .tlf.
    const bool failed = font.status() != Status::FontNotFound || hasFigletExtension(asked);
    if (failed)
        say(errors, qstring(font.error().message));
    // Without a font and without failure, nothing has been said on errors.
    return {std::nullopt, failed};
}

int makeFigletFont(Engine &engine, Request request, const FontAsked &asked, const QString &charset, const QString &file,
                   QIODevice &errors)
{
    // The charset is read before any face is chosen, so a bad one ends the run with its own
    // status.
    const Result<std::vector<char32_t>> codes = charsetCharacters(utf8(charset));
    if (!codes) {
        say(errors, qstring(codes.error().message));
        return exitStatus(codes.status());
    }
    const std::optional<Font> font = chooseFace(engine, request, asked, errors);
    if (!font)
        return 1;
    request.font = *font;
    // The file's ending picks the format: .tlf in any case gives TLF, anything else FLF.
    const FigletFormat format =
        file.endsWith(QLatin1String(".tlf"), Qt::CaseInsensitive) ? FigletFormat::Tlf : FigletFormat::Flf;
    const Result<std::vector<std::uint8_t>> bytes = engine.makeFigletFont(request, utf8(charset), format);
    if (!bytes) {
        say(errors, qstring(bytes.error().message));
        return exitStatus(bytes.status());
    }
    const QString problem =
        writeWhole(file, QByteArray(reinterpret_cast<const char *>(bytes->data()), qsizetype(bytes->size())));
    if (!problem.isEmpty()) {
        say(errors, QStringLiteral("%1: cannot write the font: %2.").arg(file, problem));
        return 1;
    }
    return 0;
}

int listFonts(Engine &engine, const QString &pattern, const QStringList &figletFolders, QIODevice &output,
              QIODevice &errors)
{
    QString text;
    // A path is tried first as a FIGlet font, then as a font file whose faces are listed.
    if (isFontFilePath(pattern)) {
        const Result<Font> figlet = engine.resolve(Font::figlet(utf8(pattern)));
        // A failed lookup carries its error into height, so one status check covers both steps.
        const Result<int> height = figlet ? engine.figletHeight(*figlet) : Result<int>(figlet.error());
        if (height) {
            text = QStringLiteral("0: FIGlet font %1, %2 rows high\n")
                       .arg(QFileInfo(pattern).completeBaseName())
                       .arg(*height);
        } else if (height.status() != Status::FontNotFound) {
            say(errors, qstring(height.error().message));
            return exitStatus(height.status());
        } else {
            // Not found as a FIGlet font: the file's faces are listed, numbered from 0 in the
            // order the engine gives them.
            const Result<std::vector<Font>> faces = engine.fontFileFaces(utf8(pattern));
            if (!faces) {
                say(errors, qstring(faces.error().message));
                return exitStatus(faces.status());
            }
            for (std::size_t index = 0; index < faces->size(); ++index)
                text +=
                    QStringLiteral("%1: %2 %3\n")
                        .arg(QString::number(index), qstring((*faces)[index].family), qstring((*faces)[index].style));
        }
    } else {
        // One list, sorted without regard to case, FIGlet fonts marked.
        QStringList names;
        for (const std::string &family : engine.fontFamilies(utf8(pattern)))
            names << qstring(family);
        std::vector<std::string> given;
        for (const QString &folder : figletFolders)
            given.push_back(utf8(folder));
        // FIGlet font names matching the pattern carry a mark, so they stay apart from a family of
        // the same name.
        for (const std::string &name : figletFontNames(utf8(pattern), kavelo::figletFolders(given)))
            names << qstring(name) + QStringLiteral(" (FIGlet font)");
        // The stable sort keeps names that differ only in case in the order they were added,
        // families first.
        std::stable_sort(names.begin(), names.end(),
                         [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        for (const QString &name : names)
            text += name + QLatin1Char('\n');
    }
    return printText(text, output, errors);
}

} // namespace kavelo
