#include "encode/celltext.h"

#include "compose/pixelloop.h"

#include <array>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace kavelo {

namespace {

QChar *endRow(QChar *out)
{
    *out++ = u'\r';
    *out++ = u'\n';
    return out;
}

// A mode with glyphs, from the table, as constants the compiler can work with.
template <std::size_t index>
struct Glyphs {
    static constexpr const ModeSpec &entry = bannerModes[index];
    static constexpr std::size_t count = entry.glyphs.size();

    // How patterns become characters: by adding the pattern to the blank cell's
    // character, by byte shuffles of a table of up to sixteen, else by looking
    // the pattern up; a mode with characters beyond the BMP writes one or two
    // units a cell (wideGlyphs).
    static constexpr bool additive = [] {
        for (std::size_t pattern = 0; pattern < count; ++pattern) {
            if (entry.glyphs[pattern] != entry.glyphs[0] + pattern)
                return false;
        }
        return true;
    }();
    static constexpr bool units = [] {
        for (std::size_t pattern = 0; pattern < count; ++pattern) {
            if (QChar::requiresSurrogates(entry.glyphs[pattern]))
                return false;
        }
        return true;
    }();
    static constexpr bool shuffled = !additive && units && count <= 16;
    // Sextant-shaped: 64 patterns, those of no ink, the left column, the right
    // column and both one unit each, every other one the character after the
    // one before it (skipping those four), all with one high surrogate.
    static constexpr bool counted = [] {
        if (count != 64 || entry.glyphs[1] <= 0xFFFF)
            return false;
        for (std::size_t pattern = 0; pattern < count; ++pattern) {
            const char32_t glyph = entry.glyphs[pattern];
            if (pattern % 21 == 0) {
                if (glyph > 0xFFFF)
                    return false;
            } else if (glyph != entry.glyphs[1] + pattern - 1 - (pattern > 21) - (pattern > 42)
                       || (glyph >> 10) != (entry.glyphs[1] >> 10)) {
                return false;
            }
        }
        return true;
    }();
};

// A character as UTF-16: one unit and a 0, or a surrogate pair; and how many
// units it takes.
struct GlyphUnits {
    std::array<char16_t, 2> units{};
    quint32 length = 1;
};

template <class G>
constexpr std::array<GlyphUnits, G::count> glyphUnits()
{
    std::array<GlyphUnits, G::count> table{};
    for (std::size_t pattern = 0; pattern < G::count; ++pattern) {
        const char32_t glyph = G::entry.glyphs[pattern];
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

// Four cells' characters, closed up from two units a cell to the units each
// takes: eight units stored, those of the four cells kept.
__attribute__((target("ssse3,popcnt"))) inline void closeUpFour(__m128i units, unsigned single, char16_t *&chars)
{
    const __m128i shuffle = _mm_loadu_si128(reinterpret_cast<const __m128i *>(closingShuffles[single].data()));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(chars), _mm_shuffle_epi8(units, shuffle));
    chars += 8 - __builtin_popcount(single);
}

// Patterns to characters sixteen cells at a time; returns the cells done. A
// run of blank cells, most of a banner, is written as it is; other cells go
// four at a time, from the table.
__attribute__((target("ssse3,popcnt"))) qint64 closeUpGlyphs(const GlyphUnits *table, const quint8 *patterns,
                                                             qint64 count, char16_t *&chars)
{
    const __m128i blanks = _mm_set1_epi16(short(table[0].units[0]));
    qint64 i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(patterns + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_setzero_si128())) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(chars), blanks);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(chars + 8), blanks);
            chars += 16;
            continue;
        }
        for (qint64 j = i; j < i + 16; j += 4) {
            const GlyphUnits &a = table[patterns[j]];
            const GlyphUnits &b = table[patterns[j + 1]];
            const GlyphUnits &c = table[patterns[j + 2]];
            const GlyphUnits &d = table[patterns[j + 3]];
            const auto pair = [](const GlyphUnits &glyph) {
                return int(glyph.units[0] | quint32(glyph.units[1]) << 16);
            };
            const unsigned single = (2 - a.length) | (2 - b.length) << 1 | (2 - c.length) << 2 | (2 - d.length) << 3;
            closeUpFour(_mm_set_epi32(pair(d), pair(c), pair(b), pair(a)), single, chars);
        }
    }
    return i;
}

// Sextant-shaped patterns to characters sixteen cells at a time, worked out
// rather than looked up; returns the cells done. Every cell but the four
// borrowed takes the same high surrogate and a low one counted from the first
// block, skipping the borrowed patterns below it.
__attribute__((target("avx2,popcnt"))) qint64 countedGlyphs(const std::array<char16_t, 4> &borrowed, char16_t high,
                                                            char16_t firstLow, const quint8 *patterns, qint64 count,
                                                            char16_t *&chars)
{
    const __m256i highs = _mm256_set1_epi16(short(high));
    const __m256i lowBefore = _mm256_set1_epi16(short(firstLow - 1));
    const __m256i second = _mm256_set1_epi16(21);
    const __m256i third = _mm256_set1_epi16(42);
    qint64 i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(patterns + i));
        const __m128i blank = _mm_cmpeq_epi8(block, _mm_setzero_si128());
        const __m128i left = _mm_cmpeq_epi8(block, _mm_set1_epi8(21));
        const __m128i right = _mm_cmpeq_epi8(block, _mm_set1_epi8(42));
        const __m128i full = _mm_cmpeq_epi8(block, _mm_set1_epi8(63));
        const unsigned single =
            unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(blank, left), _mm_or_si128(right, full))));
        const __m256i pattern = _mm256_cvtepu8_epi16(block);
        const __m256i skipped =
            _mm256_add_epi16(_mm256_cmpgt_epi16(pattern, second), _mm256_cmpgt_epi16(pattern, third));
        const __m256i lows = _mm256_add_epi16(_mm256_add_epi16(pattern, lowBefore), skipped);
        __m256i firsts = highs;
        firsts = _mm256_blendv_epi8(firsts, _mm256_set1_epi16(short(borrowed[0])), _mm256_cvtepi8_epi16(blank));
        firsts = _mm256_blendv_epi8(firsts, _mm256_set1_epi16(short(borrowed[1])), _mm256_cvtepi8_epi16(left));
        firsts = _mm256_blendv_epi8(firsts, _mm256_set1_epi16(short(borrowed[2])), _mm256_cvtepi8_epi16(right));
        firsts = _mm256_blendv_epi8(firsts, _mm256_set1_epi16(short(borrowed[3])), _mm256_cvtepi8_epi16(full));
        // Each half of the registers holds eight cells: 0-3 and 4-7, then 8-15.
        const __m256i lower = _mm256_unpacklo_epi16(firsts, lows);
        const __m256i upper = _mm256_unpackhi_epi16(firsts, lows);
        closeUpFour(_mm256_castsi256_si128(lower), single & 15, chars);
        closeUpFour(_mm256_castsi256_si128(upper), single >> 4 & 15, chars);
        closeUpFour(_mm256_extracti128_si256(lower, 1), single >> 8 & 15, chars);
        closeUpFour(_mm256_extracti128_si256(upper, 1), single >> 12, chars);
    }
    return i;
}

// Patterns to characters sixteen cells at a time; returns the cells done.
__attribute__((target("ssse3"))) qint64 shuffleGlyphs(const std::array<quint8, 16> &lowBytes,
                                                      const std::array<quint8, 16> &highBytes, const quint8 *patterns,
                                                      char16_t *chars, qint64 count)
{
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(lowBytes.data()));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(highBytes.data()));
    qint64 i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i pattern = _mm_loadu_si128(reinterpret_cast<const __m128i *>(patterns + i));
        const __m128i lows = _mm_shuffle_epi8(low, pattern);
        const __m128i highs = _mm_shuffle_epi8(high, pattern);
        __m128i *at = reinterpret_cast<__m128i *>(chars + i);
        _mm_storeu_si128(at, _mm_unpacklo_epi8(lows, highs));
        _mm_storeu_si128(at + 1, _mm_unpackhi_epi8(lows, highs));
    }
    return i;
}

// The same thirty-two cells at a time. The unpacking works within each half of
// the registers, which hold cells 0-7 and 16-23, and 8-15 and 24-31.
__attribute__((target("avx2"))) qint64 shuffleGlyphsWide(const std::array<quint8, 16> &lowBytes,
                                                         const std::array<quint8, 16> &highBytes,
                                                         const quint8 *patterns, char16_t *chars, qint64 count)
{
    const __m256i low =
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(lowBytes.data())));
    const __m256i high =
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(highBytes.data())));
    qint64 i = 0;
    for (; i + 32 <= count; i += 32) {
        const __m256i pattern = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(patterns + i));
        const __m256i lows = _mm256_shuffle_epi8(low, pattern);
        const __m256i highs = _mm256_shuffle_epi8(high, pattern);
        const __m256i first = _mm256_unpacklo_epi8(lows, highs);
        const __m256i second = _mm256_unpackhi_epi8(lows, highs);
        __m256i *at = reinterpret_cast<__m256i *>(chars + i);
        _mm256_storeu_si256(at, _mm256_permute2x128_si256(first, second, 0x20));
        _mm256_storeu_si256(at + 1, _mm256_permute2x128_si256(first, second, 0x31));
    }
    return i + shuffleGlyphs(lowBytes, highBytes, patterns + i, chars + i, count - i);
}

const bool canShuffleWide = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

const bool canCount = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("popcnt") != 0;
}();

const bool canShuffle = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
}();

const bool canCloseUp = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0 && __builtin_cpu_supports("popcnt") != 0;
}();
#else
qint64 closeUpGlyphs(const GlyphUnits *, const quint8 *, qint64, char16_t *&)
{
    return 0;
}

qint64 shuffleGlyphs(const std::array<quint8, 16> &, const std::array<quint8, 16> &, const quint8 *, char16_t *, qint64)
{
    return 0;
}

qint64 countedGlyphs(const std::array<char16_t, 4> &, char16_t, char16_t, const quint8 *, qint64, char16_t *&)
{
    return 0;
}

constexpr bool canCount = false;

constexpr bool canShuffle = false;
constexpr bool canCloseUp = false;
#endif

template <std::size_t count>
constexpr std::array<quint8, 16> glyphBytes(std::span<const char32_t, count> glyphs, int shift)
{
    std::array<quint8, 16> bytes{};
    for (std::size_t pattern = 0; pattern < count; ++pattern)
        bytes[pattern] = quint8(glyphs[pattern] >> shift);
    return bytes;
}

// The patterns are bytes, which may alias anything: restrict tells the compiler
// that the characters written do not change them.
template <class G>
KAVELO_PIXEL_LOOP_TEMPLATE QChar *addedGlyphs(const quint8 *__restrict patterns, qint64 count, QChar *out)
{
    constexpr char16_t first = char16_t(G::entry.glyphs[0]);
    char16_t *__restrict chars = reinterpret_cast<char16_t *>(out);
    for (qint64 i = 0; i < count; ++i)
        chars[i] = char16_t(first + patterns[i]);
    return out + count;
}

template <class G>
QChar *shuffledGlyphs(const quint8 *patterns, qint64 count, QChar *out)
{
    static constexpr std::span<const char32_t, G::count> glyphs{G::entry.glyphs.data(), G::count};
    static constexpr std::array<quint8, 16> low = glyphBytes(glyphs, 0);
    static constexpr std::array<quint8, 16> high = glyphBytes(glyphs, 8);
    char16_t *chars = reinterpret_cast<char16_t *>(out);
    qint64 i = canShuffleWide ? shuffleGlyphsWide(low, high, patterns, chars, count)
               : canShuffle   ? shuffleGlyphs(low, high, patterns, chars, count)
                              : 0;
    for (; i < count; ++i)
        chars[i] = char16_t(glyphs[patterns[i]]);
    return out + count;
}

template <class G>
QChar *lookedUpGlyphs(const quint8 *__restrict patterns, qint64 count, QChar *out)
{
    char16_t *__restrict chars = reinterpret_cast<char16_t *>(out);
    for (qint64 i = 0; i < count; ++i)
        chars[i] = char16_t(G::entry.glyphs[patterns[i]]);
    return out + count;
}

// A row's characters in a mode with some beyond the BMP, written from out, which
// has room for two units a cell: both units always go, and the next cell starts
// after the ones the character takes, so no cell branches.
template <class G>
QChar *wideGlyphs(const quint8 *patterns, qint64 count, QChar *out)
{
    static constexpr std::array<GlyphUnits, G::count> table = glyphUnits<G>();
    char16_t *chars = reinterpret_cast<char16_t *>(out);
    qint64 i = 0;
    if constexpr (G::counted) {
        static constexpr std::array<char16_t, 4> borrowed{table[0].units[0], table[21].units[0], table[42].units[0],
                                                          table[63].units[0]};
        if (canCount)
            i = countedGlyphs(borrowed, table[1].units[0], table[1].units[1], patterns, count, chars);
    }
    if (i == 0 && canCloseUp)
        i = closeUpGlyphs(table.data(), patterns, count, chars);
    for (; i < count; ++i) {
        const GlyphUnits &glyph = table[patterns[i]];
        std::memcpy(chars, glyph.units.data(), sizeof glyph.units);
        chars += glyph.length;
    }
    return reinterpret_cast<QChar *>(chars);
}

// A row of cells in a mode with glyphs, written from out, which has room for
// rowUnits' units; returns where the row ends.
template <class G>
QChar *glyphRow(const quint8 *patterns, qint64 count, QChar *out)
{
    if constexpr (!G::units)
        return wideGlyphs<G>(patterns, count, out);
    else if constexpr (G::additive)
        return addedGlyphs<G>(patterns, count, out);
    else if constexpr (G::shuffled)
        return shuffledGlyphs<G>(patterns, count, out);
    else
        return lookedUpGlyphs<G>(patterns, count, out);
}

KAVELO_PIXEL_LOOP
QChar *dotSpaceRow(const quint8 *__restrict ink, qint64 columns, char16_t dot, char16_t space, QChar *out)
{
    // Masks rather than a choice, which the compiler leaves a cell at a time.
    const char16_t flip = dot ^ space;
    char16_t *__restrict chars = reinterpret_cast<char16_t *>(out);
    for (qint64 x = 0; x < columns; ++x)
        chars[x] = char16_t(space ^ (-ink[x] & flip));
    return out + columns;
}

QChar *ordinaryRow(const quint8 *ink, qint64 columns, const QString &dot, const QString &space, QChar *out)
{
    if (dot.size() == 1 && space.size() == 1)
        return dotSpaceRow(ink, columns, dot.front().unicode(), space.front().unicode(), out);
    for (qint64 x = 0; x < columns; ++x) {
        const QString &piece = ink[x] ? dot : space;
        out = std::copy_n(piece.constData(), piece.size(), out);
    }
    return out;
}

// The units of an ordinary row: strings of one length need no look at the
// cells, others the ink counted first.
qint64 ordinaryUnits(const quint8 *ink, qint64 columns, const QString &dot, const QString &space)
{
    qint64 units = columns * space.size();
    if (dot.size() != space.size()) {
        for (qint64 x = 0; x < columns; ++x)
            units += ink[x] * (dot.size() - space.size());
    }
    return units;
}

using RowWriter = QChar *(*)(const quint8 *, qint64, QChar *);

template <std::size_t index>
constexpr RowWriter rowWriter()
{
    if constexpr (bannerModes[index].usesDotSpace())
        return nullptr;
    else
        return &glyphRow<Glyphs<index>>;
}

template <std::size_t... index>
constexpr std::array<RowWriter, sizeof...(index)> rowWriters(std::index_sequence<index...>)
{
    return {rowWriter<index>()...};
}

// The writer of each mode with glyphs, by its place in the table.
constexpr auto writers = rowWriters(std::make_index_sequence<std::size(bannerModes)>());

// The units a row of a mode with glyphs may take: two a cell beyond the BMP.
qint64 rowUnits(const CellGrid &cells)
{
    for (const char32_t glyph : cells.mode->glyphs) {
        if (QChar::requiresSurrogates(glyph))
            return 2 * cells.columns;
    }
    return cells.columns;
}

} // namespace

QString cellText(const CellGrid &cells, const QString &dot, const QString &space)
{
    if (cells.mode->usesDotSpace()) {
        qint64 length = 2 * cells.rows;
        for (qint64 r = 0; r < cells.rows; ++r)
            length += ordinaryUnits(cells.row(r), cells.columns, dot, space);
        QString text(length, Qt::Uninitialized);
        QChar *out = text.data();
        for (qint64 r = 0; r < cells.rows; ++r)
            out = endRow(ordinaryRow(cells.row(r), cells.columns, dot, space, out));
        return text;
    }
    const RowWriter writer = writers[std::size_t(cells.mode->mode)];
    // A text with cells beyond the BMP is cut to its length.
    QString text;
    text.resize(cells.rows * (rowUnits(cells) + 2));
    QChar *const start = text.data();
    QChar *out = start;
    for (qint64 r = 0; r < cells.rows; ++r)
        out = endRow(writer(cells.row(r), cells.columns, out));
    text.truncate(out - start);
    return text;
}

QStringList cellRows(const CellGrid &cells, const CellStrings &strings)
{
    QStringList rows;
    rows.reserve(cells.rows);
    if (cells.mode->usesDotSpace()) {
        for (qint64 r = 0; r < cells.rows; ++r) {
            QString &row = rows.emplace_back(ordinaryUnits(cells.row(r), cells.columns, strings.dot, strings.space),
                                             Qt::Uninitialized);
            ordinaryRow(cells.row(r), cells.columns, strings.dot, strings.space, row.data());
        }
        return rows;
    }
    if (strings.blank.size() != 1 || strings.blank.front() != QChar(cells.mode->blank())) {
        // A blank widened for the terminal: each cell's string in turn.
        const std::vector<QString> texts = patternTexts(*cells.mode, strings);
        for (qint64 r = 0; r < cells.rows; ++r) {
            QString &row = rows.emplace_back();
            for (qint64 x = 0; x < cells.columns; ++x)
                row += texts[cells.row(r)[x]];
        }
        return rows;
    }
    const RowWriter writer = writers[std::size_t(cells.mode->mode)];
    const qint64 units = rowUnits(cells);
    for (qint64 r = 0; r < cells.rows; ++r) {
        QString &row = rows.emplace_back();
        row.resize(units);
        row.truncate(writer(cells.row(r), cells.columns, row.data()) - row.data());
    }
    return rows;
}

} // namespace kavelo
