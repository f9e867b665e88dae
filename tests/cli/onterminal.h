#pragma once

#include "layout/columns.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

// The one line of a terminal as a run's bytes leave it: carriage returns, the
// cursor saved and restored, the erasing of the line's rest and characters each
// as wide as the terminal draws them; requests change nothing on the screen.
struct TerminalLine {
    TerminalLine(kavelo::AmbiguousWidth drawn, const QString &before)
        : ambiguous(drawn), cells(before), cursor(before.size())
    {}

    // False for a byte this terminal does not know.
    bool play(const QByteArray &bytes)
    {
        const QString text = QString::fromUtf8(bytes);
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'\r') {
                cursor = 0;
            } else if (text[i] == u'\x1b' && i + 1 < text.size() && (text[i + 1] == u'7' || text[i + 1] == u'8')) {
                if (text[i + 1] == u'7')
                    saved = cursor;
                else
                    cursor = saved;
                ++i;
            } else if (text[i] == u'\x1b') {
                const qsizetype end = i + 1 < text.size() && text[i + 1] == u'[' ? i + 2 : -1;
                qsizetype final = end;
                while (final >= 0 && final < text.size() && (text[final].isDigit() || text[final] == u';'))
                    ++final;
                if (final < 0 || final >= text.size())
                    return false;
                if (text[final] == u'K')
                    cells.truncate(cursor);
                else if (text[final] != u'n' && text[final] != u'c')
                    return false;
                i = final;
            } else if (text[i].isPrint()) {
                const int columns = kavelo::terminalColumns(QStringView(text).mid(i, 1), ambiguous);
                if (cells.size() < cursor + columns)
                    cells.resize(cursor + columns, u' ');
                cells[cursor] = text[i];
                cursor += columns;
            } else {
                return false;
            }
        }
        return true;
    }

    kavelo::AmbiguousWidth ambiguous;
    QString cells;
    qsizetype cursor = 0;
    qsizetype saved = 0;
};

// How the test plays the terminal of a run.
struct TerminalPlay {
    // How wide it draws ambiguous characters, which it tells when asked; none:
    // it answers no request.
    std::optional<kavelo::AmbiguousWidth> answering = kavelo::AmbiguousWidth::Narrow;
    // Each answer held back so long, as over a slow link.
    int answerAfterMs = 0;
    // On the line already, the cursor after it.
    QString lineBefore;
    // Keys typed before the run starts, echoed then.
    QByteArray typedAhead;
    // TERM; none: unset.
    std::optional<QByteArray> term = QByteArray("xterm-256color");
    // More of the environment, NAME=value.
    QByteArrayList environment;
    // Else standard input is /dev/null.
    bool inputFromTerminal = true;
    // Called as the run goes with all it has shown yet: may signal it, or type.
    std::function<void(pid_t run, int terminal, const QByteArray &shown)> meanwhile;
};

// How a run on a terminal of its own ended, and all it wrote there.
struct OnTerminal {
    int exitCode = -1; // -1: ended by a signal, or not at all
    int signal = 0;    // the signal that ended it
    QByteArray shown;
    QByteArray err;
    termios before{};
    termios after{}; // the terminal's modes once the run ended
    // What the next program to read the terminal gets: keys, or answers late.
    QByteArray leftToRead;

    bool modesRestored() const
    {
        return after.c_lflag == before.c_lflag && after.c_cc[VMIN] == before.c_cc[VMIN]
               && after.c_cc[VTIME] == before.c_cc[VTIME];
    }
};

namespace onterminal {

// The test's environment without TERM and KAVELO_AMBIGUOUS, then the play's.
inline std::vector<QByteArray> environmentOf(const TerminalPlay &play)
{
    std::vector<QByteArray> variables;
    for (char **variable = environ; *variable; ++variable) {
        const QByteArray entry(*variable);
        if (!entry.startsWith("TERM=") && !entry.startsWith("KAVELO_AMBIGUOUS="))
            variables.push_back(entry);
    }
    if (play.term)
        variables.push_back("TERM=" + *play.term);
    for (const QByteArray &entry : play.environment)
        variables.push_back(entry);
    return variables;
}

inline std::vector<char *> pointers(std::vector<QByteArray> &words)
{
    std::vector<char *> list;
    for (QByteArray &word : words)
        list.push_back(word.data());
    list.push_back(nullptr);
    return list;
}

// What a terminal shows of keys typed ahead: at least as many bytes.
inline void readEcho(int terminal, qsizetype bytes)
{
    QElapsedTimer time;
    time.start();
    qsizetype echoed = 0;
    while (echoed < bytes && time.elapsed() < 2000) {
        pollfd ready{terminal, POLLIN, 0};
        char buffer[256];
        if (poll(&ready, 1, 50) > 0) {
            const ssize_t got = read(terminal, buffer, sizeof buffer);
            echoed += std::max<ssize_t>(got, 0);
        }
    }
}

// Everything waiting to be read on the run's side of the terminal.
inline QByteArray waitingInput(int runSide)
{
    termios raw{};
    tcgetattr(runSide, &raw);
    raw.c_lflag &= ~tcflag_t(ICANON | ECHO);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(runSide, TCSANOW, &raw);
    QByteArray waiting;
    pollfd ready{runSide, POLLIN, 0};
    // Bytes written last reach the line discipline a little later.
    while (poll(&ready, 1, 50) > 0) {
        char buffer[256];
        const ssize_t got = read(runSide, buffer, sizeof buffer);
        if (got <= 0)
            break;
        waiting.append(buffer, got);
    }
    return waiting;
}

} // namespace onterminal

// Runs the real kavelo-banner in a session of its own, on a pseudo-terminal of
// 80 columns that is its controlling terminal, standard input (unless the play
// says otherwise) and output; standard error goes to a pipe. The test plays the
// terminal: a cursor position request is answered with the column the cursor is
// in after what was drawn, a device attributes request as a VT220's, each in
// turn, unless the terminal is silent.
inline OnTerminal runOnTerminal(const QStringList &arguments, const TerminalPlay &play = {})
{
    int terminal = -1;
    int runSide = -1;
    winsize size{24, 80, 0, 0};
    if (openpty(&terminal, &runSide, nullptr, nullptr, &size) != 0)
        return {};
    OnTerminal run;
    tcgetattr(runSide, &run.before);
    int errors[2];
    if (pipe(errors) != 0)
        return {};
    const int nothing = open("/dev/null", O_RDONLY);
    if (!play.typedAhead.isEmpty()) {
        if (write(terminal, play.typedAhead.constData(), size_t(play.typedAhead.size())) != play.typedAhead.size())
            return {};
        onterminal::readEcho(terminal, play.typedAhead.size());
    }

    std::vector<QByteArray> words{QByteArray(KAVELO_BANNER_PATH)};
    for (const QString &argument : arguments)
        words.push_back(argument.toUtf8());
    std::vector<char *> argv = onterminal::pointers(words);
    std::vector<QByteArray> variables = onterminal::environmentOf(play);
    std::vector<char *> envp = onterminal::pointers(variables);

    const pid_t child = fork();
    if (child == 0) { // only calls that are safe after fork, up to exec
        setsid();
        ioctl(runSide, TIOCSCTTY, 0);
        dup2(play.inputFromTerminal ? runSide : nothing, STDIN_FILENO);
        dup2(runSide, STDOUT_FILENO);
        dup2(errors[1], STDERR_FILENO);
        close(terminal);
        close(runSide);
        close(nothing);
        close(errors[0]);
        close(errors[1]);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(errors[1]);
    close(nothing);

    TerminalLine screen(play.answering.value_or(kavelo::AmbiguousWidth::Narrow), play.lineBefore);
    struct Answer {
        qint64 dueMs;
        QByteArray bytes;
    };
    std::deque<Answer> answers;
    qsizetype played = 0;
    QElapsedTimer time;
    time.start();
    int status = 0;
    bool ended = false;
    while (time.elapsed() < 60000) {
        pollfd ready[] = {{terminal, POLLIN, 0}, {errors[0], POLLIN, 0}};
        poll(ready, 2, 2);
        char buffer[4096];
        if (ready[0].revents & POLLIN) {
            const ssize_t got = read(terminal, buffer, sizeof buffer);
            if (got > 0)
                run.shown.append(buffer, got);
        }
        if (ready[1].revents & POLLIN) {
            const ssize_t got = read(errors[0], buffer, sizeof buffer);
            if (got > 0)
                run.err.append(buffer, got);
        }
        // Each request answered once, from the screen as it stood then.
        for (;;) {
            const qsizetype position = run.shown.indexOf("\x1b[6n", played);
            const qsizetype attributes = run.shown.indexOf("\x1b[c", played);
            if (position < 0 && attributes < 0)
                break;
            const bool isPosition = position >= 0 && (attributes < 0 || position < attributes);
            const qsizetype end = isPosition ? position + 4 : attributes + 3;
            screen.play(run.shown.mid(played, end - played));
            played = end;
            if (play.answering)
                answers.push_back({time.elapsed() + play.answerAfterMs,
                                   isPosition ? "\x1b[1;" + QByteArray::number(screen.cursor + 1) + "R"
                                              : QByteArray("\x1b[?62;22c")});
        }
        while (!answers.empty() && answers.front().dueMs <= time.elapsed()) {
            const QByteArray &answer = answers.front().bytes;
            if (write(terminal, answer.constData(), size_t(answer.size())) != answer.size())
                return {};
            answers.pop_front();
        }
        if (!ended && play.meanwhile)
            play.meanwhile(child, terminal, run.shown);
        if (ended && answers.empty() && !(ready[0].revents & POLLIN) && !(ready[1].revents & POLLIN))
            break;
        ended = ended || waitpid(child, &status, WNOHANG) == child;
    }
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    } else if (WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.signal = WTERMSIG(status);
    }
    tcgetattr(runSide, &run.after);
    run.leftToRead = onterminal::waitingInput(runSide);
    close(terminal);
    close(runSide);
    close(errors[0]);
    return run;
}
