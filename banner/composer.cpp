#include "composer.h"

#include "bannerrequest.h"
#include "rendertext.h"
#include "pixelloop.h"
#include "workbitmap.h"

#include <algorithm>
#include <array>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace kavelo {

namespace {

// The area's bounds widened to 64 bits, so that the signed comparisons and the
// line arithmetic hold for any rectangle.
struct Area {
    explicit Area(const TrimRect &rect)
        : left(rect.Left), top(rect.Top), right(rect.Right), bottom(rect.Bottom) {}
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

// One character per column for rows y and y + 1: ' ' for neither pixel ink,
// ',' for the bottom one, '\'' for the top one, ';' for both. Masks rather than
// a table, so that the compiler can do many columns at once.
KAVELO_PIXEL_LOOP
QChar *pairLine(const QRgb *top, const QRgb *bottom, qint64 columns, QChar *out)
{
    static_assert(u' ' + 7 == u'\'' && u' ' + 12 == u',' && u' ' + 7 + 12 + 8 == u';');
    char16_t *chars = reinterpret_cast<char16_t *>(out);
    for (qint64 x = 0; x < columns; ++x) {
        const quint32 t = 0u - quint32(isInkColour(top[x]));   // all ones for ink
        const quint32 b = 0u - quint32(isInkColour(bottom[x]));
        chars[x] = char16_t(u' ' + (t & 7) + (b & 12) + (t & b & 8));
    }
    return out + columns;
}

// The leftover row: a pair whose bottom pixel is blank.
QChar *singleLine(const QRgb *row, qint64 columns, QChar *out)
{
    char16_t *chars = reinterpret_cast<char16_t *>(out);
    for (qint64 x = 0; x < columns; ++x)
        chars[x] = isInkColour(row[x]) ? u'\'' : u' ';
    return out + columns;
}

KAVELO_PIXEL_LOOP
QChar *ordinaryLine(const QRgb *row, qint64 columns, const QString &dot, const QString &space,
                    QChar *out)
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

// A cell mode as data: a cell of width x height pixels, the bit that each pixel
// of the cell sets in its ink pattern, and the character of each pattern.
struct HalfBlockCells {
    static constexpr int width = 1;
    static constexpr int height = 2;
    static constexpr int bit[height][width] = {{0}, {1}};
    // Arithmetic rather than a table, so that the compiler can do many cells at once.
    static char16_t glyph(quint32 pattern)
    {
        return pattern == 0 ? u' ' : char16_t(0x2580 + 4 * (pattern >> 1) + 4 * (pattern & pattern >> 1));
    }
};

// Space, then the quadrant characters in the order of their patterns.
constexpr char16_t quadrantGlyphs[16] = {
    u' ',     u'\u2598', u'\u259D', u'\u2580', u'\u2596', u'\u258C', u'\u259E', u'\u259B',
    u'\u2597', u'\u259A', u'\u2590', u'\u259C', u'\u2584', u'\u2599', u'\u259F', u'\u2588',
};

struct QuadrantCells {
    static constexpr int width = 2;
    static constexpr int height = 2;
    static constexpr int bit[height][width] = {{0, 1}, {2, 3}};
};

// Braille dots 1, 2, 3 and 7 run down the left column, 4, 5, 6 and 8 down the
// right; dot n is bit n - 1 above U+2800.
struct BrailleCells {
    static constexpr int width = 2;
    static constexpr int height = 4;
    static constexpr int bit[height][width] = {{0, 3}, {1, 4}, {2, 5}, {6, 7}};
    static char16_t glyph(quint32 pattern) { return char16_t(0x2800 + pattern); }
};

template <class Cells>
quint32 cellPattern(const QRgb *const *rows, qint64 x, int pixelColumns)
{
    quint32 pattern = 0;
    for (int r = 0; r < Cells::height; ++r)
        for (int c = 0; c < pixelColumns; ++c)
            pattern |= quint32(isInkColour(rows[r][x + c])) << Cells::bit[r][c];
    return pattern;
}

// One line of cells over rows[0] to rows[height - 1], columns pixels wide.
template <class Cells>
[[gnu::always_inline]] inline QChar *cellLine(const QRgb *const *rows, qint64 columns, QChar *out)
{
    char16_t *chars = reinterpret_cast<char16_t *>(out);
    const qint64 whole = columns / Cells::width;
    for (qint64 i = 0; i < whole; ++i)
        chars[i] = Cells::glyph(cellPattern<Cells>(rows, i * Cells::width, Cells::width));
    const int rest = int(columns % Cells::width);
    if (rest == 0)
        return out + whole;
    chars[whole] = Cells::glyph(cellPattern<Cells>(rows, whole * Cells::width, rest));
    return out + whole + 1;
}

KAVELO_PIXEL_LOOP
QChar *halfBlockLine(const QRgb *const *rows, qint64 columns, QChar *out)
{
    return cellLine<HalfBlockCells>(rows, columns, out);
}

// Quadrant characters follow no arithmetic, and a table lookup in the cell loop
// would cost a gather per few cells, more than the whole rest of it. So a line
// is made in two passes: the cells' patterns, in the loop the compiler
// vectorises, then, in place, their characters sixteen at a time by byte
// shuffles where the processor has them.
struct QuadrantPatterns : QuadrantCells {
    static char16_t glyph(quint32 pattern) { return char16_t(pattern); }
};

KAVELO_PIXEL_LOOP
QChar *quadrantPatternLine(const QRgb *const *rows, qint64 columns, QChar *out)
{
    return cellLine<QuadrantPatterns>(rows, columns, out);
}

template <int shift>
constexpr std::array<quint8, 16> quadrantGlyphBytes()
{
    std::array<quint8, 16> bytes{};
    for (std::size_t pattern = 0; pattern < bytes.size(); ++pattern)
        bytes[pattern] = quint8(quadrantGlyphs[pattern] >> shift);
    return bytes;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Patterns to characters in place; returns the cells done, a multiple of 16.
__attribute__((target("ssse3")))
qint64 shuffleQuadrantGlyphs(char16_t *cells, qint64 count)
{
    alignas(16) static constexpr std::array<quint8, 16> lowBytes = quadrantGlyphBytes<0>();
    alignas(16) static constexpr std::array<quint8, 16> highBytes = quadrantGlyphBytes<8>();
    const __m128i low = _mm_load_si128(reinterpret_cast<const __m128i *>(lowBytes.data()));
    const __m128i high = _mm_load_si128(reinterpret_cast<const __m128i *>(highBytes.data()));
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
qint64 shuffleQuadrantGlyphs(char16_t *, qint64)
{
    return 0;
}

constexpr bool canShuffleBytes = false;
#endif

QChar *quadrantLine(const QRgb *const *rows, qint64 columns, QChar *out)
{
    QChar *const end = quadrantPatternLine(rows, columns, out);
    char16_t *cells = reinterpret_cast<char16_t *>(out);
    const qint64 count = end - out;
    for (qint64 i = canShuffleBytes ? shuffleQuadrantGlyphs(cells, count) : 0; i < count; ++i)
        cells[i] = quadrantGlyphs[cells[i]];
    return end;
}

KAVELO_PIXEL_LOOP
QChar *brailleLine(const QRgb *const *rows, qint64 columns, QChar *out)
{
    return cellLine<BrailleCells>(rows, columns, out);
}

// The walk shared by the cell modes. An area without rows or columns (one not
// high or not wide, or the inverted rectangle of a drawing without ink) has no
// cell in it; each of its rows still ends a line when it is 0 wide, as in
// ordinary mode.
template <class Cells, QChar *(*line)(const QRgb *const *, qint64, QChar *)>
QString composeCells(const WorkBitmap &bitmap, const TrimRect &rect)
{
    const Area area(rect);
    const qint64 columns = area.columns();
    const qint64 height = std::max<qint64>(area.bottom - area.top, 0);
    const qint64 lines = (height + Cells::height - 1) / Cells::height;
    const qint64 cells = (columns + Cells::width - 1) / Cells::width;
    const PixelRows pixels = bitmap.rows();
    // Rows below the area in its last line of cells read as blank.
    std::vector<QRgb> blank;
    if (height % Cells::height != 0 && columns > 0)
        blank.assign(std::size_t(columns), 0xFFFFFFFFu);

    QString banner;
    banner.resize(lines * (cells + 2));
    QChar *out = banner.data();
    for (qint64 y = area.top; y < area.bottom; y += Cells::height) {
        const QRgb *rows[Cells::height];
        for (int r = 0; r < Cells::height; ++r) {
            // Rows are only read where there are columns: a bitmap 0 wide has no rows.
            rows[r] = columns == 0           ? nullptr
                    : y + r < area.bottom    ? pixels[y + r] + area.left
                                             : blank.data();
        }
        out = endLine(line(rows, columns, out));
    }
    return banner;
}

} // namespace

TrimRect bannerArea(const WorkBitmap &bitmap, bool trim)
{
    TrimRect area;
    if (trim)
        GetTrimRect(bitmap, area);   // false for an empty bitmap: the zeros stay, no lines
    else
        area = {0, 0, bitmap.width(), bitmap.height()};
    return area;
}

QString composeCompact(const WorkBitmap &bitmap, const TrimRect &rect)
{
    const Area area(rect);
    const qint64 columns = area.columns();
    const qint64 height = area.bottom - area.top;
    const qint64 pairLines = height >= 2 ? height / 2 : 0;
    const bool leftover = height % 2 != 0;   // -3 % 2 is -1: a negative odd height is odd too
    // Rows are only read where there are columns: a bitmap 0 wide has no rows.
    const PixelRows rows = bitmap.rows();
    const auto row = [&](qint64 y) { return columns > 0 ? rows[y] + area.left : nullptr; };

    QString banner;
    banner.resize((pairLines + (leftover ? 1 : 0)) * (columns + 2));
    QChar *out = banner.data();
    for (qint64 y = area.top; y < area.bottom - 1; y += 2)
        out = endLine(pairLine(row(y), row(y + 1), columns, out));
    if (leftover)
        out = endLine(singleLine(row(area.bottom - 1), columns, out));
    return banner;
}

QString composeOrdinary(const WorkBitmap &bitmap, const TrimRect &rect, const QString &dot,
                        const QString &space)
{
    const Area area(rect);
    const qint64 columns = area.columns();
    const qint64 lines = std::max<qint64>(area.bottom - area.top, 0);
    const PixelRows rows = bitmap.rows();
    const auto row = [&](qint64 y) { return columns > 0 ? rows[y] + area.left : nullptr; };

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

QString composeHalfBlock(const WorkBitmap &bitmap, const TrimRect &area)
{
    return composeCells<HalfBlockCells, halfBlockLine>(bitmap, area);
}

QString composeQuadrant(const WorkBitmap &bitmap, const TrimRect &area)
{
    return composeCells<QuadrantCells, quadrantLine>(bitmap, area);
}

QString composeBraille(const WorkBitmap &bitmap, const TrimRect &area)
{
    return composeCells<BrailleCells, brailleLine>(bitmap, area);
}

QString MakeBannerCompact(const BannerRequest &request, WorkBitmap &bitmap)
{
    RenderText(bitmap, request.text, request.font);
    return composeCompact(bitmap, bannerArea(bitmap, request.trim));
}

QString MakeBannerOrdinary(const BannerRequest &request, WorkBitmap &bitmap)
{
    RenderText(bitmap, request.text, request.font);
    return composeOrdinary(bitmap, bannerArea(bitmap, request.trim), request.dot, request.space);
}

QString composeBanner(const BannerRequest &request, const WorkBitmap &bitmap, const TrimRect &area)
{
    switch (request.modeIndex) {
    case CompactMode:
        return composeCompact(bitmap, area);
    case HalfBlockMode:
        return composeHalfBlock(bitmap, area);
    case QuadrantMode:
        return composeQuadrant(bitmap, area);
    case BrailleMode:
        return composeBraille(bitmap, area);
    default:
        return composeOrdinary(bitmap, area, request.dot, request.space);
    }
}

QString MakeBanner(const BannerRequest &request, WorkBitmap &bitmap)
{
    RenderText(bitmap, request.text, request.font);
    return composeBanner(request, bitmap, bannerArea(bitmap, request.trim));
}

ModeCell modeCell(const BannerRequest &request)
{
    switch (request.modeIndex) {
    case OrdinaryMode:
        return {1, request.space};
    case HalfBlockMode:
        return {HalfBlockCells::width, QString(QChar(HalfBlockCells::glyph(0)))};
    case QuadrantMode:
        return {QuadrantCells::width, QString(QChar(quadrantGlyphs[0]))};
    case BrailleMode:
        return {BrailleCells::width, QString(QChar(BrailleCells::glyph(0)))};
    default:
        return {1, QStringLiteral(" ")};
    }
}

} // namespace kavelo
