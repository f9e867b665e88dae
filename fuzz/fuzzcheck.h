#pragma once

#include <cstdio>
#include <cstdlib>

namespace kavelo::fuzz {

// Ends the run, saying what did not hold, so that libFuzzer keeps the input.
inline void check(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

} // namespace kavelo::fuzz
