#include "cli/endingsignals.h"

#include <atomic>
#include <cerrno>
#include <csignal>

#include <unistd.h>

namespace kavelo {

namespace {

constexpr int endingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE};

// The handler reads these: atomics that need no lock, each set whole.
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<const char *>::is_always_lock_free);

std::atomic<int> undoFd{-1};
std::atomic<const char *> undoBytes{nullptr};

// Written only while modesFd is -1.
termios savedModes;
std::atomic<int> modesFd{-1};

void writeWhole(int fd, const char *bytes)
{
    size_t left = 0;
    while (bytes[left] != '\0')
        ++left;
    while (left > 0) {
        const ssize_t wrote = write(fd, bytes, left);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return;
        bytes += wrote;
        left -= size_t(wrote);
    }
}

void putBackAndEnd(int signal)
{
    const int savedErrno = errno;
    const int terminal = modesFd.load();
    if (terminal >= 0)
        tcsetattr(terminal, TCSANOW, &savedModes);
    const char *bytes = undoBytes.load();
    if (bytes)
        writeWhole(undoFd.load(), bytes);
    // The signal is blocked while it is handled: raised again, it ends the run
    // as its default action once the handler returns.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signal, &byDefault, nullptr);
    raise(signal);
    errno = savedErrno;
}

} // namespace

void catchEndingSignals()
{
    struct sigaction handler {};
    handler.sa_handler = putBackAndEnd;
    // Another ending signal waits until the first has put everything back.
    sigemptyset(&handler.sa_mask);
    for (const int signal : endingSignals)
        sigaddset(&handler.sa_mask, signal);
    handler.sa_flags = SA_RESTART;
    for (const int signal : endingSignals) {
        struct sigaction before {};
        // A signal ignored from the start, as nohup and background jobs have
        // them, stays ignored.
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            sigaction(signal, &handler, nullptr);
    }
}

void restoreModesOnSignal(int fd, const termios &modes)
{
    modesFd.store(-1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    savedModes = modes;
    modesFd.store(fd);
}

void forgetModesOnSignal()
{
    modesFd.store(-1);
}

void writeOnSignal(int fd, const char *bytes)
{
    undoBytes.store(nullptr);
    undoFd.store(fd);
    undoBytes.store(bytes);
}

} // namespace kavelo
