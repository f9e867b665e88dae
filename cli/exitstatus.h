#pragma once

#include "kavelo/result.h"

namespace kavelo {

// kavelo-banner's exit status for what the library answered, as its manual
// page lists them: 0 when done; 2 for a mode that does not line up where
// ambiguous characters are wide, a banner that could not be asked for; 1 for
// everything else that stopped it. (3, input replaced, is the command line's
// own finding, never the library's.)
int exitStatus(Status status);

} // namespace kavelo
