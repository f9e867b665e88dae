// kavelo-measured-run LIMIT_MS INPUT OUTPUT PROGRAM [ARGUMENT...]
//
// Runs PROGRAM with standard input from the file INPUT and its output to the file
// OUTPUT (/dev/null to drop it),
// kills it once it has run LIMIT_MS, and prints one line: "exited CODE" or "killed",
// then the wall milliseconds and the peak resident memory in KiB (ru_maxrss).
//
// kavelo-cli-bench measures through this small process of its own because a child's
// ru_maxrss starts from the resident memory of the process that forked it: forked
// from the bench, with Qt loaded, even figlet would show the bench's megabytes.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Only what is safe between fork and exec: no allocation, no stdio.
[[noreturn]] void execWithFiles(const char *input, const char *output, char **argv)
{
    const int in = open(input, O_RDONLY);
    const int out = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || null < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0
        || dup2(null, STDERR_FILENO) < 0)
        _exit(127);
    execv(argv[0], argv);
    _exit(127);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: kavelo-measured-run LIMIT_MS INPUT OUTPUT PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const int limitMs = std::atoi(argv[1]);
    const double start = nowMs();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("kavelo-measured-run: fork");
        return 1;
    }
    if (child == 0)
        execWithFiles(argv[2], argv[3], argv + 4);

    // A pidfd becomes readable when the child ends: poll() then waits with a limit.
    const int pidfd = int(syscall(SYS_pidfd_open, child, 0));
    if (pidfd < 0) {
        std::perror("kavelo-measured-run: pidfd_open");
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return 1;
    }
    pollfd ended{pidfd, POLLIN, 0};
    int ready = 0;
    for (int left = limitMs; left > 0; left = limitMs - int(nowMs() - start)) {
        ready = poll(&ended, 1, left);
        if (ready >= 0 || errno != EINTR)
            break;
    }
    const bool killed = ready != 1;
    if (killed)
        kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double wallMs = nowMs() - start;

    if (killed)
        std::printf("killed");
    else
        std::printf("exited %d", WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    std::printf(" %.3f %ld\n", wallMs, usage.ru_maxrss);
    return 0;
}
