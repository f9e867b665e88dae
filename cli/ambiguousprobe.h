#pragma once

#include "banner/columns.h"

#include <optional>

namespace kavelo {

// How wide the terminal that standard output is draws ambiguous characters, as
// it answers on the controlling terminal when asked: narrow when it does not
// answer within a fifth of a second, or is not asked (not asked for, not the
// controlling terminal, or the run is not in its foreground). None when standard
// output is not a terminal.
std::optional<AmbiguousWidth> outputAmbiguousWidth(bool ask);

} // namespace kavelo
