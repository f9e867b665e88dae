#include "cli/ambiguousprobe.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace kavelo {

namespace {

// Long enough for a terminal on a slow link, short enough not to be noticed.
constexpr std::chrono::milliseconds answerWithin(200);

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

// The column of the cursor position report, ESC [ row ; column R, among the
// bytes the terminal sent; 0 for none.
int reportedColumn(const QByteArray &received)
{
    static const QRegularExpression report(QStringLiteral("\x1b\\[\\d+;(\\d+)R"));
    const QRegularExpressionMatch match = report.match(QString::fromLatin1(received));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// What the terminal sends up to its position report, or until the time is up.
QByteArray readReport(int terminal)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + answerWithin;
    QByteArray received;
    while (reportedColumn(received) == 0) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        pollfd ready{terminal, POLLIN, 0};
        const int polled = poll(&ready, 1, int(left));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            break;
        char buffer[64];
        const ssize_t got = read(terminal, buffer, sizeof buffer);
        if (got <= 0)
            break;
        received.append(buffer, got);
    }
    return received;
}

// The keys that send signals, read as bytes while the terminal was raw: their
// signals, now that it is not.
void raiseSignalKeys(const QByteArray &received, const termios &modes)
{
    const std::pair<int, int> keys[] = {{VINTR, SIGINT}, {VQUIT, SIGQUIT}, {VSUSP, SIGTSTP}};
    for (const auto &[key, signal] : keys) {
        if (modes.c_cc[key] != _POSIX_VDISABLE && received.contains(char(modes.c_cc[key])))
            raise(signal);
    }
}

// Draws an ambiguous character at the start of the line: a terminal that draws
// it two columns wide reports the cursor in column 3, one that draws it one
// column wide in column 2.
AmbiguousWidth askTerminal(int terminal)
{
    termios saved{};
    if (tcgetattr(terminal, &saved) != 0)
        return AmbiguousWidth::Narrow;
    // Bytes as they come, without echo, which would show the report, and without
    // signals, which would end the run with the terminal left so.
    termios raw = saved;
    raw.c_lflag &= ~tcflag_t(ICANON | ECHO | ISIG);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(terminal, TCSANOW, &raw) != 0)
        return AmbiguousWidth::Narrow;
    QByteArray received;
    if (writeAll(terminal, QByteArray("\r") + QStringLiteral("\u2580").toUtf8() + QByteArray("\x1b[6n")))
        received = readReport(terminal);
    // Nothing stays on the screen: back to the start of the line, and the line cleared.
    writeAll(terminal, QByteArray("\r\x1b[K"));
    tcsetattr(terminal, TCSANOW, &saved);
    raiseSignalKeys(received, saved);
    return reportedColumn(received) == 3 ? AmbiguousWidth::Wide : AmbiguousWidth::Narrow;
}

} // namespace

std::optional<AmbiguousWidth> outputAmbiguousWidth(bool ask)
{
    if (!isatty(STDOUT_FILENO))
        return std::nullopt;
    if (!ask)
        return AmbiguousWidth::Narrow;
    // Only the terminal the banner goes to is asked, when it is the controlling
    // one, and only from its foreground: a run in the background would be stopped
    // for touching it.
    if (tcgetsid(STDOUT_FILENO) != getsid(0) || tcgetpgrp(STDOUT_FILENO) != getpgrp())
        return AmbiguousWidth::Narrow;
    const int terminal = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0)
        return AmbiguousWidth::Narrow;
    const AmbiguousWidth width = askTerminal(terminal);
    close(terminal);
    return width;
}

} // namespace kavelo
