#pragma once

#include <QLatin1StringView>
#include <QStringView>

#include <array>
#include <span>

namespace kavelo {

// The mode list's indexes, in the order of the table below.
enum BannerMode : int {
    CompactMode = 0,
    OrdinaryMode = 1,
    HalfBlockMode = 2,
    QuadrantMode = 3,
    BrailleMode = 4,
    SextantMode = 5,
    OctantMode = 6,
};

// What a banner mode is, in one place: everything that lists, names, checks or
// composes modes reads this.
//
// The shape of a mode's pixel in a terminal cell twice as tall as it is wide:
// its width and its height, in any one unit ({1, 1} is square). A mode that
// keeps proportions has its text drawn stretched, across or down, so that its
// pixels come out square in the terminal's cells; the others draw it as it
// comes, whatever the cells.
struct PixelShape {
    int width;
    int height;
    bool keepsProportions;
};

// A mode other than ordinary maps each cell of cellWidth x cellHeight pixels to
// one character: pixel (c, r) of the cell sets bit bits[r * cellWidth + c] of the
// cell's ink pattern, and glyphs[pattern] is its character. glyphs[0], the cell
// without ink, is the blank cell. Ordinary mode has no glyphs: each pixel is the
// dot or the space string.
struct ModeSpec {
    BannerMode mode;
    QLatin1StringView name; // on the command line
    QStringView label;      // in the window's mode list
    int cellWidth;
    int cellHeight;
    std::span<const quint8> bits;
    std::span<const char32_t> glyphs;
    // An area whose height is negative and odd (the inverted rectangle of a
    // drawing without ink, at an odd height) still gives its one leftover line.
    bool signedLeftover;
    // For --help: what the mode does, and its banner of "H" in Liberation Mono
    // at 10 pixels, as kavelo-banner prints it.
    QStringView help;
    QStringView example;
    PixelShape pixel;

    constexpr bool usesDotSpace() const { return glyphs.empty(); }
    // One UTF-16 unit in every mode (checked below).
    constexpr char16_t blank() const { return char16_t(glyphs.front()); }
};

namespace modetables {

inline constexpr quint8 columnBits[] = {0, 1};
inline constexpr quint8 squareBits[] = {0, 1, 2, 3};
// Sextant dots 1-2 are the top row, 3-4 the next and so on, octant dots too:
// dot n is bit n - 1, row by row.
inline constexpr quint8 rowBits[] = {0, 1, 2, 3, 4, 5, 6, 7};
// Braille dots 1, 2, 3 and 7 run down the left column, 4, 5, 6 and 8 down the
// right; dot n is bit n - 1 above U+2800.
inline constexpr quint8 brailleBits[] = {0, 3, 1, 4, 2, 5, 6, 7};

// Pixel shapes. Compact's and ordinary's drawings are never stretched; a cell of
// w x h pixels has pixels w : 2h in a 1:2 cell (2 x 2: half as wide as tall).
inline constexpr PixelShape asDrawn{1, 1, false};
inline constexpr PixelShape squarePixel{1, 1, true};
inline constexpr PixelShape halfAsWide{1, 2, true};
inline constexpr PixelShape threeByFour{3, 4, true}; // 2 x 3 pixels: 1/2 wide, 2/3 tall

inline constexpr char32_t compactGlyphs[] = {U' ', U'\'', U',', U';'};
inline constexpr char32_t halfBlockGlyphs[] = {U' ', U'\u2580', U'\u2584', U'\u2588'};
inline constexpr char32_t quadrantGlyphs[] = {
    U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
    U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', U'\u2588',
};
inline constexpr std::array<char32_t, 256> brailleGlyphs = [] {
    std::array<char32_t, 256> glyphs{};
    for (std::size_t pattern = 0; pattern < glyphs.size(); ++pattern)
        glyphs[pattern] = char32_t(0x2800 + pattern);
    return glyphs;
}();

// A block of cell characters in pattern order, from its first, that leaves out
// the patterns older blocks already have: those take their older characters.
struct Borrowed {
    quint8 pattern;
    char32_t glyph;
};
template <std::size_t count, std::size_t borrowedCount>
constexpr std::array<char32_t, count> blockGlyphs(char32_t first, const Borrowed (&borrowed)[borrowedCount])
{
    std::array<char32_t, count> glyphs{};
    char32_t next = first;
    for (std::size_t pattern = 0; pattern < count; ++pattern) {
        // Values, not a pointer into the table: a sanitized build cannot compare
        // a global's address in a constant expression.
        bool isBorrowed = false;
        char32_t older = 0;
        for (const Borrowed &entry : borrowed) {
            if (entry.pattern == pattern) {
                isBorrowed = true;
                older = entry.glyph;
            }
        }
        glyphs[pattern] = isBorrowed ? older : next++;
    }
    return glyphs;
}

// The sextants leave out the blank cell and the two columns and the full one.
inline constexpr Borrowed sextantBorrowed[] = {{0, U' '}, {21, U'\u258C'}, {42, U'\u2590'}, {63, U'\u2588'}};
inline constexpr std::array<char32_t, 64> sextantGlyphs = blockGlyphs<64>(U'\U0001FB00', sextantBorrowed);
static_assert(sextantGlyphs[62] == U'\U0001FB3B');

// The octants (Unicode 16) leave out 26 patterns: the blank and full cells, the
// halves, the quadrants, and ten blocks of quarters and three quarters from the
// block elements and the Symbols for Legacy Computing.
inline constexpr Borrowed octantBorrowed[] = {
    {0x00, U' '},          {0x01, U'\U0001CEA8'}, {0x02, U'\U0001CEAB'}, {0x03, U'\U0001FB82'}, {0x05, U'\u2598'},
    {0x0A, U'\u259D'},     {0x0F, U'\u2580'},     {0x14, U'\U0001FBE6'}, {0x28, U'\U0001FBE7'}, {0x3F, U'\U0001FB85'},
    {0x40, U'\U0001CEA3'}, {0x50, U'\u2596'},     {0x55, U'\u258C'},     {0x5A, U'\u259E'},     {0x5F, U'\u259B'},
    {0x80, U'\U0001CEA0'}, {0xA0, U'\u2597'},     {0xA5, U'\u259A'},     {0xAA, U'\u2590'},     {0xAF, U'\u259C'},
    {0xC0, U'\u2582'},     {0xF0, U'\u2584'},     {0xF5, U'\u2599'},     {0xFA, U'\u259F'},     {0xFC, U'\u2586'},
    {0xFF, U'\u2588'},
};
inline constexpr std::array<char32_t, 256> octantGlyphs = blockGlyphs<256>(U'\U0001CD00', octantBorrowed);
static_assert(octantGlyphs[254] == U'\U0001CDE5');

} // namespace modetables

inline constexpr ModeSpec bannerModes[] = {
    {CompactMode, QLatin1StringView("compact"), u"コンパクト", 1, 2, modetables::columnBits, modetables::compactGlyphs,
     true,
     u"One character for two pixels above each other: a space for\n"
     u"neither inked, a comma for the lower, an apostrophe for the upper,\n"
     u"a semicolon for both.",
     u";;  ;;\n;;,,;;\n;;  ;;\n''  ''", modetables::asDrawn},
    {OrdinaryMode,
     QLatin1StringView("ordinary"),
     u"ふつう",
     1,
     1,
     {},
     {},
     false,
     u"The dot string for each inked pixel, the space string for each\n"
     u"blank one; here --dot '#' --space '.'.",
     u"##..##\n##..##\n##..##\n######\n##..##\n##..##\n##..##",
     modetables::asDrawn},
    {HalfBlockMode, QLatin1StringView("half"), u"ハーフブロック", 1, 2, modetables::columnBits,
     modetables::halfBlockGlyphs, false, u"Half blocks for two pixels above each other: space, ▀, ▄ and █.",
     u"██  ██\n██▄▄██\n██  ██\n▀▀  ▀▀", modetables::squarePixel},
    {QuadrantMode, QLatin1StringView("quadrant"), u"4分割ブロック", 2, 2, modetables::squareBits,
     modetables::quadrantGlyphs, false, u"Quadrant blocks for 2 x 2 pixels: space and ▘▝▀▖▌▞▛▗▚▐▜▄▙▟█.",
     u"█▌ ▐█\n█▙▄▟█\n█▌ ▐█\n▀▘ ▝▀", modetables::halfAsWide},
    {BrailleMode, QLatin1StringView("braille"), u"点字", 2, 4, modetables::brailleBits, modetables::brailleGlyphs,
     false,
     u"Braille patterns for 2 x 4 pixels, dots 1-2-3-7 down the left\n"
     u"and 4-5-6-8 down the right; a blank cell is U+2800, not a space.",
     u"⣿⣀⣿\n⠿⠀⠿", modetables::squarePixel},
    {SextantMode, QLatin1StringView("sextant"), u"6分割ブロック", 2, 3, modetables::rowBits, modetables::sextantGlyphs,
     false,
     u"Sextant blocks for 2 x 3 pixels (U+1FB00 to U+1FB3B), with space,\n"
     u"▌, ▐ and █ for the four patterns that block leaves out.",
     u"█ █\n█🬂█\n🬂 🬂", modetables::threeByFour},
    {OctantMode, QLatin1StringView("octant"), u"8分割ブロック", 2, 4, modetables::rowBits, modetables::octantGlyphs,
     false,
     u"Octant blocks for 2 x 4 pixels (U+1CD00 to U+1CDE5, Unicode 16), with\n"
     u"space, halves, quadrants and other older blocks for the patterns that\n"
     u"block leaves out.",
     u"█▂█\n🮅 🮅", modetables::squarePixel},
};

// The table is in the order of the mode list, so that a mode's index finds it.
constexpr bool inListOrder()
{
    for (std::size_t i = 0; i < std::size(bannerModes); ++i) {
        if (bannerModes[i].mode != BannerMode(i))
            return false;
    }
    return true;
}
static_assert(inListOrder());

// Every blank cell is one UTF-16 unit, as blank() returns it.
constexpr bool blanksAreUnits()
{
    for (const ModeSpec &mode : bannerModes) {
        if (!mode.usesDotSpace() && mode.glyphs.front() > 0xFFFF)
            return false;
    }
    return true;
}
static_assert(blanksAreUnits());

// The mode at a mode list index; nullptr for none (-1 when nothing is selected).
const ModeSpec *modeAt(int index);
// The mode of a command-line name; nullptr for none.
const ModeSpec *modeNamed(QStringView name);

} // namespace kavelo
