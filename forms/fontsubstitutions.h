#pragma once

namespace kavelo {

// The layouts name Windows fonts that Debian lacks. Maps each onto installed
// fonts once, before any widget is created.
void installFontSubstitutions();

} // namespace kavelo
