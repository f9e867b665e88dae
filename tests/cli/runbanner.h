#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <csignal>
#include <utility>

#include <sys/resource.h>

// How a run of the real kavelo-banner ended; exit code -1 when it did not end
// normally within two minutes.
struct Finished {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the real kavelo-banner. The environment is the test's, on the offscreen
// platform, unless the caller gives another.
inline Finished runBanner(const QStringList &arguments, const QByteArray &input = {},
                          const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KAVELO_BANNER_PATH), arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// A resource limit (RLIMIT_AS, RLIMIT_FSIZE) and its value, soft and hard.
using ResourceLimit = std::pair<int, rlim_t>;

// Runs the real kavelo-banner as runBanner does, but under the limits, set in the
// child before it starts, and with SIGXFSZ ignored there, so that a write past a
// file-size limit fails with EFBIG rather than ending the program. Exit code -1
// when it did not end normally within the seconds given.
inline Finished runBannerLimited(const QStringList &arguments, const QList<ResourceLimit> &limits, int seconds,
                                 const QByteArray &input = {})
{
    QProcess process;
    process.setChildProcessModifier([limits] {
        for (const ResourceLimit &limit : limits) {
            const rlimit value{limit.second, limit.second};
            setrlimit(limit.first, &value);
        }
        std::signal(SIGXFSZ, SIG_IGN);
    });
    process.start(QStringLiteral(KAVELO_BANNER_PATH), arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(seconds * 1000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// What kavelo-banner prints for a command line it cannot use.
inline QByteArray usageError(const QByteArray &message)
{
    return "kavelo-banner: " + message + "\nTry 'kavelo-banner --help' for more information.\n";
}
