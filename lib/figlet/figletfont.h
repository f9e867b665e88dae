#pragma once

#include "engine/bannerrequest.h"
#include "kavelo/engine.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavelo {

// FIGlet fonts made of banners: each character of a set drawn alone, untrimmed,
// as the banner of that one character, so that every character has the font's
// line height and stands on its baseline, and is as wide as its advance and any
// ink beyond it. The characters follow each other at full width, as the text's
// own banner puts them, but for kerning.

// TOIlet's format for a file ending in .tlf, FIGlet's for any other.
FigletFormat figletFormatOf(const QString &path);

struct FigletCharacter {
    char32_t code;
    QStringList rows;
};

struct FigletFont {
    int height = 0;
    // Rows from the top down to the baseline's.
    int baseline = 0;
    QStringList comments;
    // In the order of their codes.
    QList<FigletCharacter> characters;
    // Every character the mode's cells are made of: neither the hardblank nor
    // the end mark may be one of them.
    QString cellCharacters;
};

// Draws each code, of one at least, as the request's banner of it alone,
// untrimmed; the request's text and trim flag are not read. Throws what the
// engine throws.
FigletFont drawFigletFont(const BannerRequest &request, const QList<char32_t> &codes);

// What the comment lines say of a font drawn from the request's face: the face,
// the size as given (sizeText), the mode, the set of characters (charset), and
// the copyright and licence notices of the face's name table.
QStringList figletComments(const BannerRequest &request, const QString &sizeText, const QString &charset);

// The font file's text, in UTF-8: the header, the comments, the required
// characters in their places (those the font does not hold as empty ones) and
// then every other character under its code. None, with problem saying why,
// when a cell holds a line break, or the cells leave fewer than two printable
// ASCII characters for the hardblank and the end mark.
std::optional<QByteArray> figletFontText(const FigletFont &font, FigletFormat format, QString &problem);

} // namespace kavelo
