/*
 * Runs the built kavelo as a child process with every display variable removed and checks what it
 * prints and how it exits. --help and --version must be answered on standard output without a
 * display, any other arguments must try to open the window and fail, and a failed write to
 * standard output must give exit code 1 and a message. QTEST_GUILESS_MAIN keeps the test itself
 * free of any display.
 */
#include <QProcess>
#include <QTest>

#include <sys/resource.h>

namespace {

struct Finished {
    // These defaults are what a run that does not finish in time reports, so such a run fails each
    // test's exit checks.
    bool normalExit = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the real kavelo as a terminal without any display would: no X or Wayland
// display, no Qt platform chosen. Standard output goes to outputFile if given.
Finished runKavelo(const QStringList &arguments, const QString &outputFile = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing these leaves the child with no display and no chosen platform, whatever the test's
    // own environment sets.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    // Qt aborts a window that finds no display; that abort leaves no core file.
    process.setChildProcessModifier([] {
        // This runs in the child after fork and before exec, so only kavelo's core size limit is
        // set to zero.
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
    });
    process.start(QStringLiteral(KAVELO_PATH), arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit, process.exitCode(), process.readAllStandardOutput(),
            process.readAllStandardError()};
}

} // namespace

class TestInfoOptions : public QObject {
    Q_OBJECT

    static QByteArray version() { return QByteArrayLiteral("kavelo " KAVELO_VERSION "\n"); }

private slots:
    void answeredWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("help");
        QTest::newRow("--version") << QStringList{"--version"} << false;
        QTest::newRow("--help") << QStringList{"--help"} << true;
        QTest::newRow("--help first") << QStringList{"--help", "--version"} << true;
        QTest::newRow("--version first") << QStringList{"--version", "--help"} << false;
        // Qt's own -platform option and a word that is no option come before --version, and kavelo
        // still answers with the version.
        QTest::newRow("after Qt's options and a stray word")
            << QStringList{"-platform", "xcb", "banner", "--version"} << false;
    }
    void answeredWithoutDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, help);
        const Finished finished = runKavelo(arguments);
        QVERIFY(finished.normalExit);
        QCOMPARE(finished.exitCode, 0);
        QCOMPARE(finished.err, QByteArray());
        if (help) {
            QVERIFY2(finished.out.startsWith("Usage: kavelo [--help | --version]\n"), finished.out);
            QVERIFY(finished.out.contains("\n  --version  Show the version and exit.\n"));
        } else {
            QCOMPARE(finished.out, version());
        }
    }

    // Anything else opens the window as before, which here has no display to open
    // on: the run fails, and prints nothing on standard output.
    void otherArgumentsOpenTheWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("--versions") << QStringList{"--versions"};
        QTest::newRow("-help") << QStringList{"-help"};
    }
    void otherArgumentsOpenTheWindow()
    {
        QFETCH(QStringList, arguments);
        const Finished finished = runKavelo(arguments);
        // An abnormal exit counts as well as a nonzero exit code, since Qt may abort the window
        // that finds no display.
        QVERIFY(!finished.normalExit || finished.exitCode != 0);
        QCOMPARE(finished.out, QByteArray());
        QVERIFY2(finished.err.contains("display"), finished.err);
    }

    void unwritableOutputFails()
    {
        // Writes to /dev/full fail with ENOSPC, so the version text cannot be written, and kavelo
        // must say so on standard error and exit with 1.
        const Finished finished = runKavelo({QStringLiteral("--version")}, QStringLiteral("/dev/full"));
        QVERIFY(finished.normalExit);
        QCOMPARE(finished.exitCode, 1);
        QCOMPARE(finished.err, QByteArray("kavelo: cannot write to standard output: No space left on device\n"));
    }
};

QTEST_GUILESS_MAIN(TestInfoOptions)
#include "test_infooptions.moc"
