/*
 * Builds ColouredBanner values where no drawn colour is involved. It covers cell texts from a
 * CellGrid, black ink from drawn pixels, one-pixel-per-character ink for rows of characters, and
 * cells split back out of already composed banner text. Cells and ink are made separately, then
 * paired in uncolouredBanner and characterBanner. textRows joins a banner's cell texts back into
 * lines. When an image for a non-empty area cannot be allocated, OutOfResourcesError is thrown
 * instead of returning a null image.
 */
#include "colour/colouredlines.h"

#include "colour/colourstage.h"
#include "engine/error.h"

#include <QRect>

#include <algorithm>

namespace kavelo {

namespace {

// The code units of the character that text starts with: a glyph may lie
// outside the BMP.
qsizetype characterLength(QStringView text)
{
    // Only called with non-empty text; a lone high surrogate at the end counts as one unit, so the
    // callers' loops still advance.
    return text.front().isHighSurrogate() && text.size() > 1 ? 2 : 1;
}

// Each character (code point) of a row a cell without colour.
ColouredRow characterCells(const QString &row)
{
    ColouredRow cells;
    // The loop steps by the length of the cell just pushed, so a surrogate pair becomes one cell;
    // every cell is at least one unit long, so the loop ends.
    for (qsizetype i = 0; i < row.size(); i += cells.back().text.size())
        cells.push_back({row.mid(i, characterLength(QStringView(row).mid(i)))});
    return cells;
}

// A row of dot and space strings split into them, the longer where both fit; a
// character that starts neither is a cell of its own.
ColouredRow dotSpaceCells(const QString &row, const QString &dot, const QString &space)
{
    // Trying the longer string first keeps a dot string that begins with the space string (or the
    // reverse) from being cut short; at equal length the dot is tried first.
    const bool dotLonger = dot.size() >= space.size();
    const QString &longer = dotLonger ? dot : space;
    const QString &shorter = dotLonger ? space : dot;
    ColouredRow cells;
    for (qsizetype i = 0; i < row.size(); i += cells.back().text.size()) {
        const QStringView rest = QStringView(row).mid(i);
        // Empty strings are skipped, because an empty cell would not advance i.
        if (!longer.isEmpty() && rest.startsWith(longer))
            cells.push_back({longer});
        else if (!shorter.isEmpty() && rest.startsWith(shorter))
            cells.push_back({shorter});
        else
            cells.push_back({rest.left(characterLength(rest)).toString()});
    }
    return cells;
}

} // namespace

std::vector<ColouredRow> cellTexts(const CellGrid &cells, const CellStrings &strings)
{
    // Each cell's pattern byte indexes this list of texts.
    const std::vector<QString> texts = patternTexts(*cells.mode, strings);
    std::vector<ColouredRow> rows;
    rows.reserve(std::size_t(cells.rows));
    for (qint64 r = 0; r < cells.rows; ++r) {
        ColouredRow &row = rows.emplace_back();
        row.reserve(std::size_t(cells.columns));
        for (qint64 x = 0; x < cells.columns; ++x)
            row.push_back({texts[cells.row(r)[x]]});
    }
    return rows;
}

QImage blackInk(const PixelView &pixels, const TrimRect &area)
{
    // Right and Bottom are exclusive, and an inverted area gives 0; for example Left 3 and Right
    // 10 give width 7, covering pixels 3 to 9.
    const int width = std::max(area.Right - area.Left, 0);
    const int height = std::max(area.Bottom - area.Top, 0);
    QImage ink(width, height, QImage::Format_ARGB32);
    // A zero size gives a null image legitimately, so only a null image for a non-empty area
    // counts as failed allocation.
    if (ink.isNull() && width > 0 && height > 0)
        throw OutOfResourcesError();
    for (int y = 0; y < height; ++y) {
        // Format_ARGB32 stores each pixel as one 32-bit QRgb, so a scan line can be written as an
        // array of them.
        auto *out = reinterpret_cast<QRgb *>(ink.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = pixels.isInk(area.Left + x, area.Top + y) ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0);
    }
    return ink;
}

ColouredBanner uncolouredBanner(const PixelView &pixels, const CellGrid &cells, const CellStrings &strings)
{
    return {cellTexts(cells, strings), blackInk(pixels, cells.area)};
}

QImage characterInk(const QList<std::u32string> &rows, const std::optional<ColourSource> &source)
{
    // area grows to the bounding box of the non-space characters; a default QRect is null, and a
    // union with a null rectangle gives the other one.
    QRect area;
    std::size_t width = 0;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const std::u32string &codes = rows[r];
        for (std::size_t x = 0; x < codes.size(); ++x) {
            if (codes[x] != U' ')
                area |= QRect(int(x), int(r), 1, 1);
        }
        width = std::max(width, codes.size());
    }
    // The image covers every row and the longest row, not just the area, so pixel (x, r) is
    // character x of row r, as characterBanner reads it.
    QImage ink(int(width), int(rows.size()), QImage::Format_ARGB32);
    if (ink.isNull() && width > 0 && !rows.isEmpty())
        throw OutOfResourcesError();
    // Spaces, and the places past a short row's end, stay transparent and so are not ink.
    ink.fill(Qt::transparent);
    // With no non-space character the area stays null, with its bottom above its top, and nothing
    // is drawn.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const std::u32string &codes = rows[y];
        // A row shorter than the area's right edge stops at its own end.
        for (int x = area.left(); x <= area.right() && x < int(codes.size()); ++x) {
            if (codes[std::size_t(x)] == U' ')
                continue;
            // Gradient places are measured from the area, so blank leading rows and columns do not
            // shift the colours; with an area 20 wide and a horizontal gradient, the first inked
            // column takes the start colour and the twentieth the end colour.
            ink.setPixel(x, y,
                         source ? colourAt(*source, x - area.left(), y - area.top(), area.width(), area.height())
                                : qRgba(0, 0, 0, 255));
        }
    }
    return ink;
}

ColouredBanner characterBanner(const QList<std::u32string> &rows, const std::optional<ColourSource> &source)
{
    ColouredBanner banner;
    banner.ink = characterInk(rows, source);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const std::u32string &codes = rows[r];
        const auto *pixels = reinterpret_cast<const QRgb *>(banner.ink.constScanLine(int(r)));
        ColouredRow &cells = banner.rows.emplace_back();
        cells.reserve(codes.size());
        for (std::size_t x = 0; x < codes.size(); ++x)
            cells.push_back({QString::fromUcs4(&codes[x], 1), source ? pixels[x] : 0});
    }
    return banner;
}

ColouredBanner composedCells(const QString &composed, const ModeSpec &mode, const QString &dot, const QString &space)
{
    // Every row ends in CR LF, so the split leaves an empty last piece; for an empty banner that
    // empty string is the only piece.
    QStringList rows = composed.split(QStringLiteral("\r\n"));
    rows.removeLast(); // after the last row end, or the empty banner's nothing
    ColouredBanner banner;
    for (const QString &row : rows)
        banner.rows.push_back(mode.usesDotSpace() ? dotSpaceCells(row, dot, space) : characterCells(row));
    return banner;
}

QStringList textRows(const ColouredBanner &banner)
{
    QStringList rows;
    for (const ColouredRow &cells : banner.rows) {
        QString row;
        for (const ColouredCell &cell : cells)
            row += cell.text;
        // A banner with no rows gives an empty list.
        rows << row;
    }
    return rows;
}

} // namespace kavelo
