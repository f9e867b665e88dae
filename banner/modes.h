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
    std::span<const char16_t> glyphs;
    int columns; // terminal columns a cell takes; ordinary: those of its strings
    // An area whose height is negative and odd (the inverted rectangle of a
    // drawing without ink, at an odd height) still gives its one leftover line.
    bool signedLeftover;
    // For --help: what the mode does, and its banner of "H" in Liberation Mono
    // at 10 pixels, as kavelo-banner prints it.
    QStringView help;
    QStringView example;
    PixelShape pixel;

    constexpr bool usesDotSpace() const { return glyphs.empty(); }
    constexpr char16_t blank() const { return glyphs.front(); }
};

namespace modetables {

inline constexpr quint8 columnBits[] = {0, 1};
inline constexpr quint8 squareBits[] = {0, 1, 2, 3};
// Braille dots 1, 2, 3 and 7 run down the left column, 4, 5, 6 and 8 down the
// right; dot n is bit n - 1 above U+2800.
inline constexpr quint8 brailleBits[] = {0, 3, 1, 4, 2, 5, 6, 7};

// Pixel shapes. Compact's and ordinary's drawings are never stretched; a cell of
// w x h pixels has pixels w : 2h in a 1:2 cell (2 x 2: half as wide as tall).
inline constexpr PixelShape asDrawn{1, 1, false};
inline constexpr PixelShape squarePixel{1, 1, true};
inline constexpr PixelShape halfAsWide{1, 2, true};

inline constexpr char16_t compactGlyphs[] = {u' ', u'\'', u',', u';'};
inline constexpr char16_t halfBlockGlyphs[] = {u' ', u'\u2580', u'\u2584', u'\u2588'};
inline constexpr char16_t quadrantGlyphs[] = {
    u' ',      u'\u2598', u'\u259D', u'\u2580', u'\u2596', u'\u258C', u'\u259E', u'\u259B',
    u'\u2597', u'\u259A', u'\u2590', u'\u259C', u'\u2584', u'\u2599', u'\u259F', u'\u2588',
};
inline constexpr std::array<char16_t, 256> brailleGlyphs = [] {
    std::array<char16_t, 256> glyphs{};
    for (std::size_t pattern = 0; pattern < glyphs.size(); ++pattern)
        glyphs[pattern] = char16_t(0x2800 + pattern);
    return glyphs;
}();

} // namespace modetables

inline constexpr ModeSpec bannerModes[] = {
    {CompactMode, QLatin1StringView("compact"), u"コンパクト", 1, 2, modetables::columnBits, modetables::compactGlyphs,
     1, true,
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
     1,
     false,
     u"The dot string for each inked pixel, the space string for each\n"
     u"blank one; here --dot '#' --space '.'.",
     u"##..##\n##..##\n##..##\n######\n##..##\n##..##\n##..##",
     modetables::asDrawn},
    {HalfBlockMode, QLatin1StringView("half"), u"ハーフブロック", 1, 2, modetables::columnBits,
     modetables::halfBlockGlyphs, 1, false, u"Half blocks for two pixels above each other: space, ▀, ▄ and █.",
     u"██  ██\n██▄▄██\n██  ██\n▀▀  ▀▀", modetables::squarePixel},
    {QuadrantMode, QLatin1StringView("quadrant"), u"4分割ブロック", 2, 2, modetables::squareBits,
     modetables::quadrantGlyphs, 1, false, u"Quadrant blocks for 2 x 2 pixels: space and ▘▝▀▖▌▞▛▗▚▐▜▄▙▟█.",
     u"█▌ ▐█\n█▙▄▟█\n█▌ ▐█\n▀▘ ▝▀", modetables::halfAsWide},
    {BrailleMode, QLatin1StringView("braille"), u"点字", 2, 4, modetables::brailleBits, modetables::brailleGlyphs, 1,
     false,
     u"Braille patterns for 2 x 4 pixels, dots 1-2-3-7 down the left\n"
     u"and 4-5-6-8 down the right; a blank cell is U+2800, not a space.",
     u"⣿⣀⣿\n⠿⠀⠿", modetables::squarePixel},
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

// The mode at a mode list index; nullptr for none (-1 when nothing is selected).
const ModeSpec *modeAt(int index);
// The mode of a command-line name; nullptr for none.
const ModeSpec *modeNamed(QStringView name);

} // namespace kavelo
