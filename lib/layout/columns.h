#pragma once

#include "kavelo/request.h"

#include <QStringList>
#include <QStringView>

namespace kavelo {

// AmbiguousWidth, the library's own: how a terminal draws the characters of
// ambiguous East Asian width (◎, ▀, ▄, █, ▌ and many more), one column, as most
// do, or two, as many set up for Japanese do.

// How many columns a terminal gives text: two for a wide or fullwidth character
// (U+3000, kanji, most emoji), none for a combining mark, a format or a control
// character, one or two for an ambiguous one as the terminal draws them, one for
// anything else.
int terminalColumns(QStringView text, AmbiguousWidth ambiguous = AmbiguousWidth::Narrow);
// The same of one character (code point).
int characterColumns(char32_t c, AmbiguousWidth ambiguous = AmbiguousWidth::Narrow);
// The columns of the widest row.
int widestRow(const QStringList &rows, AmbiguousWidth ambiguous = AmbiguousWidth::Narrow);

} // namespace kavelo
