#include "bannerbox.h"
#include "formmain.h"
#include "kaveloapplication.h"
#include "startup.h"

#include <QClipboard>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <algorithm>

// Under a real X server, with real key presses: Ctrl+B puts the banner on the X
// clipboard, and another client reads back exactly the banner text.
class TestXClipboard : public QObject {
    Q_OBJECT

    // Runs a program to its end while the event loop keeps going: X selections are
    // served by the owning process, so a blocking wait would starve xclip.
    static void run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
    {
        QProcess process;
        process.start(program, arguments);
        QVERIFY2(process.waitForStarted(5000), qPrintable(program + QStringLiteral(" did not start; tools/setup-debian.sh installs it")));
        QVERIFY2(QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, 20000),
                 qPrintable(program + QStringLiteral(" did not end")));
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                 qPrintable(program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError())));
        if (output)
            *output = process.readAllStandardOutput();
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    void cleanup()
    {
        delete FormMain;
        FormMain = nullptr;
    }

    void ctrlBServesBannerToOtherClients()
    {
        const QString word = QStringLiteral("Kavelo");
        createForm(FormMain);
        FormMain->show();
        FormMain->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FormMain));
        auto *input = FormMain->findChild<QLineEdit *>(QStringLiteral("LabeledEditText"));
        const auto *box = FormMain->findChild<BannerBox *>(QStringLiteral("MemoBanner"));
        QVERIFY(input && box);
        input->setFocus();
        QVERIFY(QTest::qWaitFor([input] { return input->hasFocus(); }));

        run(QStringLiteral("xdotool"), {QStringLiteral("type"), word});
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(QTest::qWaitFor([&] { return input->text() == word; }));

        // Typing rebuilt the banner at each key.
        const QString banner = box->bannerText();
        QVERIFY(banner.count(QStringLiteral("\r\n")) > 1);
        QVERIFY(banner.endsWith(QStringLiteral("\r\n")));
        QVERIFY(!QGuiApplication::clipboard()->ownsClipboard());

        run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+b")});
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(QTest::qWaitFor([] { return QGuiApplication::clipboard()->ownsClipboard(); }));

        QByteArray read;
        run(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")}, &read);
        QVERIFY(!QTest::currentTestFailed());
        qInfo("xclip read %lld bytes: %s", qlonglong(read.size()), read.toHex(' ').constData());
        QCOMPARE(read, banner.toUtf8());

        // Plain text in its X forms only: no HTML, no rich text.
        QByteArray targets;
        run(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"), QStringLiteral("TARGETS")}, &targets);
        QVERIFY(!QTest::currentTestFailed());
        QStringList offered = QString::fromLatin1(targets).split(u'\n', Qt::SkipEmptyParts);
        std::sort(offered.begin(), offered.end());
        qInfo("targets offered: %s", qPrintable(offered.join(u' ')));
        QCOMPARE(offered, QStringList({"MULTIPLE", "SAVE_TARGETS", "STRING", "TARGETS", "TEXT",
                                       "TIMESTAMP", "UTF8_STRING", "text/plain"}));
    }
};

int main(int argc, char *argv[])
{
    KaveloApplication app(argc, argv);
    // Nothing here may fail; an error box would wait for a click that never comes.
    app.setReporter([](const QString &text) { qFatal("error report: %s", qPrintable(text)); });
    TestXClipboard test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_xclipboard.moc"
