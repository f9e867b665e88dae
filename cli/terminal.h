#pragma once

#include <optional>

namespace kavelo {

// The width of the terminal standard output is, from the terminal itself or else
// from COLUMNS; nullopt when standard output is not a terminal.
std::optional<int> outputTerminalWidth();

// Opens each of standard input, output and error that is closed on /dev/null,
// for reading only, before anything else takes its number: input then ends at
// once, and a write fails as on a closed descriptor.
void holdStandardDescriptors();

// Whether standard output is a terminal.
bool outputIsTerminal();

} // namespace kavelo
