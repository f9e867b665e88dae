#pragma once

#include "draw/bannerfont.h"

namespace kavelo {

// The font the banner is drawn in, as the font dialog holds it. Its colour starts as
// the system's window-text colour, which is looked up at each drawing so that it
// follows the running palette; once the user picks a colour, font.colour holds it.
struct CurrentFont {
    BannerFont font; // font.colour counts only when windowTextColour is false
    bool windowTextColour = true;

    bool operator==(const CurrentFont &) const = default;

    // The font with its colour as RGB, ready to draw with.
    BannerFont resolved() const;
};

} // namespace kavelo
