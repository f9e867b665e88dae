#pragma once

#include <optional>

namespace kavelo {

// The window reads no command line, but for two options that a packager, a shell
// or a user trying the program expects of any program: --help and --version print
// their text and end the program, without a display and before any window. The
// first of them among the arguments wins. Every other argument goes on to Qt,
// which takes its own (-platform, -display and the like) and ignores the rest.
//
// Returns the exit status when one of them was given: 0, or 1 when standard output
// could not take the text. Nothing when the window is to open.
std::optional<int> answerInfoOption(int argc, const char *const *argv);

} // namespace kavelo
