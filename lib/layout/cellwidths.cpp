/*
 * Works out the strings a banner cell is drawn with and how many terminal columns they take.
 * givenCells takes the strings as given and reports the widest. linedUpCells pads them, or repeats
 * the blank, so that every cell has one width, and gives none when a mode cannot do so.
 * modesLiningUp tries each mode with one-column test strings. patternTexts orders a mode's texts
 * by pattern index, and CellColumns uses that order to measure a grid's widest row.
 */
#include "layout/cellwidths.h"

#include <algorithm>

namespace kavelo {

namespace {

QString glyphText(char32_t glyph)
{
    return QString::fromUcs4(&glyph, 1);
}

QString blankGlyph(const ModeSpec &mode)
{
    return glyphText(mode.blank());
}

// The columns of one glyph, counted without making a string of it: a mode has
// up to 256, and the help counts them all for every mode.
int glyphColumns(char32_t glyph, AmbiguousWidth ambiguous = AmbiguousWidth::Narrow)
{
    // Code points above U+FFFF are measured as a surrogate pair, and all others as a single UTF-16
    // unit.
    if (!QChar::requiresSurrogates(glyph)) {
        const char16_t unit = char16_t(glyph);
        return terminalColumns(QStringView(&unit, 1), ambiguous);
    }
    const char16_t pair[] = {QChar::highSurrogate(glyph), QChar::lowSurrogate(glyph)};
    return terminalColumns(QStringView(pair, 2), ambiguous);
}

} // namespace

CellStrings givenCells(const ModeSpec &mode, const QString &dot, const QString &space)
{
    if (mode.usesDotSpace())
        return {dot, space, space, std::max(terminalColumns(dot), terminalColumns(space))};
    int widest = 0;
    // Glyph modes report the widest of all their glyphs, the first included, counted narrow.
    for (const char32_t glyph : mode.glyphs)
        widest = std::max(widest, glyphColumns(glyph));
    return {dot, space, blankGlyph(mode), widest};
}

std::optional<CellStrings> linedUpCells(const ModeSpec &mode, AmbiguousWidth ambiguous, const QString &dot,
                                        const QString &space)
{
    if (mode.usesDotSpace()) {
        const int dotColumns = terminalColumns(dot, ambiguous);
        const int spaceColumns = terminalColumns(space, ambiguous);
        const int wider = std::max(dotColumns, spaceColumns);
        // Both strings are padded with spaces to the wider width: dot "##" and space "." give
        // "##", ". " and ". ", with a width of 2.
        const QString paddedSpace = space + QString(wider - spaceColumns, u' ');
        return CellStrings{dot + QString(wider - dotColumns, u' '), paddedSpace, paddedSpace, wider};
    }
    std::optional<int> inkColumns;
    // Every glyph after the first must take the same number of columns; a single one that differs
    // gives none.
    for (const char32_t glyph : mode.glyphs.subspan(1)) {
        const int columns = glyphColumns(glyph, ambiguous);
        if (inkColumns && columns != *inkColumns)
            return std::nullopt;
        inkColumns = columns;
    }
    const int blankColumns = glyphColumns(mode.blank(), ambiguous);
    // None when there is no ink glyph, when the blank takes no columns, or when the ink width is
    // not a multiple of the blank's. Ink of 2 with a blank of 1 repeats the blank twice, while ink
    // of 3 with a blank of 2 gives none.
    if (!inkColumns || blankColumns == 0 || *inkColumns % blankColumns != 0)
        return std::nullopt;
    return CellStrings{dot, space, blankGlyph(mode).repeated(*inkColumns / blankColumns), *inkColumns};
}

QStringList modesLiningUp(AmbiguousWidth ambiguous)
{
    QStringList names;
    for (const ModeSpec &mode : bannerModes) {
        // Ordinary mode lines up whatever its strings.
        if (linedUpCells(mode, ambiguous, QStringLiteral("#"), QStringLiteral(".")))
            names << QString(mode.name);
    }
    return names;
}

std::vector<QString> patternTexts(const ModeSpec &mode, const CellStrings &cells)
{
    if (mode.usesDotSpace())
        return {cells.space, cells.dot};
    std::vector<QString> texts{cells.blank};
    for (const char32_t glyph : mode.glyphs.subspan(1))
        texts.push_back(glyphText(glyph));
    return texts;
}

CellColumns::CellColumns(const ModeSpec &mode, const CellStrings &cells, AmbiguousWidth ambiguous)
{
    // One width per pattern index, measured at the ambiguous width asked for.
    for (const QString &text : patternTexts(mode, cells))
        columns.push_back(terminalColumns(text, ambiguous));
    even = std::all_of(columns.begin(), columns.end(), [&](int each) { return each == columns.front(); });
}

int CellColumns::of(const CellGrid &grid) const
{
    if (even)
        return grid.rows > 0 ? int(grid.columns) * columns.front() : 0;
    int widest = 0;
    for (qint64 r = 0; r < grid.rows; ++r) {
        int row = 0;
        // Otherwise each row adds up the widths of its cells' pattern indexes, and the widest row
        // wins.
        for (qint64 x = 0; x < grid.columns; ++x)
            row += columns[grid.row(r)[x]];
        widest = std::max(widest, row);
    }
    return widest;
}

} // namespace kavelo
