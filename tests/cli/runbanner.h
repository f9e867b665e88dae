#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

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

// What kavelo-banner prints for a command line it cannot use.
inline QByteArray usageError(const QByteArray &message)
{
    return "kavelo-banner: " + message + "\nTry 'kavelo-banner --help' for more information.\n";
}
