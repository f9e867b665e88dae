#include "compose/composer.h"

#include "compose/pixelloop.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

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

QChar *endLine(QChar *out)
{
    *out++ = u'\r';
    *out++ = u'\n';
    return out;
}

KAVELO_PIXEL_LOOP
QChar *ordinaryLine(const QRgb *row, qint64 columns, const QString &dot, const QString &space, QChar *out)
{
    if (dot.size() == 1 && space.size() == 1) {
        const char16_t dotChar = dot.front().unicode();
        const char16_t spaceChar = space.front().unicode();
        char16_t *chars = reinterpret_cast<char16_t *>(out);
        for (qint64 x = 0; x < columns; ++x)
            chars[x] = isInkColour(row[x]) ? dotChar : spaceChar;
        return out + columns;
    }
    for (qint64 x = 0; x < columns; ++x) {
        const QString &piece = isInkColour(row[x]) ? dot : space;
        out = std::copy_n(piece.constData(), piece.size(), out);
    }
    return out;
}

// Ink pixels in a row: the dot strings an ordinary line holds.
KAVELO_PIXEL_LOOP
qint64 inkInRow(const QRgb *row, qint64 columns)
{
    qint64 ink = 0;
    for (qint64 x = 0; x < columns; ++x)
        ink += isInkColour(row[x]);
    return ink;
}

// A mode with glyphs, from the table, as constants the compiler can work with.
template <std::size_t index>
struct Cells {
    static constexpr const ModeSpec &entry = bannerModes[index];
    static constexpr int width = entry.cellWidth;
    static constexpr int height = entry.cellHeight;
    static constexpr std::size_t count = entry.glyphs.size();
    static_assert(count == std::size_t(1) << (width * height));

    // How patterns become characters: by adding the pattern to the blank cell's
    // character, by choosing among four (cellGlyph), by byte shuffles of a table
    // of up to sixteen, or else by looking the pattern up. The first two the compiler
    // does for many cells at once; a table lookup in the cell loop would cost a
    // gather per few cells, so the shuffles run as a second pass over the line.
    static constexpr bool additive = [] {
        for (std::size_t pattern = 0; pattern < count; ++pattern) {
            if (entry.glyphs[pattern] != entry.glyphs[0] + pattern)
                return false;
        }
        return true;
    }();
    static constexpr bool chosen = !additive && count == 4;
    static constexpr bool shuffled = !additive && !chosen && count <= 16;
    // Whether every character is one UTF-16 unit; a mode with characters beyond
    // the BMP writes its patterns first and then their characters (wideGlyphs).
    static constexpr bool units = [] {
        for (std::size_t pattern = 0; pattern < count; ++pattern) {
            if (QChar::requiresSurrogates(entry.glyphs[pattern]))
                return false;
        }
        return true;
    }();

    static constexpr int bit(int row, int column) { return entry.bits[std::size_t(row * width + column)]; }

    struct Pixel {
        int row;
        int column;
    };
    // The pixel of the cell that sets a bit of the pattern.
    static constexpr Pixel pixelOf(int bit)
    {
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                if (Cells::bit(row, column) == bit)
                    return {row, column};
        return {0, 0};
    }

    [[gnu::always_inline]] static char16_t glyph(quint32 pattern)
    {
        constexpr const char32_t *glyphs = entry.glyphs.data();
        if constexpr (additive)
            return char16_t(glyphs[0] + pattern);
        else if constexpr (shuffled || !units)
            return char16_t(pattern); // made characters in the second pass
        else
            return char16_t(glyphs[pattern]);
    }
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

// The character of the cell at column x. Of four characters one is chosen as a
// sum over the two pixels' ink, with masks rather than branches or a lookup:
// each pixel adds its step, both add the rest.
template <class C>
[[gnu::always_inline]] inline char16_t cellGlyph(const QRgb *const *rows, qint64 x, int pixelColumns)
{
    if constexpr (C::chosen) {
        constexpr const char32_t *glyphs = C::entry.glyphs.data();
        constexpr quint32 firstStep = quint16(glyphs[1] - glyphs[0]);
        constexpr quint32 secondStep = quint16(glyphs[2] - glyphs[0]);
        constexpr quint32 bothStep = quint16(glyphs[3] - glyphs[2] - glyphs[1] + glyphs[0]);
        constexpr typename C::Pixel first = C::pixelOf(0);
        constexpr typename C::Pixel second = C::pixelOf(1);
        const auto ink = [&](typename C::Pixel pixel) -> quint32 { // all ones for ink
            return pixel.column < pixelColumns ? 0u - quint32(isInkColour(rows[pixel.row][x + pixel.column])) : 0u;
        };
        const quint32 a = ink(first);
        const quint32 b = ink(second);
        return char16_t(glyphs[0] + (a & firstStep) + (b & secondStep) + (a & b & bothStep));
    } else {
        return C::glyph(cellPattern<C>(rows, x, pixelColumns));
    }
}

// One line of cells over rows[0] to rows[height - 1], columns pixels wide.
template <class C>
KAVELO_PIXEL_LOOP_TEMPLATE QChar *cellLine(const QRgb *const *rows, qint64 columns, QChar *out)
{
    char16_t *chars = reinterpret_cast<char16_t *>(out);
    const qint64 whole = columns / C::width;
    for (qint64 i = 0; i < whole; ++i)
        chars[i] = cellGlyph<C>(rows, i * C::width, C::width);
    const int rest = int(columns % C::width);
    if (rest == 0)
        return out + whole;
    chars[whole] = cellGlyph<C>(rows, whole * C::width, rest);
    return out + whole + 1;
}

// A character as UTF-16: one unit and a 0, or a surrogate pair; and how many
// units it takes.
struct GlyphUnits {
    std::array<char16_t, 2> units{};
    quint32 length = 1;
};

template <class C>
constexpr std::array<GlyphUnits, C::count> glyphUnits()
{
    std::array<GlyphUnits, C::count> table{};
    for (std::size_t pattern = 0; pattern < C::count; ++pattern) {
        const char32_t glyph = C::entry.glyphs[pattern];
        if (glyph > 0xFFFF)
            table[pattern] = {
                {char16_t(0xD800 + ((glyph - 0x10000) >> 10)), char16_t(0xDC00 + ((glyph - 0x10000) & 0x3FF))}, 2};
        else
            table[pattern] = {{char16_t(glyph), 0}, 1};
    }
    return table;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// For each way four cells can take one unit or two (bit k set: cell k takes
// one), the byte shuffle that closes up their units, two a cell, with no gaps.
constexpr std::array<std::array<quint8, 16>, 16> closingShuffles = [] {
    std::array<std::array<quint8, 16>, 16> shuffles{};
    for (std::size_t single = 0; single < 16; ++single) {
        std::size_t at = 0;
        for (quint8 cell = 0; cell < 4; ++cell) {
            shuffles[single][at++] = quint8(4 * cell);
            shuffles[single][at++] = quint8(4 * cell + 1);
            if (!(single >> cell & 1)) {
                shuffles[single][at++] = quint8(4 * cell + 2);
                shuffles[single][at++] = quint8(4 * cell + 3);
            }
        }
        while (at < 16)
            shuffles[single][at++] = 0x80;
    }
    return shuffles;
}();

// Patterns to characters four cells at a time; returns the cells done. Each
// step stores eight units and keeps those the four cells take.
__attribute__((target("ssse3,popcnt"))) qint64 closeUpGlyphs(const GlyphUnits *table, const char16_t *patterns,
                                                             qint64 count, char16_t *&chars)
{
    qint64 i = 0;
    for (; i + 4 <= count; i += 4) {
        const GlyphUnits &a = table[patterns[i]];
        const GlyphUnits &b = table[patterns[i + 1]];
        const GlyphUnits &c = table[patterns[i + 2]];
        const GlyphUnits &d = table[patterns[i + 3]];
        const auto pair = [](const GlyphUnits &glyph) { return int(glyph.units[0] | quint32(glyph.units[1]) << 16); };
        const __m128i units = _mm_set_epi32(pair(d), pair(c), pair(b), pair(a));
        const int single =
            (2 - int(a.length)) | (2 - int(b.length)) << 1 | (2 - int(c.length)) << 2 | (2 - int(d.length)) << 3;
        const __m128i shuffle =
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(closingShuffles[std::size_t(single)].data()));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(chars), _mm_shuffle_epi8(units, shuffle));
        chars += 8 - __builtin_popcount(unsigned(single));
    }
    return i;
}

const bool canCloseUp = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0 && __builtin_cpu_supports("popcnt") != 0;
}();
#else
qint64 closeUpGlyphs(const GlyphUnits *, const char16_t *, qint64, char16_t *&)
{
    return 0;
}

constexpr bool canCloseUp = false;
#endif

// A line's patterns to characters of a mode with some beyond the BMP, written
// from out, which has room for two units a cell: both units always go, and the
// next cell starts after the ones the character takes, so no cell branches.
template <class C>
QChar *wideGlyphs(const char16_t *patterns, qint64 count, QChar *out)
{
    static constexpr std::array<GlyphUnits, C::count> table = glyphUnits<C>();
    char16_t *chars = reinterpret_cast<char16_t *>(out);
    for (qint64 i = canCloseUp ? closeUpGlyphs(table.data(), patterns, count, chars) : 0; i < count; ++i) {
        const GlyphUnits &glyph = table[patterns[i]];
        std::memcpy(chars, glyph.units.data(), sizeof glyph.units);
        chars += glyph.length;
    }
    return reinterpret_cast<QChar *>(chars);
}

template <std::size_t count>
constexpr std::array<quint8, 16> glyphBytes(std::span<const char32_t, count> glyphs, int shift)
{
    std::array<quint8, 16> bytes{};
    for (std::size_t pattern = 0; pattern < count; ++pattern)
        bytes[pattern] = quint8(glyphs[pattern] >> shift);
    return bytes;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Patterns to characters in place; returns the cells done, a multiple of 16.
__attribute__((target("ssse3"))) qint64 shuffleGlyphs(const std::array<quint8, 16> &lowBytes,
                                                      const std::array<quint8, 16> &highBytes, char16_t *cells,
                                                      qint64 count)
{
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(lowBytes.data()));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(highBytes.data()));
    qint64 i = 0;
    for (; i + 16 <= count; i += 16) {
        __m128i *at = reinterpret_cast<__m128i *>(cells + i);
        const __m128i pattern = _mm_packus_epi16(_mm_loadu_si128(at), _mm_loadu_si128(at + 1));
        const __m128i lows = _mm_shuffle_epi8(low, pattern);
        const __m128i highs = _mm_shuffle_epi8(high, pattern);
        _mm_storeu_si128(at, _mm_unpacklo_epi8(lows, highs));
        _mm_storeu_si128(at + 1, _mm_unpackhi_epi8(lows, highs));
    }
    return i;
}

const bool canShuffleBytes = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
}();
#else
qint64 shuffleGlyphs(const std::array<quint8, 16> &, const std::array<quint8, 16> &, char16_t *, qint64)
{
    return 0;
}

constexpr bool canShuffleBytes = false;
#endif

// A line's patterns to characters, in place.
template <class C>
void shuffleLine(char16_t *cells, qint64 count)
{
    static constexpr std::span<const char32_t, C::count> glyphs{C::entry.glyphs.data(), C::count};
    static constexpr std::array<quint8, 16> low = glyphBytes(glyphs, 0);
    static constexpr std::array<quint8, 16> high = glyphBytes(glyphs, 8);
    for (qint64 i = canShuffleBytes ? shuffleGlyphs(low, high, cells, count) : 0; i < count; ++i)
        cells[i] = char16_t(glyphs[cells[i]]);
}

// The walk of the modes with glyphs. An area without rows or columns (one not
// high or not wide, or the inverted rectangle of a drawing without ink) has no
// cell in it; each of its rows still ends a line when it is 0 wide.
template <class C>
QString composeCells(const PixelView &pixels, const TrimRect &rect)
{
    const Area area(rect);
    const qint64 columns = area.columns();
    const qint64 height = area.bottom - area.top;
    const bool signedLeftover = C::entry.signedLeftover && height < 0 && height % 2 != 0;
    const qint64 lines = signedLeftover ? 1 : (std::max<qint64>(height, 0) + C::height - 1) / C::height;
    const qint64 cells = (columns + C::width - 1) / C::width;
    // Rows below the area in its last line of cells read as blank.
    std::vector<QRgb> blank;
    if (columns > 0 && (signedLeftover || height % C::height != 0))
        blank.assign(std::size_t(columns), 0xFFFFFFFFu);
    // Rows are only read where there are columns: pixels 0 wide have no rows.
    const auto row = [&](qint64 y, qint64 end) -> const QRgb * {
        return columns == 0 ? nullptr : y < end ? pixels[y] + area.left : blank.data();
    };

    // A cell beyond the BMP takes two units; such a banner is cut to its length.
    constexpr qint64 cellUnits = C::units ? 1 : 2;
    QString banner;
    banner.resize(lines * (cells * cellUnits + 2));
    QChar *const start = banner.data();
    QChar *out = start;
    // The patterns of a line whose characters are written in a second pass.
    std::vector<QChar> patterns(C::units ? 0 : std::size_t(cells));
    const auto line = [&](qint64 top, qint64 end) {
        const QRgb *rows[C::height];
        for (int r = 0; r < C::height; ++r)
            rows[r] = row(top + r, end);
        if constexpr (C::units) {
            QChar *const cellsEnd = cellLine<C>(rows, columns, out);
            if constexpr (C::shuffled)
                shuffleLine<C>(reinterpret_cast<char16_t *>(out), cellsEnd - out);
            out = endLine(cellsEnd);
        } else {
            cellLine<C>(rows, columns, patterns.data());
            out = endLine(wideGlyphs<C>(reinterpret_cast<const char16_t *>(patterns.data()), cells, out));
        }
    };
    for (qint64 y = area.top; y < area.bottom; y += C::height)
        line(y, area.bottom);
    // A leftover line alone, below an area that ends above where it starts.
    if (signedLeftover)
        line(area.bottom - 1, area.bottom);
    banner.truncate(out - start);
    return banner;
}

QString composeOrdinary(const PixelView &pixels, const Area &area, const QString &dot, const QString &space)
{
    const qint64 columns = area.columns();
    const qint64 lines = std::max<qint64>(area.bottom - area.top, 0);
    const auto row = [&](qint64 y) { return columns > 0 ? pixels[y] + area.left : nullptr; };

    // Exactly the banner's size: strings of one length need no look at the
    // pixels, others the ink counted first.
    qint64 length = lines * (columns * space.size() + 2);
    if (dot.size() != space.size()) {
        for (qint64 y = area.top; y < area.bottom; ++y)
            length += inkInRow(row(y), columns) * (dot.size() - space.size());
    }
    QString banner(length, Qt::Uninitialized);
    QChar *out = banner.data();
    for (qint64 y = area.top; y < area.bottom; ++y)
        out = endLine(ordinaryLine(row(y), columns, dot, space, out));
    return banner;
}

using Composer = QString (*)(const PixelView &, const TrimRect &);

template <std::size_t index>
constexpr Composer cellComposer()
{
    if constexpr (bannerModes[index].usesDotSpace())
        return nullptr;
    else
        return &composeCells<Cells<index>>;
}

template <std::size_t... index>
constexpr std::array<Composer, sizeof...(index)> cellComposers(std::index_sequence<index...>)
{
    return {cellComposer<index>()...};
}

// The composer of each mode with glyphs, by its place in the table.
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

QString compose(const PixelView &pixels, const TrimRect &area, const ModeSpec &mode, const QString &dot,
                const QString &space)
{
    if (mode.usesDotSpace())
        return composeOrdinary(pixels, Area(area), dot, space);
    return composers[std::size_t(mode.mode)](pixels, area);
}

} // namespace kavelo
