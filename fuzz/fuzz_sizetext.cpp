// The size-text conversion against a slow reference written from the rules: leading
// blanks, an optional sign, then decimal digits in the signed 32-bit range, or one
// to eight hexadecimal digits after "$", "x", "X", "0x" or "0X", and nothing else.
// Input: the text in UTF-8.

#include "engine/sizetext.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

bool isDecimalDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(char16_t c)
{
    return isDecimalDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The ASCII digits of text from index from on, or nullopt when anything else is there.
std::optional<std::string> digitsFrom(const std::u16string &text, size_t from, bool (*isDigit)(char16_t))
{
    std::string digits;
    for (size_t i = from; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            return std::nullopt;
        digits += char(text[i]);
    }
    if (digits.empty())
        return std::nullopt;
    return digits;
}

std::optional<qint32> decimal(const std::string &digits, bool negative)
{
    // Leading zeros count for nothing; more than ten digits left is out of range.
    const std::string significant = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
    if (significant.size() > 10)
        return std::nullopt;
    const long long magnitude = significant.empty() ? 0 : std::stoll(significant);
    const long long value = negative ? -magnitude : magnitude;
    if (value < -2147483648LL || value > 2147483647LL)
        return std::nullopt;
    return qint32(value);
}

std::optional<qint32> hexadecimal(const std::string &digits, bool negative)
{
    if (digits.size() > 8)
        return std::nullopt;
    // Eight digits fill 32 bits; a minus sign negates them modulo 2^32.
    std::uint32_t bits = std::uint32_t(std::stoul(digits, nullptr, 16));
    if (negative)
        bits = ~bits + 1;
    return qint32(bits);
}

std::optional<qint32> reference(const std::u16string &text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const std::u16string rest = text.substr(i);
    for (const std::u16string prefix : {u"$", u"x", u"X", u"0x", u"0X"}) {
        if (rest.starts_with(prefix)) {
            const auto digits = digitsFrom(text, i + prefix.size(), isHexDigit);
            return digits ? hexadecimal(*digits, negative) : std::nullopt;
        }
    }
    const auto digits = digitsFrom(text, i, isDecimalDigit);
    return digits ? decimal(*digits, negative) : std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<qint32> expected = reference(text.toStdU16String());
    const std::optional<qint32> converted = kavelo::convertSizeText(text);
    if (converted != expected) {
        std::fprintf(stderr, "\"%s\": converted %s, expected %s\n", qPrintable(text),
                     converted ? qPrintable(QString::number(*converted)) : "nothing",
                     expected ? qPrintable(QString::number(*expected)) : "nothing");
        std::abort();
    }
    return 0;
}
