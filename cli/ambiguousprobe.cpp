#include "cli/ambiguousprobe.h"

#include "cli/endingsignals.h"

#include <QByteArray>
#include <QIODevice>
#include <QRegularExpression>
#include <QString>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace kavelo {

namespace {

// A terminal answers at once; one over a slow link within this.
constexpr std::chrono::milliseconds answersWithin(1000);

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

// What the terminal sent for requests that end with its device attributes.
struct Answers {
    std::optional<int> column; // of the cursor position report, ESC [ row ; column R
    bool complete = false;     // the device attributes came, so everything before them did
    QByteArray keys;           // bytes that answer nothing: keys typed meanwhile
};

void take(const QByteArray &sequence, Answers &answers)
{
    static const QRegularExpression report(QStringLiteral("^\x1b\\[\\d+;(\\d+)R$"));
    static const QRegularExpression attributes(QStringLiteral("^\x1b\\[\\?[\\d;]*c$"));
    const QString text = QString::fromLatin1(sequence);
    const QRegularExpressionMatch position = report.match(text);
    if (position.hasMatch())
        answers.column = position.captured(1).toInt();
    else if (attributes.match(text).hasMatch())
        answers.complete = true;
    else
        answers.keys += sequence;
}

// Reads up to the device attributes, or until the time is up; a byte at a
// time, so that not one past them is taken from the shell that reads next.
Answers readAnswers(int terminal)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + answersWithin;
    Answers answers;
    QByteArray sequence; // a control sequence begun
    while (!answers.complete) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        pollfd ready{terminal, POLLIN, 0};
        const int polled = poll(&ready, 1, int(left));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            break;
        char byte = 0;
        const ssize_t got = read(terminal, &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        if (sequence.isEmpty() && byte != '\x1b') {
            answers.keys += byte;
            continue;
        }
        sequence += byte;
        if (sequence.size() == 2 && byte != '[') {
            answers.keys += sequence;
            sequence.clear();
        } else if (sequence.size() > 2 && byte >= 0x40 && byte <= 0x7e) {
            take(sequence, answers);
            sequence.clear();
        }
    }
    answers.keys += sequence;
    return answers;
}

// How many columns the terminal moves its cursor for U+2580, drawn where the
// cursor stands, and erased; none when it cannot tell. Adds the keys typed
// meanwhile to keys.
std::optional<int> markColumns(int terminal, QByteArray &keys)
{
    // Keys typed ahead are the shell's, or the next command's: while any wait,
    // nothing is asked, and nothing read.
    int waiting = 0;
    if (ioctl(terminal, FIONREAD, &waiting) != 0 || waiting > 0)
        return std::nullopt;
    // Where the cursor stands, and whether the terminal answers at all.
    if (!writeAll(terminal, QByteArray("\x1b[6n\x1b[c")))
        return std::nullopt;
    const Answers before = readAnswers(terminal);
    keys += before.keys;
    winsize size{};
    // Two columns must be left on the line: a wide mark in its last would wrap
    // and might scroll the screen, where no saved cursor finds the line again.
    if (!before.complete || !before.column || ioctl(terminal, TIOCGWINSZ, &size) != 0
        || *before.column + 2 > size.ws_col)
        return std::nullopt;
    // The cursor saved, the mark drawn, the cursor back, and what the mark took
    // erased: the text before the cursor stays.
    if (!writeAll(terminal, QByteArray("\x1b"
                                       "7")
                                + QStringLiteral("\u2580").toUtf8()
                                + QByteArray("\x1b[6n\x1b"
                                             "8\x1b[K\x1b[c")))
        return std::nullopt;
    const Answers after = readAnswers(terminal);
    keys += after.keys;
    if (!after.complete || !after.column)
        return std::nullopt;
    return *after.column - *before.column;
}

// The keys that send signals, read as bytes while the terminal was raw: their
// signals, now that it is not.
void raiseSignalKeys(const QByteArray &keys, const termios &modes)
{
    const std::pair<int, int> signalKeys[] = {{VINTR, SIGINT}, {VQUIT, SIGQUIT}, {VSUSP, SIGTSTP}};
    for (const auto &[key, signal] : signalKeys) {
        if (modes.c_cc[key] != _POSIX_VDISABLE && keys.contains(char(modes.c_cc[key])))
            raise(signal);
    }
}

AmbiguousWidth askTerminal(int terminal)
{
    termios saved{};
    if (tcgetattr(terminal, &saved) != 0)
        return AmbiguousWidth::Narrow;
    // Bytes as they come, without echo, which would show the answers, and without
    // signals from keys, which would end the run with the terminal left so.
    // Other signals set the modes back before they end it.
    termios raw = saved;
    raw.c_lflag &= ~tcflag_t(ICANON | ECHO | ISIG);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    restoreModesOnSignal(terminal, saved);
    if (tcsetattr(terminal, TCSANOW, &raw) != 0) {
        forgetModesOnSignal();
        return AmbiguousWidth::Narrow;
    }
    QByteArray keys;
    const std::optional<int> columns = markColumns(terminal, keys);
    tcsetattr(terminal, TCSANOW, &saved);
    forgetModesOnSignal();
    raiseSignalKeys(keys, saved);
    return columns == 2 ? AmbiguousWidth::Wide : AmbiguousWidth::Narrow;
}

// Only the controlling terminal is asked, when the banner goes to it and keys
// come from it, from the run in its foreground (one in the background would
// be stopped for touching it), and when TERM names a terminal that answers.
bool mayAsk()
{
    const pid_t session = getsid(0);
    const QByteArray term = qgetenv("TERM");
    return tcgetsid(STDIN_FILENO) == session && tcgetsid(STDOUT_FILENO) == session
           && tcgetpgrp(STDOUT_FILENO) == getpgrp() && !term.isEmpty() && term != "dumb";
}

// KAVELO_AMBIGUOUS answers for the terminal; auto, or unset, leaves it to be
// asked.
std::optional<AmbiguousWidth> widthSetInEnvironment(QIODevice &errors)
{
    const QString set = qEnvironmentVariable("KAVELO_AMBIGUOUS");
    if (set == u"narrow")
        return AmbiguousWidth::Narrow;
    if (set == u"wide")
        return AmbiguousWidth::Wide;
    if (!set.isEmpty() && set != u"auto")
        errors.write(QStringLiteral("kavelo-banner: KAVELO_AMBIGUOUS: '%1' is not a width; use narrow, wide or "
                                    "auto. Taken as unset.\n")
                         .arg(set)
                         .toUtf8());
    return std::nullopt;
}

} // namespace

std::optional<AmbiguousWidth> outputAmbiguousWidth(bool ask, QIODevice &errors)
{
    if (!isatty(STDOUT_FILENO))
        return std::nullopt;
    if (const std::optional<AmbiguousWidth> set = widthSetInEnvironment(errors))
        return set;
    if (!ask || !mayAsk())
        return AmbiguousWidth::Narrow;
    const int terminal = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0)
        return AmbiguousWidth::Narrow;
    const AmbiguousWidth width = askTerminal(terminal);
    close(terminal);
    return width;
}

} // namespace kavelo
