#pragma once

#include <QString>

#include <optional>

namespace kavelo {

// The whole number a size text stands for: leading blanks, an optional sign, then
// decimal digits within the signed 32-bit range, or at most eight hexadecimal
// digits after "$", "x" or "0x". Anything else, trailing blanks included, is not a
// number and gives nullopt.
std::optional<qint32> convertSizeText(const QString &text);

} // namespace kavelo
