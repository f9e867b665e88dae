// The FIGlet font reader and the typesetter on any bytes: a font that reads sets a
// text in every layout, by figlet's and by toilet's conventions, into banner lines
// of the font's height whose rows keep within the width. Input: the bytes of a
// font file; its first line, the header, is also the text set.

#include "figlet/figfont.h"
#include "figlet/figtypesetter.h"
#include "fuzz/fuzzcheck.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace kavelo;
    using fuzz::check;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const FigFontRead read = parseFigFont(bytes, QStringLiteral("fuzz.flf"));
    check(read.font.has_value() != read.error.startsWith(QStringLiteral("fuzz.flf: line ")),
          "either a font or an error naming the file and line");
    if (!read.font)
        return 0;
    const FigFont &font = *read.font;
    const QString text =
        QString::fromUtf8(bytes.left(std::max<qsizetype>(0, bytes.indexOf('\n')))).left(64) + QStringLiteral(" A b\tc");
    for (const FigConventions conventions : {FigConventions::Figlet, FigConventions::Toilet}) {
        for (const FigLayoutMode mode : {FigLayoutMode::FullWidth, FigLayoutMode::Fitting, FigLayoutMode::Smushing}) {
            for (const int width : {1, 2, 7, 80}) {
                FigSettings settings;
                settings.layout = fontLayout(font);
                settings.layout.mode = mode;
                settings.width = width;
                settings.conventions = conventions;
                settings.alignment = width == 7 ? FigAlignment::Centre : FigAlignment::Left;
                FigTypesetter typesetter(font, settings);
                const int room = conventions == FigConventions::Figlet ? width - 1 : width;
                for (const bool newline : {false, true}) {
                    for (const FigRows &rows : typesetter.typeset(text, newline)) {
                        check(rows.size() == font.height, "a banner line of the font's height");
                        for (const std::u32string &row : rows)
                            check(width < 2 || row.size() <= std::size_t(std::max(room, 0)), "rows within the width");
                    }
                }
            }
        }
    }
    return 0;
}
