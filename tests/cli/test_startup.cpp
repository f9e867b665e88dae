#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// What a run of the real program starts, seen from the files it opens: a banner
// in a FIGlet font is characters from a file, and starts neither Qt Gui (its
// platform plugin) nor fontconfig (its configuration and caches); a face needs both.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void filesOpened_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("drawsWithFaces");

        QTest::newRow("FIGlet font by name") << QStringList{"-f", "standard", "Hello"} << false;
        QTest::newRow("FIGlet font by path") << QStringList{"-f", "/usr/share/figlet/standard.flf", "Hello"} << false;
        QTest::newRow("FIGlet font in colour, as SVG")
            << QStringList{"-f", "standard", "--gradient", "rainbow", "-E", "svg", "Hello"} << false;
        QTest::newRow("FIGlet font that cannot be found") << QStringList{"-f", "nosuchfont.flf", "Hello"} << false;
        QTest::newRow("a face") << QStringList{"-f", "DejaVu Sans", "Hi"} << true;
        QTest::newRow("the font list") << QStringList{"--list-fonts", "standard"} << true;
        QTest::newRow("a FIGlet font file's entry")
            << QStringList{"--list-fonts", "/usr/share/figlet/standard.flf"} << false;
    }
    void filesOpened()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, drawsWithFaces);

        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        QVERIFY2(!strace.isEmpty(), "strace is not installed (tools/setup-debian.sh test installs it)");
        QTemporaryDir folder;
        const QString trace = folder.filePath(QStringLiteral("trace"));
        QProcess process;
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(strace, QStringList{"-f", "-e", "trace=openat", "-o", trace, KAVELO_BANNER_PATH} + arguments);
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);

        QFile file(trace);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList fontconfig, platform;
        for (const QByteArray &line : file.readAll().split('\n')) {
            // Its configuration and caches; not its library, which every run loads.
            if (line.contains("fonts.conf") || line.contains("/etc/fonts") || line.contains("/fontconfig/"))
                fontconfig << QString::fromUtf8(line);
            if (line.contains("/platforms/"))
                platform << QString::fromUtf8(line);
        }
        QVERIFY2(fontconfig.isEmpty() != drawsWithFaces, qPrintable(fontconfig.join(u'\n')));
        QVERIFY2(platform.isEmpty() != drawsWithFaces, qPrintable(platform.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "test_startup.moc"
