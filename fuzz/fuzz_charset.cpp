// The characters of a --charset @FILE from any bytes: either an error naming the
// file, or code points each once, in order, none of them a control character,
// every one of them in the text.

#include "figlet/charsets.h"
#include "fuzz/fuzzcheck.h"

#include <QChar>
#include <QString>

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace kavelo;
    using fuzz::check;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString problem;
    const std::optional<QList<char32_t>> codes = textCharacters(bytes, QStringLiteral("fuzz.txt"), problem);
    check(codes.has_value() == problem.isEmpty(), "either characters or a problem");
    if (!codes) {
        check(problem.startsWith(QStringLiteral("--charset: fuzz.txt: ")), "a problem naming the file");
        return 0;
    }
    check(!codes->isEmpty(), "one character at least");
    check(std::adjacent_find(codes->begin(), codes->end(), std::greater_equal<char32_t>()) == codes->end(),
          "each once, in order");
    const QList<uint> text = QString::fromUtf8(bytes).toUcs4();
    for (const char32_t code : *codes) {
        check(QChar::category(code) != QChar::Other_Control, "no control character");
        check(text.contains(uint(code)), "only characters of the text");
    }
    return 0;
}
