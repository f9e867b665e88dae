#pragma once

#include <QStringList>
#include <QStringView>

namespace kavelo {

// How many columns a terminal gives text: two for a wide or fullwidth character
// (U+3000, kanji, most emoji), none for a combining mark, a format or a control
// character, one for anything else, ambiguous widths included.
int terminalColumns(QStringView text);
// The columns of the widest row.
int widestRow(const QStringList &rows);

} // namespace kavelo
