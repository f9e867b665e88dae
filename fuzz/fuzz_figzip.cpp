// The FIGlet font reader on any bytes, packed in a ZIP archive or not: a font, or
// an error naming the file; a font's rows are as wide as its characters, and hold
// no sub-character that acts on a terminal but for the hardblank, which is shown
// as a blank. Input: the bytes of a font file or of a ZIP archive.

#include "figlet/figfont.h"
#include "fuzz/fuzzcheck.h"

#include <QString>

namespace {

bool acts(char32_t sub)
{
    return sub < 0x20 || (sub >= 0x7F && sub <= 0x9F) || (sub >= 0x202A && sub <= 0x202E)
           || (sub >= 0x2066 && sub <= 0x2069);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace kavelo;
    using fuzz::check;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const FigFontRead read = readFigFont(bytes, QStringLiteral("fuzz.flf"));
    check(read.font.has_value() != read.error.startsWith(QStringLiteral("fuzz.flf: ")),
          "either a font or an error naming the file");
    if (!read.font)
        return 0;
    for (const FigCharacter &character : read.font->characters) {
        check(character.rows.size() == read.font->height, "a row for each of the font's rows");
        bool replaced = false;
        for (const std::u32string &row : character.rows) {
            check(row.size() == std::size_t(character.width), "rows as wide as the character");
            for (const char32_t sub : row) {
                check(sub == read.font->hardblank || !acts(sub), "no sub-character that acts on a terminal");
                replaced = replaced || sub == U'\uFFFD';
            }
        }
        check(character.replacedLine == 0 || replaced, "a replaced line only where U+FFFD stands");
    }
    return 0;
}
