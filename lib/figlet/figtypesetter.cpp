#include "figlet/figtypesetter.h"

#include "layout/columns.h"

#include <algorithm>
#include <limits>

namespace kavelo {

namespace {

constexpr int ruleEqual = 1;
constexpr int ruleUnderscore = 2;
constexpr int ruleHierarchy = 4;
constexpr int ruleOppositePair = 8;
constexpr int ruleBigX = 16;
constexpr int ruleHardblank = 32;
constexpr int allRules = 63;
constexpr int fullFitting = 64;
constexpr int fullSmushing = 128;

bool isOneOf(char32_t c, std::u32string_view set)
{
    return set.find(c) != std::u32string_view::npos;
}

// The class of a sub-character in the hierarchy rule, higher winning; 0 for none.
int hierarchyClass(char32_t c)
{
    constexpr std::u32string_view classes[] = {U"|", U"/\\", U"[]", U"{}", U"()", U"<>"};
    for (int i = 0; i < int(std::size(classes)); ++i) {
        if (isOneOf(c, classes[i]))
            return i + 1;
    }
    return 0;
}

bool isBreak(char32_t c)
{
    return c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f';
}

// Whether the text holds a blank after something that is not: where it can break.
bool hasBlankAfterWord(const std::u32string &text)
{
    const auto word = text.find_first_not_of(U' ');
    return word != std::u32string::npos && text.find(U' ', word) != std::u32string::npos;
}

} // namespace

FigSettings figSettings(const FigFont &font, std::optional<FigLayoutMode> layout, std::optional<int> width,
                        std::optional<FigAlignment> alignment)
{
    FigSettings settings;
    settings.layout = fontLayout(font);
    if (layout)
        settings.layout.mode = *layout;
    settings.width = width.value_or(figletDefaultWidth);
    settings.conventions = font.tlf ? FigConventions::Toilet : FigConventions::Figlet;
    if (font.tlf)
        settings.columns = [](const std::u32string &row) { return terminalColumns(QString::fromStdU32String(row)); };
    settings.alignment = alignment.value_or(font.rightToLeft ? FigAlignment::Right : FigAlignment::Left);
    return settings;
}

FigLayout fontLayout(const FigFont &font)
{
    if (font.fullLayout) {
        const int full = *font.fullLayout;
        const FigLayoutMode mode = (full & fullSmushing)  ? FigLayoutMode::Smushing
                                   : (full & fullFitting) ? FigLayoutMode::Fitting
                                                          : FigLayoutMode::FullWidth;
        return {mode, full & allRules};
    }
    if (font.oldLayout < 0)
        return {FigLayoutMode::FullWidth, 0};
    if (font.oldLayout == 0)
        return {FigLayoutMode::Fitting, 0};
    return {FigLayoutMode::Smushing, font.oldLayout & allRules};
}

FigLine::FigLine(const FigFont &figFont, const FigLayout &figLayout) : font(figFont), layout(figLayout)
{
    clear();
}

void FigLine::clear()
{
    picture = QList<std::u32string>(font.height);
    codes.clear();
    columns = 0;
}

// Two sub-characters that meet as one; 0 when they cannot.
char32_t FigLine::merged(char32_t left, char32_t right, int nextWidth) const
{
    if (left == U' ')
        return right;
    if (right == U' ')
        return left;
    // A character one column wide or narrower never overlaps another.
    if (lastWidth < 2 || nextWidth < 2 || layout.mode != FigLayoutMode::Smushing)
        return 0;
    const char32_t hardblank = font.hardblank;
    const int rules = layout.rules;
    if (rules == 0) {
        if (left == hardblank)
            return right;
        if (right == hardblank)
            return left;
        // The character that comes later in the text is in front.
        return font.rightToLeft ? left : right;
    }
    if ((rules & ruleHardblank) && left == hardblank && right == hardblank)
        return left;
    if (left == hardblank || right == hardblank)
        return 0;
    if ((rules & ruleEqual) && left == right)
        return left;
    if (rules & ruleUnderscore) {
        constexpr std::u32string_view edges = U"|/\\[]{}()<>";
        if (left == U'_' && isOneOf(right, edges))
            return right;
        if (right == U'_' && isOneOf(left, edges))
            return left;
    }
    if (rules & ruleHierarchy) {
        const int leftClass = hierarchyClass(left);
        const int rightClass = hierarchyClass(right);
        if (leftClass && rightClass && leftClass != rightClass)
            return leftClass > rightClass ? left : right;
    }
    if (rules & ruleOppositePair) {
        const std::u32string pair{left, right};
        if (pair == U"[]" || pair == U"][" || pair == U"{}" || pair == U"}{" || pair == U"()" || pair == U")(")
            return U'|';
    }
    if (rules & ruleBigX) {
        if (left == U'/' && right == U'\\')
            return U'|';
        if (left == U'\\' && right == U'/')
            return U'Y';
        if (left == U'>' && right == U'<')
            return U'X';
    }
    return 0;
}

// How many columns the next character moves over the end of the line: in each
// row, over the blanks between them, and one more where the two sub-characters
// that then meet merge; the least of the rows. Added to an empty line, a
// character loses the blank columns it starts with.
int FigLine::overlap(const FigCharacter &next) const
{
    if (layout.mode == FigLayoutMode::FullWidth)
        return 0;
    int most = next.width;
    for (int row = 0; row < font.height; ++row) {
        // The earlier text is the line, left to right, and the character, right to left.
        const std::u32string &earlier = font.rightToLeft ? next.rows[row] : picture[row];
        const std::u32string &later = font.rightToLeft ? picture[row] : next.rows[row];
        if (font.rightToLeft)
            most = std::min(most, columns);
        const auto at = [](const std::u32string &subs, qsizetype i) {
            return i < qsizetype(subs.size()) ? subs[i] : 0;
        };
        // The last sub-character of the earlier that is not blank, or its first.
        qsizetype end = qsizetype(earlier.size());
        while (end > 0 && (at(earlier, end) == 0 || at(earlier, end) == U' '))
            --end;
        qsizetype start = 0;
        while (start < qsizetype(later.size()) && later[start] == U' ')
            ++start;
        const char32_t left = at(earlier, end);
        const char32_t right = at(later, start);
        int amount = int(start + qsizetype(earlier.size()) - 1 - end);
        if (left == 0 || left == U' ')
            ++amount;
        else if (right != 0 && merged(left, right, next.width) != 0)
            ++amount;
        most = std::min(most, amount);
    }
    return most;
}

bool FigLine::add(char32_t code, int limit)
{
    const FigCharacter *next = font.character(code);
    if (!next) {
        // A character the font lacks draws nothing and takes no column, but it
        // stands between its neighbours: they fit together, never smushed.
        lastWidth = 0;
        codes.push_back(code);
        return true;
    }
    if (next->replacedLine != 0 && !replaced.contains(code)) {
        replaced.insert(code);
        newlyReplaced.append(code);
    }
    const int amount = overlap(*next);
    if (qint64(columns) + next->width - amount > limit)
        return false;
    for (int row = 0; row < font.height; ++row) {
        std::u32string &subs = picture[row];
        const std::u32string &added = next->rows[row];
        if (font.rightToLeft) {
            std::u32string joined = added;
            for (int k = 0; k < amount; ++k) {
                char32_t &sub = joined[next->width - amount + k];
                sub = merged(sub, subs[k], next->width);
            }
            joined.append(subs, amount);
            subs = std::move(joined);
        } else {
            // Columns of the character that would fall before the line's start are lost.
            for (int k = std::max(0, amount - columns); k < amount; ++k) {
                char32_t &sub = subs[columns - amount + k];
                sub = merged(sub, added[k], next->width);
            }
            subs.append(added, amount);
        }
    }
    columns += next->width - amount;
    lastWidth = next->width;
    codes.push_back(code);
    return true;
}

FigTypesetter::FigTypesetter(const FigFont &figFont, const FigSettings &figSettings)
    : font(figFont), settings(figSettings), line(figFont, figSettings.layout)
{}

QList<FigRows> FigTypesetter::typeset(const QString &text, bool newline)
{
    // Tabs are blanks; other control characters draw nothing; a vertical tab, a
    // form feed or a carriage return breaks the line as a line feed does.
    std::u32string codes;
    for (const char32_t c : text.toStdU32String()) {
        if (c == U'\t')
            codes += U' ';
        else if (isBreak(c) || (c >= 32 && c != 127))
            codes += c;
    }
    QList<FigRows> out;
    if (settings.conventions == FigConventions::Toilet) {
        std::u32string::size_type start = 0;
        for (auto end = codes.find_first_of(U"\n\r\v\f"); end != std::u32string::npos;
             end = codes.find_first_of(U"\n\r\v\f", start)) {
            typesetToilet(codes.substr(start, end - start), out);
            start = end + 1;
        }
        typesetToilet(codes.substr(start), out);
    } else {
        typesetFiglet(codes, newline, out);
    }
    return out;
}

void FigTypesetter::typesetFiglet(const std::u32string &text, bool newline, QList<FigRows> &out)
{
    const int limit = settings.width - 1;
    const auto endLine = [&] {
        out.append(placed(line.rows()));
        line.clear();
    };
    const auto addAll = [&](const std::u32string &codes) {
        for (const char32_t c : codes)
            line.add(c, limit);
    };
    // After a break at blanks, the blanks that follow are dropped.
    bool skipping = false;
    for (const char32_t c : text) {
        if (isBreak(c)) {
            if (!skipping)
                endLine();
            skipping = false;
            continue;
        }
        if (skipping && c == U' ')
            continue;
        skipping = false;
        while (!line.add(c, limit)) {
            if (line.width() == 0) {
                // Alone wider than the width (but for characters the font lacks,
                // which draw nothing): cut to it, keeping the side text starts from.
                line.clear();
                QList<std::u32string> rows = font.character(c)->rows;
                if (font.rightToLeft && limit > 1) {
                    for (std::u32string &row : rows)
                        row.erase(0, row.size() - std::min<std::size_t>(row.size(), std::size_t(limit)));
                }
                out.append(placed(std::move(rows)));
                skipping = true;
                break;
            }
            const std::u32string added = line.text();
            if (c == U' ' || !hasBlankAfterWord(added)) {
                // At a blank, the line ends before the blanks it ends in; a word wider
                // than the width breaks where it reaches it.
                const bool trailing = c == U' ' && hasBlankAfterWord(added) && added.back() == U' ';
                if (trailing) {
                    line.clear();
                    addAll(added.substr(0, added.find_last_not_of(U' ') + 1));
                }
                endLine();
                if (c == U' ') {
                    skipping = true;
                    break;
                }
                continue;
            }
            // Back to the last blank: the words before it make the line, those
            // after it start the next.
            const auto blank = added.rfind(U' ');
            line.clear();
            addAll(added.substr(0, added.find_last_not_of(U' ', blank) + 1));
            endLine();
            addAll(added.substr(blank + 1));
        }
    }
    if (newline ? !skipping : line.width() != 0)
        endLine();
    line.clear();
}

void FigTypesetter::typesetToilet(const std::u32string &text, QList<FigRows> &out)
{
    // Whether a character fits is told from the columns it takes alone, after the
    // line's: it may then move over the line's end as the layout says. A line
    // takes one character at least.
    const auto widest = [this](const QList<std::u32string> &rows) {
        int most = 0;
        for (const std::u32string &row : rows)
            most = std::max(most, columnsOf(row));
        return most;
    };
    QList<QList<std::u32string>> lines;
    int lineColumns = 0;
    for (const char32_t c : text) {
        const FigCharacter *next = font.character(c);
        if (!next)
            continue;
        if (!line.isEmpty() && qint64(lineColumns) + widest(next->rows) > settings.width) {
            lines.append(line.rows());
            line.clear();
        }
        line.add(c, std::numeric_limits<int>::max());
        lineColumns = widest(line.rows());
    }
    if (!line.isEmpty())
        lines.append(line.rows());
    line.clear();
    // The lines of one text share their width, that of the widest.
    int shared = 0;
    for (const QList<std::u32string> &rows : lines)
        shared = std::max(shared, widest(rows));
    for (QList<std::u32string> &rows : lines) {
        for (std::u32string &row : rows)
            row.append(std::max(0, shared - columnsOf(row)), U' ');
        out.append(placed(std::move(rows)));
    }
}

// Hardblanks count as the blanks they are shown as, whatever the font writes them with.
int FigTypesetter::columnsOf(const std::u32string &row) const
{
    if (!settings.columns)
        return int(row.size());
    std::u32string shown = row;
    std::replace(shown.begin(), shown.end(), font.hardblank, U' ');
    return settings.columns(shown);
}

FigRows FigTypesetter::placed(QList<std::u32string> rows) const
{
    for (std::u32string &row : rows)
        place(row);
    return rows;
}

// A row as it is printed: hardblanks as blanks, cut to the width and moved along
// it as aligned. figlet keeps the last column of its width free, toilet does not.
void FigTypesetter::place(std::u32string &row) const
{
    const int room = settings.conventions == FigConventions::Figlet ? settings.width - 1 : settings.width;
    if (settings.width > 1 && columnsOf(row) > room) {
        std::size_t kept = 0;
        for (int taken = 0; kept < row.size(); ++kept) {
            taken += columnsOf(row.substr(kept, 1));
            if (taken > room)
                break;
        }
        row.resize(kept);
    }
    const int length = columnsOf(row);
    int shift = 0;
    if (settings.width > 1 && settings.alignment == FigAlignment::Centre)
        shift = std::max(0, (settings.width - length) / 2);
    else if (settings.width > 1 && settings.alignment == FigAlignment::Right)
        shift = std::max(0, room - length);
    std::replace(row.begin(), row.end(), font.hardblank, U' ');
    row.insert(0, std::size_t(shift), U' ');
}

} // namespace kavelo
