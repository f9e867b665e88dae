/*
 * Turns the bytes of a FIGlet or TOIlet font, plain or as the first file of a ZIP archive, into a
 * FigFont, or into one error message naming the file and line. readFigFontFile reads the file,
 * readFigFont unpacks an archive when the bytes open with a ZIP signature, and parseFigFont hands
 * the bytes to a Parser. The Parser decodes the whole text once, splits it into line views into
 * that text, then reads the header, the comment lines, the required characters and any tagged ones
 * in that order. One cursor over the lines, next, is shared by every step, and the first failure
 * sets error and ends the read.
 */
#include "figlet/figfont.h"

#include "figlet/regularfile.h"
#include "figlet/ziplibrary.h"

#include <QStringDecoder>

#include <limits>
#include <memory>

namespace kavelo {

namespace {

// Every font holds printable ASCII, then these German letters, in this order.
constexpr char32_t germanCodes[] = {196, 214, 220, 228, 246, 252, 223};
// The 95 printable ASCII characters, 32 to 126, then the seven of germanCodes: 102 in all.
constexpr int requiredCount = 95 + 7;

// Maps a position among the required characters to its code: index 0 is 32, 94 is 126, 95 is 196
// and 101 is 223.
char32_t requiredCode(int index)
{
    return index < 95 ? char32_t(32 + index) : germanCodes[index - 95];
}

// "U+0041 'A'", or the code alone where the character does not show.
QString characterName(qint64 code)
{
    // Padded with zeros to four hexadecimal digits at least and upper-cased, so 65 gives "U+0041"
    // and 0x1F600 gives "U+1F600".
    const QString number = QStringLiteral("U+%1").arg(code, 4, 16, QLatin1Char('0')).toUpper();
    // Space, controls, DEL, C1 controls and codes beyond Unicode are named by number only;
    // negative tag codes also fall under the first test.
    if (code <= 32 || code == 127 || (code >= 128 && code < 160) || code > 0x10FFFF)
        return number;
    const char32_t shown = char32_t(code);
    return QStringLiteral("%1 '%2'").arg(number, QString::fromUcs4(&shown, 1));
}

// Sub-characters that would act on a terminal, or reorder what follows them,
// rather than show: C0 controls (the line ends are not part of a row), DEL, C1
// controls, and the bidirectional embeddings, overrides and isolates.
bool actsRatherThanShows(char32_t sub)
{
    return sub < 0x20 || (sub >= 0x7F && sub <= 0x9F) || (sub >= 0x202A && sub <= 0x202E)
           || (sub >= 0x2066 && sub <= 0x2069);
}

class Parser {
public:
    // Decodes the whole file first: as UTF-8 when every sequence is valid, else as Latin-1, with
    // utf8 kept for readHeader's .tlf check.
    Parser(const QByteArray &bytes, const QString &fileName) : name(fileName)
    {
        font.fileName = fileName;
        // Stateless, so a UTF-8 sequence cut off at the end of the file is an error as well and
        // sends the file to Latin-1.
        auto fromUtf8 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        whole = fromUtf8(bytes);
        utf8 = !fromUtf8.hasError();
        if (!utf8)
            whole = QString::fromLatin1(bytes);
        // Splits on LF and drops one CR before it, so "a\r\nb\n" gives the lines "a" and "b"; a
        // final line break adds no empty line, and an empty file gives no lines. Each line is a
        // view into whole, which lives as long as the parser.
        for (qsizetype start = 0; start < whole.size();) {
            qsizetype end = whole.indexOf(u'\n', start);
            if (end < 0)
                end = whole.size();
            qsizetype length = end - start;
            if (length > 0 && whole[end - 1] == u'\r')
                --length;
            lines.append(QStringView(whole).sliced(start, length));
            start = end + 1;
        }
    }

    // The required characters come untagged, in requiredCode's order, and all 102 must be there
    // before any tagged one.
    FigFontRead read()
    {
        if (!readHeader())
            return {std::nullopt, error};
        for (int index = 0; index < requiredCount; ++index) {
            if (next >= lines.size()) {
                // The error points at the file's last line, as the character that should come next
                // has no line at all.
                fail(
                    lines.size() - 1,
                    QStringLiteral("the file ends after %1 of the %2 characters every font holds; the next would be %3")
                        .arg(index)
                        .arg(requiredCount)
                        .arg(characterName(requiredCode(index))));
                return {std::nullopt, error};
            }
            if (!readCharacter(requiredCode(index)))
                return {std::nullopt, error};
        }
        // After the required characters, each further one is a code tag line followed by height
        // rows, until only blank lines remain.
        while (true) {
            // Blank lines between tagged characters, or after the last, say nothing.
            while (next < lines.size() && lines[next].trimmed().isEmpty())
                ++next;
            if (next >= lines.size())
                break;
            const std::optional<qint64> code = readCodeTag();
            if (!code || !readCharacter(*code))
                return {std::nullopt, error};
        }
        return {std::move(font), QString()};
    }

private:
    void fail(qsizetype lineIndex, const QString &why)
    {
        error = QStringLiteral("%1: line %2: %3.").arg(name).arg(lineIndex + 1).arg(why);
    }

    bool readHeader()
    {
        // value(0) gives an empty view for a file with no lines, which then fails the signature
        // test.
        const QStringView header = lines.value(0);
        font.tlf = header.startsWith(u"tlf2");
        if (!header.startsWith(u"flf2") && !font.tlf) {
            fail(0, QStringLiteral("not a FIGlet font: it does not begin with flf2a or tlf2a"));
            return false;
        }
        if (font.tlf && !utf8) {
            fail(0, QStringLiteral("a .tlf font must be UTF-8 throughout, and this one is not"));
            return false;
        }
        // Code points, not UTF-16 units, so the hardblank is the sixth character, whatever the
        // fifth, even when it lies outside the BMP.
        const std::u32string head = header.toString().toStdU32String();
        if (head.size() < 6) {
            fail(0, QStringLiteral("the header ends before its hardblank"));
            return false;
        }
        font.hardblank = head[5];
        if (font.hardblank == U' ' || font.hardblank == U'\t') {
            fail(0, QStringLiteral("the hardblank cannot be a blank"));
            return false;
        }
        // Fields are split on spaces only, with runs of spaces counting as one.
        const QStringList fields = QString::fromStdU32String(head.substr(6)).split(u' ', Qt::SkipEmptyParts);
        static const char *const names[] = {"height",        "baseline",        "max length",  "old layout",
                                            "comment lines", "print direction", "full layout", "code tag count"};
        constexpr int required = 5;
        qint64 values[std::size(names)] = {};
        // Every field given, up to the eighth, must be a whole number; fields past the eighth are
        // not looked at.
        for (int i = 0; i < int(std::size(names)) && i < fields.size(); ++i) {
            bool ok = false;
            values[i] = fields[i].toLongLong(&ok);
            if (!ok) {
                fail(0, QStringLiteral("its %1 is '%2', not a whole number").arg(names[i], fields[i]));
                return false;
            }
        }
        // Tested after the numbers, so a bad field is reported before a missing one;
        // names[fields.size()] names the first absent field, "comment lines" when four are given.
        if (fields.size() < required) {
            fail(0, QStringLiteral("the header ends before its %1").arg(names[fields.size()]));
            return false;
        }
        const qint64 height = values[0];
        if (height < 1) {
            fail(0, QStringLiteral("a height of %1 rows; the least is 1").arg(height));
            return false;
        }
        // Each row of a character is a line of the file: a height the file cannot
        // hold even once is wrong, and is never allocated.
        if (height > lines.size()) {
            fail(0, QStringLiteral("a height of %1 rows, more than the file's %2 lines").arg(height).arg(lines.size()));
            return false;
        }
        font.height = int(height);
        // A baseline out of range is clamped rather than refused: -3 becomes 0, and 12 in a 10-row
        // font becomes 10.
        font.baseline = int(std::clamp<qint64>(values[1], 0, height));
        if (values[3] < -1 || values[3] > 63) {
            fail(0, QStringLiteral("an old layout of %1; it is from -1 to 63").arg(values[3]));
            return false;
        }
        font.oldLayout = int(values[3]);
        const qint64 comments = values[4];
        // The comment lines must fit after the header, which keeps lines[i] below in range.
        if (comments < 0 || comments > lines.size() - 1) {
            fail(0, QStringLiteral("%1 comment lines, and the file has %2 lines after the header")
                        .arg(comments)
                        .arg(lines.size() - 1));
            return false;
        }
        // Print direction and full layout are optional: without them rightToLeft stays false and
        // fullLayout empty.
        if (fields.size() > 5) {
            if (values[5] != 0 && values[5] != 1) {
                fail(0, QStringLiteral("a print direction of %1; it is 0 (left to right) or 1 (right to left)")
                            .arg(values[5]));
                return false;
            }
            font.rightToLeft = values[5] == 1;
        }
        if (fields.size() > 6) {
            if (values[6] < 0 || values[6] > 32767) {
                fail(0, QStringLiteral("a full layout of %1; it is from 0 to 32767").arg(values[6]));
                return false;
            }
            font.fullLayout = int(values[6]);
        }
        for (qsizetype i = 1; i <= comments; ++i)
            font.comments.append(lines[i].toString());
        // Characters begin on the line after the comments: a header with 3 comment lines puts next
        // at 4.
        next = 1 + comments;
        return true;
    }

    // The code of a tag line: decimal, octal after 0 or hexadecimal after 0x,
    // signed, then the end of the line or a blank and a comment.
    std::optional<qint64> readCodeTag()
    {
        const QStringView line = lines[next];
        qsizetype i = 0;
        while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
            ++i;
        const bool negative = i < line.size() && line[i] == u'-';
        if (negative || (i < line.size() && line[i] == u'+'))
            ++i;
        int base = 10;
        // "0x" makes it hexadecimal; a bare leading 0 makes it octal and is read as a digit
        // itself, so "0" is 0 and "017" is 15.
        if (i + 1 < line.size() && line[i] == u'0' && (line[i + 1] == u'x' || line[i + 1] == u'X')) {
            base = 16;
            i += 2;
        } else if (i < line.size() && line[i] == u'0') {
            base = 8;
        }
        const qsizetype digitsStart = i;
        qint64 value = 0;
        bool tooLarge = false;
        for (; i < line.size(); ++i) {
            const char16_t c = line[i].unicode();
            // Any other character maps to 99, above every base, and ends the digits.
            const int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                              : c >= u'a' && c <= u'f' ? c - u'a' + 10
                              : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                       : 99;
            if (digit >= base)
                break;
            value = value * base + digit;
            // The value is held at 2 to the 32nd once past it, so a long run of digits cannot
            // overflow and still falls outside the 32-bit range tested below.
            tooLarge = tooLarge || value > qint64(1) << 32;
            if (tooLarge)
                value = qint64(1) << 32;
        }
        // Messages quote at most the first 40 UTF-16 units of the line.
        const QString shown = line.first(std::min<qsizetype>(line.size(), 40)).trimmed().toString();
        // Refused when there are no digits, as in "0x" alone, or when the digits are followed by
        // anything but a blank, as in "65A" in base 10.
        if (i == digitsStart || (i < line.size() && line[i] != u' ' && line[i] != u'\t')) {
            fail(next, QStringLiteral("'%1' is not a code tag: a character code, then the end of the line or a blank")
                           .arg(shown));
            return std::nullopt;
        }
        const qint64 code = negative ? -value : value;
        if (code < std::numeric_limits<qint32>::min() || code > std::numeric_limits<qint32>::max()) {
            fail(next, QStringLiteral("the code tag '%1' is out of range: codes are from -2147483648 to 2147483647")
                           .arg(shown));
            return std::nullopt;
        }
        if (code == -1) {
            fail(next, QStringLiteral("the code tag -1 is not allowed"));
            return std::nullopt;
        }
        // The tag line is used up; the rows begin on the next line.
        ++next;
        return code;
    }

    // Reads the character of that code from the next lines: each row ends in its
    // end mark, the last sub-character but blanks, repeated as often as it is there.
    bool readCharacter(qint64 code)
    {
        FigCharacter character;
        const qsizetype first = next;
        for (int row = 0; row < font.height; ++row) {
            if (next >= lines.size()) {
                fail(next - 1, QStringLiteral("the file ends after row %1 of %2 of the character for %3")
                                   .arg(row)
                                   .arg(font.height)
                                   .arg(characterName(code)));
                return false;
            }
            // Blanks after the end marks are not part of the row.
            std::u32string subs = lines[next].toString().toStdU32String();
            // Only the blanks after the end marks are dropped; blanks within the row stay.
            while (!subs.empty() && (subs.back() == U' ' || subs.back() == U'\t'))
                subs.pop_back();
            if (subs.empty()) {
                fail(next, QStringLiteral("row %1 of the character for %2 is empty: no end mark")
                               .arg(row + 1)
                               .arg(characterName(code)));
                return false;
            }
            // The end mark is whatever the row ends with, and all its trailing repeats go: "ab@@"
            // gives "ab", "a@b@@" gives "a@b", and a row of end marks alone is 0 wide.
            const char32_t endMark = subs.back();
            while (!subs.empty() && subs.back() == endMark)
                subs.pop_back();
            // The hardblank is printed as a blank, whatever it is.
            for (char32_t &sub : subs) {
                // The hardblank is kept even when it is a control; replacedLine keeps the 1-based
                // line of the first replacement only.
                if (sub != font.hardblank && actsRatherThanShows(sub)) {
                    sub = U'\uFFFD';
                    if (character.replacedLine == 0)
                        character.replacedLine = next + 1;
                }
            }
            // Width counts code points after the end marks are gone; the first row sets it and
            // every later row must match.
            if (row == 0) {
                character.width = int(subs.size());
            } else if (int(subs.size()) != character.width) {
                fail(next, QStringLiteral("row %1 of the character for %2 is %3 wide and its first row, line %4, %5: "
                                          "an end mark missing or one too many")
                               .arg(row + 1)
                               .arg(characterName(code))
                               .arg(subs.size())
                               .arg(first + 1)
                               .arg(character.width));
                return false;
            }
            character.rows.append(std::move(subs));
            ++next;
        }
        // Negative codes are the font's own tables, for no input; the last of a code wins.
        if (code >= 0 && code <= 0x10FFFF)
            font.characters.insert(char32_t(code), std::move(character));
        return true;
    }

    QString name;
    // Owns the decoded text that every view in lines points into.
    QString whole;
    QList<QStringView> lines;
    bool utf8 = true;
    // Index of the next unread line, advanced by readHeader, readCodeTag and readCharacter in
    // turn.
    qsizetype next = 0;
    FigFont font;
    QString error;
};

// The first file of a ZIP archive, or why it cannot be had.
std::optional<QByteArray> unpacked(const QByteArray &archive, QString &why)
{
    // Null when the library is not available; every libzip call goes through this table.
    const ZipLibrary *const lib = zipLibrary();
    if (!lib) {
        why = QStringLiteral("libzip cannot be loaded");
        return std::nullopt;
    }
    zip_error_t error;
    lib->error_init(&error);
    // With 0 for freep the source reads archive's buffer without taking it, so archive must
    // outlive the source and the zip.
    zip_source_t *source = lib->source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &error);
    zip_t *zip = source ? lib->open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!zip) {
        why = QString::fromUtf8(lib->error_strerror(&error));
        // A source that could not be opened is still the caller's to free; once opened, the
        // archive owns it.
        if (source)
            lib->source_free(source);
        lib->error_fini(&error);
        return std::nullopt;
    }
    lib->error_fini(&error);
    // Discarding closes the archive without writing anything back, as fits one opened read-only.
    const std::unique_ptr<zip_t, decltype(&zip_discard)> closing(zip, lib->discard);
    zip_stat_t stat;
    if (lib->get_num_entries(zip, 0) < 1 || lib->stat_index(zip, 0, 0, &stat) != 0) {
        why = QStringLiteral("an empty archive");
        return std::nullopt;
    }
    // A stated size over the limit is refused before reading, but the size is only what the
    // archive claims, so the loop below counts the bytes too.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(largestInputFile)) {
        why = QStringLiteral("its font is %1").arg(largerThan(largestInputFile));
        return std::nullopt;
    }
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(lib->fopen_index(zip, 0, 0), lib->fclose);
    if (!file) {
        why = QString::fromUtf8(lib->strerror(zip));
        return std::nullopt;
    }
    // Unpacked a block at a time to its real end, whatever size the archive
    // gives it, and given up as soon as it is more than a font can be.
    QByteArray bytes;
    char block[65536];
    zip_int64_t got;
    while ((got = lib->fread(file.get(), block, sizeof block)) > 0) {
        // Tested before appending, so bytes never grow past largestInputFile, however much the
        // entry really unpacks to.
        if (bytes.size() + got > largestInputFile) {
            why = QStringLiteral("its font is %1").arg(largerThan(largestInputFile));
            return std::nullopt;
        }
        bytes.append(block, qsizetype(got));
    }
    // A negative read is an error; 0 is the end of the file.
    if (got < 0) {
        why = QString::fromUtf8(lib->file_strerror(file.get()));
        return std::nullopt;
    }
    return bytes;
}

} // namespace

// Falls back to the character under code 0, the font's missing character; nullptr when neither is
// there. The pointer points into characters and holds only while the hash is unchanged.
const FigCharacter *FigFont::character(char32_t code) const
{
    auto found = characters.constFind(code);
    if (found == characters.constEnd())
        found = characters.constFind(0);
    return found == characters.constEnd() ? nullptr : &*found;
}

FigFontRead parseFigFont(const QByteArray &bytes, const QString &fileName)
{
    return Parser(bytes, fileName).read();
}

FigFontRead readFigFont(const QByteArray &bytes, const QString &fileName)
{
    // "PK\x03\x04" opens a ZIP archive; any other bytes are parsed as a font, so a file that is
    // neither gets readHeader's signature error. Errors in an unpacked font still name fileName.
    if (!bytes.startsWith("PK\x03\x04"))
        return parseFigFont(bytes, fileName);
    QString why;
    const std::optional<QByteArray> font = unpacked(bytes, why);
    if (!font)
        return {std::nullopt, QStringLiteral("%1: a ZIP archive that cannot be read: %2.").arg(fileName, why)};
    return parseFigFont(*font, fileName);
}

FigFontRead readFigFontFile(const QString &path)
{
    // A file that cannot be read gives "PATH: why."
    const FileRead file = readRegularFile(path);
    if (!file.bytes)
        return {std::nullopt, QStringLiteral("%1: %2.").arg(path, file.why)};
    return readFigFont(*file.bytes, path);
}

bool hasFigFontSignature(const QByteArray &start)
{
    // Only the opening bytes are compared, so a font packed in ZIP does not match.
    return start.startsWith("flf2") || start.startsWith("tlf2");
}

} // namespace kavelo
