#include "compose/composer.h"

#include "compose/pixelloop.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kavelo {

namespace {

// The area's bounds widened to 64 bits, so that the signed comparisons and the
// line arithmetic hold for any rectangle.
struct Area {
    explicit Area(const TrimRect &rect) : left(rect.Left), top(rect.Top), right(rect.Right), bottom(rect.Bottom) {}
    qint64 columns() const { return std::max<qint64>(right - left, 0); }

    qint64 left;
    qint64 top;
    qint64 right;
    qint64 bottom;
};

// The cells are bytes, which may alias anything: restrict tells the compiler
// that they do not alias the pixels, so that the loops run many cells at once.
KAVELO_PIXEL_LOOP
void ordinaryLine(const QRgb *__restrict row, qint64 columns, quint8 *__restrict out)
{
    for (qint64 x = 0; x < columns; ++x)
        out[x] = quint8(isInkColour(row[x]));
}

// A mode with glyphs, from the table, as constants the compiler can work with.
template <std::size_t index>
struct Cells {
    static constexpr const ModeSpec &entry = bannerModes[index];
    static constexpr int width = entry.cellWidth;
    static constexpr int height = entry.cellHeight;
    static_assert(entry.glyphs.size() == std::size_t(1) << (width * height));

    static constexpr int bit(int row, int column) { return entry.bits[std::size_t(row * width + column)]; }
};

template <class C>
[[gnu::always_inline]] inline quint32 cellPattern(const QRgb *const *rows, qint64 x, int pixelColumns)
{
    quint32 pattern = 0;
    for (int r = 0; r < C::height; ++r)
        for (int c = 0; c < pixelColumns; ++c)
            pattern |= quint32(isInkColour(rows[r][x + c])) << C::bit(r, c);
    return pattern;
}

// One line of cells over rows[0] to rows[height - 1], columns pixels wide. The
// patterns are worked out a block at a time as wide as the pixels, then narrowed
// to bytes in one go: narrowing each pixel's ink first costs more.
template <class C>
KAVELO_PIXEL_LOOP_TEMPLATE void cellLine(const QRgb *const *rowsGiven, qint64 columns, quint8 *__restrict out)
{
    // The rows' own copy, which no cell written can reach.
    const QRgb *rows[C::height];
    for (int r = 0; r < C::height; ++r)
        rows[r] = rowsGiven[r];
    constexpr qint64 block = 32;
    quint32 patterns[block];
    const qint64 whole = columns / C::width;
    qint64 i = 0;
    for (; i + block <= whole; i += block) {
        for (qint64 j = 0; j < block; ++j)
            patterns[j] = cellPattern<C>(rows, (i + j) * C::width, C::width);
        for (qint64 j = 0; j < block; ++j)
            out[i + j] = quint8(patterns[j]);
    }
    for (; i < whole; ++i)
        out[i] = quint8(cellPattern<C>(rows, i * C::width, C::width));
    const int rest = int(columns % C::width);
    if (rest != 0)
        out[whole] = quint8(cellPattern<C>(rows, whole * C::width, rest));
}

// The walk of the modes with glyphs. An area without rows or columns (one not
// high or not wide, or the inverted rectangle of a drawing without ink) has no
// cell in it; each of its rows still makes a row when it is 0 wide.
template <class C>
CellGrid composeCells(const PixelView &pixels, const TrimRect &rect)
{
    const Area area(rect);
    const qint64 columns = area.columns();
    const qint64 height = area.bottom - area.top;
    const bool signedLeftover = C::entry.signedLeftover && height < 0 && height % 2 != 0;
    CellGrid grid;
    grid.mode = &C::entry;
    grid.area = rect;
    grid.rows = signedLeftover ? 1 : (std::max<qint64>(height, 0) + C::height - 1) / C::height;
    grid.columns = (columns + C::width - 1) / C::width;
    grid.patterns = QByteArray(grid.rows * grid.columns, Qt::Uninitialized);
    // Rows below the area in its last row of cells read as blank.
    std::vector<QRgb> blank;
    if (columns > 0 && (signedLeftover || height % C::height != 0))
        blank.assign(std::size_t(columns), 0xFFFFFFFFu);
    // Rows are only read where there are columns: pixels 0 wide have no rows.
    const auto row = [&](qint64 y, qint64 end) -> const QRgb * {
        return columns == 0 ? nullptr : y < end ? pixels[y] + area.left : blank.data();
    };
    quint8 *out = grid.row(0);
    const auto line = [&](qint64 top, qint64 end) {
        const QRgb *rows[C::height];
        for (int r = 0; r < C::height; ++r)
            rows[r] = row(top + r, end);
        cellLine<C>(rows, columns, out);
        out += grid.columns;
    };
    for (qint64 y = area.top; y < area.bottom; y += C::height)
        line(y, area.bottom);
    // A leftover line alone, below an area that ends above where it starts.
    if (signedLeftover)
        line(area.bottom - 1, area.bottom);
    return grid;
}

CellGrid composeOrdinary(const PixelView &pixels, const TrimRect &rect)
{
    const Area area(rect);
    CellGrid grid;
    grid.mode = &bannerModes[OrdinaryMode];
    grid.area = rect;
    grid.columns = area.columns();
    grid.rows = std::max<qint64>(area.bottom - area.top, 0);
    grid.patterns = QByteArray(grid.rows * grid.columns, Qt::Uninitialized);
    if (grid.columns > 0) {
        for (qint64 y = 0; y < grid.rows; ++y)
            ordinaryLine(pixels[area.top + y] + area.left, grid.columns, grid.row(y));
    }
    return grid;
}

using Composer = CellGrid (*)(const PixelView &, const TrimRect &);

template <std::size_t index>
constexpr Composer cellComposer()
{
    if constexpr (bannerModes[index].usesDotSpace())
        return &composeOrdinary;
    else
        return &composeCells<Cells<index>>;
}

template <std::size_t... index>
constexpr std::array<Composer, sizeof...(index)> cellComposers(std::index_sequence<index...>)
{
    return {cellComposer<index>()...};
}

// The composer of each mode, by its place in the table.
constexpr auto composers = cellComposers(std::make_index_sequence<std::size(bannerModes)>());

} // namespace

TrimRect bannerArea(const PixelView &pixels, bool trim)
{
    TrimRect area;
    if (trim)
        GetTrimRect(pixels, area); // false when there are no pixels: the zeros stay, no lines
    else
        area = {0, 0, pixels.width, pixels.height};
    return area;
}

CellGrid compose(const PixelView &pixels, const TrimRect &area, const ModeSpec &mode)
{
    return composers[std::size_t(mode.mode)](pixels, area);
}

} // namespace kavelo
