/*
 * Parses size text into a 32-bit integer, or nothing. It accepts leading spaces and an optional
 * sign, then either one to eight hex digits after $, x or 0x, or decimal digits. Any other
 * character, trailing spaces included, rejects the text.
 */
#include "engine/sizetext.h"

namespace kavelo {

namespace {

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    // -1 marks a character that is not a hex digit.
    return -1;
}

} // namespace

std::optional<qint32> convertSizeText(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    const auto isX = [&](qsizetype at) { return at < n && (text[at] == u'x' || text[at] == u'X'); };
    qsizetype hexStart = -1;
    if (i < n && text[i] == u'$')
        hexStart = i + 1;
    else if (isX(i))
        hexStart = i + 1;
    else if (i < n && text[i] == u'0' && isX(i + 1))
        hexStart = i + 2;

    if (hexStart >= 0) {
        const qsizetype digits = n - hexStart;
        // "$" or "0x" with nothing after gives 0 digits, and nine or more would overflow 32 bits.
        if (digits < 1 || digits > 8)
            return std::nullopt;
        quint32 value = 0;
        for (qsizetype k = hexStart; k < n; ++k) {
            const int d = hexValue(text[k]);
            if (d < 0)
                return std::nullopt;
            value = value << 4 | quint32(d);
        }
        // Eight hex digits fill 32 bits: "$FFFFFFFF" is -1, as the bits say.
        if (negative)
            value = 0u - value;
        return static_cast<qint32>(value);
    }

    if (i == n)
        return std::nullopt;
    qint64 value = 0;
    for (qsizetype k = i; k < n; ++k) {
        const char16_t u = text[k].unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        value = value * 10 + (u - u'0');
        // Stopping just above 2^31 keeps the 64-bit sum from overflowing on long digit strings,
        // while still letting 2147483648 through for its negative.
        if (value > qint64(1) << 31)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // "-2147483648" passes as the lowest qint32, but "2147483648" is refused here.
    if (value > 0x7FFFFFFF)
        return std::nullopt;
    return static_cast<qint32>(value);
}

} // namespace kavelo
