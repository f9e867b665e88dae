#include "cli/terminal.h"

#include <QtGlobal>

#include <sys/ioctl.h>
#include <unistd.h>

namespace kavelo {

std::optional<int> outputTerminalWidth()
{
    if (!isatty(STDOUT_FILENO))
        return std::nullopt;
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    bool ok = false;
    const int columns = qEnvironmentVariableIntValue("COLUMNS", &ok);
    if (ok && columns > 0)
        return columns;
    return std::nullopt;
}

bool outputIsTerminal()
{
    return isatty(STDOUT_FILENO) != 0;
}

} // namespace kavelo
