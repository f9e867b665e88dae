#pragma once

#include "kavelo/request.h"

#include <optional>

class QIODevice;

namespace kavelo {

// How wide the terminal that standard output is draws ambiguous characters:
// as KAVELO_AMBIGUOUS says, narrow or wide (any other value is said on errors
// and left aside); else, when ask is true, as the terminal answers when asked;
// else narrow. The terminal is asked only where that cannot harm it, and taken
// as narrow when it is not asked or cannot tell. None when standard output is
// not a terminal.
std::optional<AmbiguousWidth> outputAmbiguousWidth(bool ask, QIODevice &errors);

} // namespace kavelo
