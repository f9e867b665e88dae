#pragma once

/// @file
/// Writing a Banner out, the last stage. None of these needs an Engine.

#include "kavelo/banner.h"
#include "kavelo/export.h"
#include "kavelo/result.h"

#include <optional>
#include <string>
#include <vector>

namespace kavelo {

enum class LineEnd { Lf, CrLf };
enum class ColourDepth { Colours16, Colours256, TrueColour };

/// The rows as plain UTF-8 text, each ended with the line end, trailing blank
/// cells of a left-aligned row kept as the banner has them.
KAVELO_API std::string toText(const Banner &banner, LineEnd end = LineEnd::Lf);
/// The rows with a terminal's escape sequences for their colours, at a depth.
KAVELO_API std::string toAnsi(const Banner &banner, ColourDepth depth = ColourDepth::Colours256);
/// The rows with IRC's colour codes.
KAVELO_API std::string toIrc(const Banner &banner);

struct DocumentOptions {
    /// A whole page (HTML) rather than a fragment to paste into one.
    bool standalone = false;
    /// The page's title; empty takes the banner's first text line.
    std::string title;
    /// The background; nullopt leaves it to the page.
    std::optional<Colour> background;
};
/// An HTML fragment or page: a pre block, its cells coloured.
KAVELO_API std::string toHtml(const Banner &banner, const DocumentOptions &options = {});
/// An SVG picture of the ink, coloured.
KAVELO_API std::string toSvg(const Banner &banner, const DocumentOptions &options = {});

/// The comment styles commented() takes ("c", "c++", "shell", "python"...).
KAVELO_API std::vector<std::string> commentStyles();
/// The rows as text, each in the style's comment marks; Uncommentable when a row
/// holds what would break the comment, BadRequest for an unknown style.
KAVELO_API Result<std::string> commented(const Banner &banner, const std::string &style, LineEnd end = LineEnd::Lf);

} // namespace kavelo
