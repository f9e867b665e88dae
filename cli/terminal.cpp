/*
 * Answers questions about the process's standard descriptors through POSIX calls: whether output
 * is a terminal and how many columns it has, and putting /dev/null on any of the three that is
 * closed.
 */
#include "cli/terminal.h"

#include <QtGlobal>

#include <cerrno>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace kavelo {

std::optional<int> outputTerminalWidth()
{
    if (!isatty(STDOUT_FILENO))
        return std::nullopt;
    winsize size{};
    // A reported width of zero columns counts as unknown and falls through to COLUMNS.
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    bool ok = false;
    // ok stays false when COLUMNS is unset or not a number; a zero or negative value also ends in
    // nullopt.
    const int columns = qEnvironmentVariableIntValue("COLUMNS", &ok);
    if (ok && columns > 0)
        return columns;
    return std::nullopt;
}

void holdStandardDescriptors()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        // open() takes the lowest free number: this one, as those below are open.
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF && open("/dev/null", O_RDONLY) != fd)
            return;
    }
}

bool outputIsTerminal()
{
    return isatty(STDOUT_FILENO) != 0;
}

} // namespace kavelo
