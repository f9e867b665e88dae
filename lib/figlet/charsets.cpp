#include "figlet/charsets.h"

#include "figlet/regularfile.h"

#include <QChar>
#include <QStringDecoder>

#include <algorithm>

namespace kavelo {

namespace {

QList<char32_t> codeRange(char32_t first, char32_t last)
{
    QList<char32_t> codes;
    for (char32_t code = first; code <= last; ++code)
        codes << code;
    return codes;
}

QList<char32_t> kanaLetters()
{
    QList<char32_t> codes;
    // The hiragana block, then the katakana block: their letters and length
    // and iteration marks, not the voicing marks nor the middle dot.
    for (char32_t code = 0x3040; code <= 0x30FF; ++code) {
        if (QChar::isLetter(code))
            codes << code;
    }
    return codes;
}

// Level 1 is rows 16 to 47 of JIS X 0208, 94 cells a row but for the last,
// which ends early; EUC-JP sets 0xA0 on the row and cell numbers, and the
// decoder tells a cell without a kanji from one with.
QList<char32_t> jisLevel1()
{
    QList<char32_t> codes;
    for (int row = 16; row <= 47; ++row) {
        for (int cell = 1; cell <= 94; ++cell) {
            QStringDecoder decoder("EUC-JP");
            const char bytes[] = {char(0xA0 + row), char(0xA0 + cell)};
            const QString decoded = decoder(QByteArrayView(bytes, 2));
            if (!decoder.hasError() && decoded.size() == 1)
                codes << decoded.front().unicode();
        }
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

std::optional<QList<char32_t>> fileCharacters(const QString &path, QString &problem)
{
    const FileRead file = readRegularFile(path);
    if (!file.bytes) {
        problem = QStringLiteral("--charset: %1: cannot read it: %2.").arg(path, file.why);
        return std::nullopt;
    }
    return textCharacters(*file.bytes, path, problem);
}

} // namespace

std::optional<QList<char32_t>> textCharacters(const QByteArray &bytes, const QString &path, QString &problem)
{
    // Stateless, so that a sequence cut short at the end is an error too.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError()) {
        problem = QStringLiteral("--charset: %1: not UTF-8 text.").arg(path);
        return std::nullopt;
    }
    QList<char32_t> codes;
    for (char32_t code : text.toUcs4()) {
        if (QChar::category(code) != QChar::Other_Control)
            codes << code;
    }
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    if (codes.isEmpty()) {
        problem = QStringLiteral("--charset: %1: holds no character to draw.").arg(path);
        return std::nullopt;
    }
    return codes;
}

std::optional<QList<char32_t>> characterSet(const QString &name, QString &problem)
{
    if (name.startsWith(QLatin1Char('@')))
        return fileCharacters(name.mid(1), problem);
    if (name == QLatin1String("ascii"))
        return codeRange(32, 126);
    if (name == QLatin1String("latin1"))
        return codeRange(32, 126) + codeRange(160, 255);
    if (name == QLatin1String("kana"))
        return kanaLetters();
    if (name == QLatin1String("jis-level1"))
        return jisLevel1();
    problem = QStringLiteral("--charset: '%1' is not a character set; use ascii, latin1, kana, jis-level1 or "
                             "@FILE.")
                  .arg(name);
    return std::nullopt;
}

} // namespace kavelo
