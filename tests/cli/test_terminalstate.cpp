#include "tests/cli/onterminal.h"
#include "tests/cli/runbanner.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <csignal>

#include <termios.h>
#include <unistd.h>

namespace {

// A banner of about 90 kB, a colour code in nearly every cell: more than a
// terminal's buffers hold, so that a run waits mid-row while it reads nothing.
const QStringList colouredRows{
    QStringLiteral("-m"),       QStringLiteral("half"),        QStringLiteral("--gradient"),
    QStringLiteral("red,blue"), QStringLiteral("-s"),          QStringLiteral("100"),
    QStringLiteral("-f"),       QStringLiteral("DejaVu Sans"), QStringLiteral("Kavelo in colour")};

bool colourSet(const QByteArray &shown)
{
    return shown.contains("\x1b[38;");
}

// Whether the last colour code shown is a reset, or there is none.
bool noColourLeft(const QByteArray &shown)
{
    static const QRegularExpression code(QStringLiteral("\x1b\\[[0-9;]*m"));
    QString last;
    for (const QRegularExpressionMatch &match : code.globalMatch(QString::fromLatin1(shown)))
        last = match.captured();
    return last.isEmpty() || last == QStringLiteral("\x1b[0m");
}

QByteArray tail(const QByteArray &shown)
{
    return shown.right(120).toPercentEncoding("[;");
}

} // namespace

// A run leaves its terminal as it found it however it ends: a signal that
// ends it mid-row or while it asks the terminal sets the terminal's modes back
// and resets colour first; and it runs with standard files closed.
class TestTerminalState : public QObject {
    Q_OBJECT
private slots:
    // The terminal reads nothing for a while once colour is set, so that the
    // run fills its buffers and waits in the middle of a row; then the signal
    // comes. The run ends by it, the last code written a reset.
    void signalMidRow_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("SIGINT") << int(SIGINT) << false;
        QTest::newRow("SIGINT from the interrupt key") << int(SIGINT) << true;
        QTest::newRow("SIGTERM") << int(SIGTERM) << false;
        QTest::newRow("SIGHUP") << int(SIGHUP) << false;
        QTest::newRow("SIGPIPE") << int(SIGPIPE) << false;
    }
    void signalMidRow()
    {
        QFETCH(int, signal);
        QFETCH(bool, byKey);

        TerminalPlay play;
        bool sent = false;
        play.meanwhile = [&](pid_t run, int terminal, const QByteArray &shown) {
            if (sent || !colourSet(shown))
                return;
            QThread::msleep(300);
            if (byKey)
                sent = write(terminal, "\x03", 1) == 1;
            else
                sent = kill(run, signal) == 0;
        };
        const OnTerminal run = runOnTerminal(colouredRows, play);
        QVERIFY(sent);
        QCOMPARE(run.signal, signal);
        QVERIFY(run.modesRestored());
        QVERIFY2(noColourLeft(run.shown), tail(run.shown).constData());
    }

    // SIGINT, SIGTERM and SIGHUP at random moments from the first request of a
    // terminal that answers late and reads slowly: while the run asks, while it
    // writes, or between. Echo and lines are on after each, and no colour set.
    void signalsAtRandomMoments()
    {
        // How long a run takes here from its first request, from one let be.
        TerminalPlay play;
        play.answering = kavelo::AmbiguousWidth::Wide;
        play.answerAfterMs = 100;
        QElapsedTimer sinceAsked;
        qint64 runMs = 0;
        play.meanwhile = [&](pid_t, int, const QByteArray &shown) {
            if (colourSet(shown))
                QThread::msleep(3);
            if (!sinceAsked.isValid() && shown.contains("\x1b[6n"))
                sinceAsked.start();
            runMs = sinceAsked.isValid() ? sinceAsked.elapsed() : 0;
        };
        QCOMPARE(runOnTerminal(colouredRows, play).exitCode, 0);
        QVERIFY(runMs > 0);

        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        const int ending[] = {SIGINT, SIGTERM, SIGHUP};
        int beforeRows = 0;
        int whileWriting = 0;
        for (int i = 0; i < 50; ++i) {
            const int signal = ending[i % 3];
            const qint64 afterMs = random.bounded(runMs);
            sinceAsked.invalidate();
            bool sent = false;
            play.meanwhile = [&](pid_t run, int, const QByteArray &shown) {
                if (colourSet(shown))
                    QThread::msleep(3);
                if (sent || !shown.contains("\x1b[6n"))
                    return;
                if (!sinceAsked.isValid())
                    sinceAsked.start();
                if (sinceAsked.elapsed() < afterMs)
                    return;
                sent = kill(run, signal) == 0;
                ++(colourSet(shown) ? whileWriting : beforeRows);
            };
            const OnTerminal run = runOnTerminal(colouredRows, play);
            const QByteArray at = QStringLiteral("run %1, signal %2 %3 ms after the first request (seed %4): %5")
                                      .arg(i)
                                      .arg(signal)
                                      .arg(afterMs)
                                      .arg(seed)
                                      .arg(QString::fromLatin1(tail(run.shown)))
                                      .toUtf8();
            QVERIFY2(sent ? run.signal == signal || run.exitCode == 0 : run.exitCode == 0, at.constData());
            QVERIFY2((run.after.c_lflag & (ECHO | ICANON)) == (ECHO | ICANON), at.constData());
            QVERIFY2(noColourLeft(run.shown), at.constData());
        }
        QVERIFY2(beforeRows > 0 && whileWriting > 0,
                 qPrintable(QStringLiteral("%1 before the rows, %2 while writing").arg(beforeRows).arg(whileWriting)));
    }

    // A standard file closed is as if on /dev/null, read only: input ends at
    // once, and output cannot be written.
    void closedStandardFile_data()
    {
        QTest::addColumn<int>("closed");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("banner");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("input closed, no words: no banner")
            << int(STDIN_FILENO) << QStringList() << 0 << false << QByteArray();
        QTest::newRow("input closed, words: their banner")
            << int(STDIN_FILENO) << QStringList{QStringLiteral("Hi")} << 0 << true << QByteArray();
        QTest::newRow("output closed: said") << int(STDOUT_FILENO) << QStringList{QStringLiteral("Hi")} << 1 << false
                                             << QByteArray("kavelo-banner: cannot write to standard output.\n");
        QTest::newRow("error closed: the banner")
            << int(STDERR_FILENO) << QStringList{QStringLiteral("Hi")} << 0 << true << QByteArray();
    }
    void closedStandardFile()
    {
        QFETCH(int, closed);
        QFETCH(QStringList, arguments);

        QProcess process;
        process.setChildProcessModifier([closed] { close(closed); });
        process.start(QStringLiteral(KAVELO_BANNER_PATH), arguments);
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QTEST(process.exitCode(), "exitCode");
        QTEST(!process.readAllStandardOutput().isEmpty(), "banner");
        QTEST(process.readAllStandardError(), "err");
    }
};

QTEST_MAIN(TestTerminalState)
#include "test_terminalstate.moc"
