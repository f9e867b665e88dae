#pragma once

#include <optional>

namespace kavelo {

// The width of the terminal standard output is, from the terminal itself or else
// from COLUMNS; nullopt when standard output is not a terminal.
std::optional<int> outputTerminalWidth();

// Whether standard output is a terminal.
bool outputIsTerminal();

} // namespace kavelo
