#pragma once

#include <termios.h>

namespace kavelo {

// A signal that ends the run (SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE) first
// puts back what the run changed in its terminal, with calls that are safe in a
// signal handler: the terminal's modes while they are changed, then the bytes
// that undo what was written. Then it ends the run as its default action does,
// so that the exit status shows the signal.

// Catches those signals, but for those the run was started ignoring.
void catchEndingSignals();

// While set, such a signal gives the terminal of fd these modes back first.
void restoreModesOnSignal(int fd, const termios &modes);
void forgetModesOnSignal();

// From then on, such a signal writes bytes, which live as long as the run, to
// fd: a colour reset while rows that set colours are written.
void writeOnSignal(int fd, const char *bytes);

} // namespace kavelo
