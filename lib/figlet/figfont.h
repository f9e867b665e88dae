#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <string>

namespace kavelo {

// FIGlet fonts (.flf) and their UTF-8 kin (.tlf): big characters drawn with small
// ones, read from the file as their designers wrote them.

// One FIGcharacter: rows of sub-characters, all as wide, its hardblanks as the
// font writes them.
// Sub-characters that would act on a terminal rather than show (controls, bidi
// overrides and isolates) are read as U+FFFD.
struct FigCharacter {
    QList<std::u32string> rows;
    int width = 0;
    // The line of the file of its first row that held such a sub-character; 0
    // for none.
    qsizetype replacedLine = 0;
};

struct FigFont {
    // As messages name the file.
    QString fileName;
    // Whether the file is a .tlf font (its signature): UTF-8 throughout.
    bool tlf = false;
    // The sub-character that stands for a blank that keeps characters apart.
    char32_t hardblank = U'$';
    int height = 1;
    int baseline = 1;
    // Old and full layout as the header gives them; the full one is optional.
    int oldLayout = 0;
    std::optional<int> fullLayout;
    bool rightToLeft = false;
    QList<QString> comments;
    // By Unicode code point; 0 is the character drawn for one the font lacks.
    QHash<char32_t, FigCharacter> characters;

    // The character for a code point, the font's missing character for one it
    // lacks, or none.
    const FigCharacter *character(char32_t code) const;
};

// A font read, or why it could not be: "FILE: line N: what is wrong".
struct FigFontRead {
    std::optional<FigFont> font;
    QString error;
};

// Reads a font from the bytes of its file, named in messages as fileName. A file
// that is not UTF-8 throughout is read as Latin-1 (FIGlet fonts from before UTF-8).
// Checks everything it reads: a malformed font is an error, and nothing is
// allocated beyond what the bytes hold.
FigFontRead parseFigFont(const QByteArray &bytes, const QString &fileName);

// Reads a font from the bytes of its file, packed in a ZIP archive or not: the
// first file in the archive is the font, unpacked up to largestInputFile bytes.
FigFontRead readFigFont(const QByteArray &bytes, const QString &fileName);

// Reads a font file, which must be a regular file (once links are followed) of
// at most largestInputFile bytes.
FigFontRead readFigFontFile(const QString &path);

// Whether the bytes open with the signature of a font file that is not packed.
bool hasFigFontSignature(const QByteArray &start);

} // namespace kavelo
