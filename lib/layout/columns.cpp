/*
 * Counts the terminal columns that text takes, character by character. terminalColumns walks the
 * UTF-16 units, counts printable ASCII directly, joins surrogate pairs and passes each other code
 * point to characterColumns. characterColumns gives zero columns first, then two for the wide
 * table, then one or two for the ambiguous table. widestRow applies terminalColumns to each row.
 */
#include "layout/columns.h"

#include "layout/eastasianwidth.h"

#include <QtGlobal>

#include <algorithm>
#include <iterator>
#include <span>

namespace kavelo {

namespace {

// Binary search over ranges sorted by first and not overlapping: upper_bound finds the first range
// starting above c, and c is inside only if the range before it reaches c. For example, with a
// range 0x1100 to 0x115F, c = 0x1150 stops past that range, and 0x1150 <= 0x115F.
bool isIn(std::span<const eastasianwidth::CodeRange> ranges, char32_t c)
{
    const auto after =
        std::upper_bound(ranges.begin(), ranges.end(), c,
                         [](char32_t value, const eastasianwidth::CodeRange &range) { return value < range.first; });
    return after != ranges.begin() && c <= std::prev(after)->last;
}

// The format characters that show: the soft hyphen, and the signs that sit
// before or over the digits that follow them, such as the Arabic number sign.
bool formatShows(char32_t c)
{
    return c == 0x00AD || (c >= 0x0600 && c <= 0x0605) || c == 0x06DD || c == 0x070F || c == 0x0890 || c == 0x0891
           || c == 0x08E2 || c == 0x110BD || c == 0x110CD;
}

bool takesNoColumn(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    case QChar::Other_Format:
        return !formatShows(c);
    default:
        // Hangul vowels and finals join the syllable before.
        return (c >= 0x1160 && c <= 0x11FF) || (c >= 0xD7B0 && c <= 0xD7FF);
    }
}

} // namespace

int characterColumns(char32_t c, AmbiguousWidth ambiguous)
{
    // Printable ASCII is answered before any category lookup or table search.
    if (c >= 0x20 && c < 0x7F)
        return 1;
    // Zero width is tested before the tables, so a character that is both zero-width and in the
    // wide table counts 0.
    if (takesNoColumn(c))
        return 0;
    if (isIn(eastasianwidth::wide, c))
        return 2;
    return ambiguous == AmbiguousWidth::Wide && isIn(eastasianwidth::ambiguous, c) ? 2 : 1;
}

int terminalColumns(QStringView text, AmbiguousWidth ambiguous)
{
    int columns = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit >= 0x20 && unit < 0x7F) { // printable ASCII, most of any banner
            ++columns;
            continue;
        }
        char32_t c = unit;
        // A lone surrogate, or a high one at the end, is measured as a code point of its own.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(unit, text[++i].unicode());
        columns += characterColumns(c, ambiguous);
    }
    return columns;
}

// An empty list gives 0.
int widestRow(const QStringList &rows, AmbiguousWidth ambiguous)
{
    int widest = 0;
    for (const QString &row : rows)
        widest = std::max(widest, terminalColumns(row, ambiguous));
    return widest;
}

} // namespace kavelo
