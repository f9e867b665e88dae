#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace kavelo {

// The characters of a made FIGlet font, as --charset names them: ascii (32 to
// 126), latin1 (those and 160 to 255), kana (the letters of the hiragana and
// katakana blocks), jis-level1 (the kanji of JIS X 0208 rows 16 to 47), or
// @FILE, every character of a UTF-8 text file but its control characters. Each
// code point once, in order; none, with problem saying why, for a name that is
// no set, or a file that cannot be read or holds no character. The file must be
// a regular one (once links are followed) of at most largestInputFile bytes.
std::optional<QList<char32_t>> characterSet(const QString &name, QString &problem);

// The characters of @FILE's bytes, as characterSet takes them; path names the
// file in the problem.
std::optional<QList<char32_t>> textCharacters(const QByteArray &bytes, const QString &path, QString &problem);

} // namespace kavelo
