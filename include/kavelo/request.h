#pragma once

/// @file
/// What a banner is asked to be.

#include "kavelo/export.h"
#include "kavelo/fonts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kavelo {

/// An sRGB colour; alpha 0 is no colour at all: the output's own.
struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;

    bool operator==(const Colour &) const = default;
};

enum class SizeUnit { Points, Pixels };
enum class Align { Left, Center, Right };
/// How wide the terminal draws characters of ambiguous East Asian width.
enum class AmbiguousWidth { Narrow, Wide };
enum class GradientDirection { Horizontal, Vertical, Diagonal };
/// How FIGlet characters come together: the font's own layout, each at its full
/// width, moved until they touch, or smushed by the font's rules.
enum class FigletLayout { Font, FullWidth, Fitting, Smushing };

/// Colour for the ink: none, one colour, or a gradient over the banner.
struct KAVELO_API Colouring {
    /// One colour for a text colour, two or more for a gradient; none: no colour.
    std::vector<Colour> colours;
    GradientDirection direction = GradientDirection::Horizontal;

    /// A named gradient ("rainbow", "fire"...) or a list of two colours or more
    /// ("#ff0000,blue"), as kavelo-banner's --gradient takes it; nullopt for
    /// a name or colour it does not know.
    static std::optional<Colouring> gradient(const std::string &nameOrColours,
                                             GradientDirection direction = GradientDirection::Horizontal);
    /// One colour by name or `#rrggbb`, as --text-color takes it.
    static std::optional<Colouring> text(const std::string &colour);
};

/// One banner request. The defaults are kavelo-banner's.
struct Request {
    /// UTF-8. A line feed starts another line, stacked under the one before.
    std::string text;
    Font font;
    /// The size in points at dpi, or in pixels of em height.
    double size = 12;
    SizeUnit unit = SizeUnit::Points;
    int dpi = 96;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    /// A mode's name, as modes() lists them: "compact", "ordinary", "half",
    /// "quadrant", "braille", "sextant", "octant".
    std::string mode = "compact";
    /// Ordinary mode's strings for an ink pixel and a blank one.
    std::string dot = "\u25CE";
    std::string space = "\u3000";
    /// Whether the blank margins round the ink are left out.
    bool trim = true;
    /// The most columns a row may take: lines are broken where Unicode allows.
    std::optional<int> width;
    /// Where lines go: within the width, or without one within the widest
    /// line; a text of one line that fits is placed within the width, or within
    /// 80 columns without one. For a FIGlet font Left is the side the font
    /// prints from.
    Align align = Align::Left;
    /// Blank rows between two stacked lines; nullopt for the default (1, or 0
    /// for a FIGlet font).
    std::optional<int> gap;
    /// What the rows line up for, as kavelo-banner's --ambiguous: ordinary
    /// mode pads the narrower of its dot and space strings with spaces, and
    /// under Wide a blank half-block cell is two spaces; a mode whose cells
    /// cannot line up under Wide is Misaligned.
    AmbiguousWidth ambiguous = AmbiguousWidth::Narrow;
    /// The terminal cell's width to height, for the modes that keep proportions;
    /// nullopt follows the mode's cells (1:2, or 1:1 for a cell two columns wide).
    std::optional<double> cellAspect;
    /// The least share of a pixel, out of 255, that the glyphs cover for it to
    /// be ink; 0 makes every pixel not white ink.
    int ink = 0;
    Colouring colour;
    FigletLayout figletLayout = FigletLayout::Font;
};

} // namespace kavelo
