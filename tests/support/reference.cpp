/*
 * Computes the trim rectangle and every banner mode from one isInk read per pixel, and reads cell
 * banners back into pixels. The cell modes share one description: cellWidth and cellHeight give a
 * cell's size, patternBit gives the bit of each pixel, and cellCharacter gives the character of a
 * pattern. cells builds one pattern per cell, and pixelsOf finds each character's pattern by
 * trying every pattern in turn. inWholeCells pads an ordinary picture so that it compares directly
 * with what pixelsOf returns.
 */
#include "tests/support/reference.h"

#include <map>

namespace kavelo::reference {

namespace {

bool columnHasInk(const WorkBitmap &bitmap, int x)
{
    for (int y = 0; y < bitmap.height(); ++y)
        if (bitmap.isInk(x, y))
            return true;
    return false;
}

bool rowHasInk(const WorkBitmap &bitmap, int y)
{
    for (int x = 0; x < bitmap.width(); ++x)
        if (bitmap.isInk(x, y))
            return true;
    return false;
}

int cellWidth(CellMode mode)
{
    return mode == CellMode::HalfBlock ? 1 : 2;
}
int cellHeight(CellMode mode)
{
    switch (mode) {
    case CellMode::Sextant:
        return 3;
    case CellMode::Braille:
    case CellMode::Octant:
        return 4;
    default:
        return 2;
    }
}

// The bit of pixel (column, row) of a cell in the pattern that picks its
// character: braille dots 1, 2, 3, 7 down the left column and 4, 5, 6, 8 down
// the right, dot n bit n - 1; the other modes count row by row from the top left.
int patternBit(CellMode mode, int column, int row)
{
    if (mode != CellMode::Braille)
        return row * cellWidth(mode) + column;
    // Example: Braille column 1, row 3 is dot 8, so bit 7; in Sextant mode column 1, row 2 is bit
    // 2 * 2 + 1 = 5.
    static constexpr int dots[4][2] = {{1, 4}, {2, 5}, {3, 6}, {7, 8}};
    return dots[row][column] - 1;
}

// The pattern of a list of dots numbered from 1, row by row.
int dotPattern(const char *dots)
{
    int pattern = 0;
    for (; *dots; ++dots)
        pattern |= 1 << (*dots - '1');
    return pattern;
}

// Of a block of characters for every pattern in order, the one for pattern, where
// the patterns of older characters, given by their dots, are left out of the block.
char32_t inBlock(char32_t first, int pattern, const std::map<QByteArray, char32_t> &older)
{
    // The block lists the patterns in rising order with the older ones removed, so the index is
    // the pattern less the number of older patterns below it, whatever order the map is in.
    // Example for Sextant: pattern 22 has 0 and 21 below it, which gives first + 20.
    int skipped = 0;
    for (const auto &[dots, character] : older) {
        const int olderPattern = dotPattern(dots.constData());
        if (olderPattern == pattern)
            return character;
        skipped += olderPattern < pattern;
    }
    return first + char32_t(pattern - skipped);
}

char32_t cellCharacter(CellMode mode, int pattern)
{
    switch (mode) {
    case CellMode::HalfBlock:
        // Bit 0 is the top pixel and bit 1 the bottom one, so pattern 1 is the upper half block
        // and 3 the full block.
        return QStringLiteral(" \u2580\u2584\u2588")[pattern].unicode();
    case CellMode::Quadrant:
        return QString::fromUtf8(" ▘▝▀▖▌▞▛▗▚▐▜▄▙▟█")[pattern].unicode();
    case CellMode::Braille:
        return char32_t(0x2800 + pattern);
    case CellMode::Sextant:
        return inBlock(0x1FB00, pattern, {{"", U' '}, {"135", U'▌'}, {"246", U'▐'}, {"123456", U'█'}});
    case CellMode::Octant:
        break;
    }
    return inBlock(0x1CD00, pattern,
                   {{"", U' '},        {"1", 0x1CEA8}, {"2", 0x1CEAB},   {"12", 0x1FB82},  {"13", U'▘'},
                    {"24", U'▝'},      {"1234", U'▀'}, {"35", 0x1FBE6},  {"46", 0x1FBE7},  {"123456", 0x1FB85},
                    {"7", 0x1CEA3},    {"57", U'▖'},   {"1357", U'▌'},   {"2457", U'▞'},   {"123457", U'▛'},
                    {"8", 0x1CEA0},    {"68", U'▗'},   {"1368", U'▚'},   {"2468", U'▐'},   {"123468", U'▜'},
                    {"78", U'▂'},      {"5678", U'▄'}, {"135678", U'▙'}, {"245678", U'▟'}, {"345678", U'▆'},
                    {"12345678", U'█'}});
}

} // namespace

bool trimRect(const WorkBitmap &bitmap, TrimRect &rect)
{
    const int width = bitmap.width();
    const int height = bitmap.height();
    if (width == 0 || height == 0)
        return false;
    // Example: a 4 x 3 bitmap inked only at (1, 1) and (2, 1) gives Left 1, Top 1, Right 3, Bottom
    // 2; a blank 4 x 3 bitmap gives Left 3, Top 2, Right 1, Bottom 1.
    int x = 0;
    while (x < width && !columnHasInk(bitmap, x))
        ++x;
    rect.Left = x == width ? x - 1 : x;
    int y = 0;
    while (y < height && !rowHasInk(bitmap, y))
        ++y;
    rect.Top = y == height ? y - 1 : y;
    x = width - 1;
    while (x >= 0 && !columnHasInk(bitmap, x))
        --x;
    rect.Right = x == -1 ? x + 2 : x + 1;
    y = height - 1;
    while (y >= 0 && !rowHasInk(bitmap, y))
        --y;
    rect.Bottom = y == -1 ? y + 2 : y + 1;
    return true;
}

TrimRect area(const WorkBitmap &bitmap, bool trim)
{
    TrimRect rect;
    // The result is not checked, so for a bitmap 0 wide or 0 high rect stays as it was
    // constructed.
    if (trim)
        trimRect(bitmap, rect);
    else
        rect = {0, 0, bitmap.width(), bitmap.height()};
    return rect;
}

QString compact(const WorkBitmap &bitmap, const TrimRect &rect)
{
    QString banner;
    // Bounding y by Bottom - 1 keeps y + 1 inside the area. Each character stands for a pixel and
    // the one below it: a space for neither, a comma for the bottom only, an apostrophe for the
    // top only, a semicolon for both.
    for (qint32 y = rect.Top; y < rect.Bottom - 1; y += 2) {
        for (qint32 x = rect.Left; x < rect.Right; ++x) {
            const bool top = bitmap.isInk(x, y);
            const bool bottom = bitmap.isInk(x, y + 1);
            if (!top && !bottom)
                banner += u' ';
            else if (!top && bottom)
                banner += u',';
            else if (top && !bottom)
                banner += u'\'';
            else
                banner += u';';
        }
        banner += u"\r\n";
    }
    // Example: for the blank 4 x 3 rectangle, Bottom - Top is -1, so this row at y 0 runs from
    // Left 3 to Right 1, writes no characters, and the banner is one empty line.
    if ((rect.Bottom - rect.Top) % 2 != 0) {
        for (qint32 x = rect.Left; x < rect.Right; ++x)
            banner += bitmap.isInk(x, rect.Bottom - 1) ? u'\'' : u' ';
        banner += u"\r\n";
    }
    return banner;
}

QString ordinary(const WorkBitmap &bitmap, const TrimRect &rect, const QString &dot, const QString &space)
{
    QString banner;
    for (qint32 y = rect.Top; y < rect.Bottom; ++y) {
        // dot and space may have any length, empty included, so a line does not always hold one
        // character per pixel.
        for (qint32 x = rect.Left; x < rect.Right; ++x)
            banner += bitmap.isInk(x, y) ? dot : space;
        banner += u"\r\n";
    }
    return banner;
}

QString cells(CellMode mode, const WorkBitmap &bitmap, const TrimRect &rect)
{
    const int width = cellWidth(mode);
    const int height = cellHeight(mode);
    QString banner;
    // Stepping in qint64 lets y and x pass Bottom and Right without overflowing int.
    for (qint64 y = rect.Top; y < rect.Bottom; y += height) {
        for (qint64 x = rect.Left; x < rect.Right; x += width) {
            int pattern = 0;
            // Example: a HalfBlock area three rows high gives cells at y 0 and 2; the second
            // cell's lower pixel, on row 3, lies outside the area and stays blank without being
            // read.
            for (int row = 0; row < height; ++row)
                for (int column = 0; column < width; ++column)
                    if (x + column < rect.Right && y + row < rect.Bottom && bitmap.isInk(int(x + column), int(y + row)))
                        pattern |= 1 << patternBit(mode, column, row);
            const char32_t character = cellCharacter(mode, pattern);
            banner += QString::fromUcs4(&character, 1);
        }
        banner += u"\r\n";
    }
    return banner;
}

std::optional<QStringList> lines(const QString &banner)
{
    if (banner.isEmpty())
        return QStringList();
    if (!banner.endsWith(u"\r\n"))
        return std::nullopt;
    // A text that ends in CR LF splits with an empty last piece, which is removed next;
    // "ab\r\n\r\n" gives "ab" and one empty line.
    QStringList split = banner.split(QStringLiteral("\r\n"));
    split.removeLast();
    // A lone CR or LF inside a line makes the banner unreadable.
    for (const QString &line : split)
        if (line.contains(u'\r') || line.contains(u'\n'))
            return std::nullopt;
    return split;
}

std::optional<QStringList> pixelsOf(CellMode mode, const QString &banner)
{
    const std::optional<QStringList> read = lines(banner);
    if (!read)
        return std::nullopt;
    const int width = cellWidth(mode);
    const int height = cellHeight(mode);
    QStringList pixels;
    for (const QString &line : *read) {
        QStringList rows(height);
        for (const char32_t c : line.toUcs4()) {
            int pattern = 0;
            while (pattern < 1 << (width * height) && cellCharacter(mode, pattern) != c)
                ++pattern;
            if (pattern == 1 << (width * height))
                return std::nullopt;
            for (int row = 0; row < height; ++row)
                for (int column = 0; column < width; ++column)
                    rows[row] += pattern & 1 << patternBit(mode, column, row) ? u'#' : u'.';
        }
        pixels << rows;
    }
    return pixels;
}

std::optional<QStringList> inWholeCells(CellMode mode, const QString &ordinary)
{
    std::optional<QStringList> rows = lines(ordinary);
    if (!rows)
        return std::nullopt;
    const int width = cellWidth(mode);
    const int height = cellHeight(mode);
    const qsizetype columns = rows->isEmpty() ? 0 : rows->front().size();
    // Rounds the width up to whole cells: 5 columns in cells 2 wide become 6.
    const qsizetype widened = (columns + width - 1) / width * width;
    for (QString &row : *rows) {
        if (row.size() != columns)
            return std::nullopt;
        row += QString(widened - columns, u'.');
    }
    // Example: 5 rows in Octant mode grow to 8, and no rows stay none.
    while (rows->size() % height != 0)
        *rows << QString(widened, u'.');
    return rows;
}

} // namespace kavelo::reference
