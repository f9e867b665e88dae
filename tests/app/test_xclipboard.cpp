#include "app/kaveloapplication.h"
#include "forms/bannerbox.h"
#include "forms/formmain.h"
#include "tests/forms/formfixture.h"
#include "tests/support/htmlpre.h"

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include <signal.h>

using namespace kavelo;

// Under a real X server, with real key presses: Ctrl+B puts the banner on the X
// clipboard, and another client reads back exactly the banner text.
class TestXClipboard : public QObject {
    Q_OBJECT

    FormFixture<> form;

    // Runs a program to its end while the event loop keeps going: X selections are
    // served by the owning process, so a blocking wait would starve xclip.
    static void run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
    {
        QProcess process;
        process.start(program, arguments);
        QVERIFY2(process.waitForStarted(5000),
                 qPrintable(program + QStringLiteral(" did not start; tools/setup-debian.sh installs it")));
        QVERIFY2(QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, 20000),
                 qPrintable(program + QStringLiteral(" did not end")));
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                 qPrintable(program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError())));
        if (output)
            *output = process.readAllStandardOutput();
    }

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    void cleanup() { form.destroy(); }

    void ctrlBServesBannerToOtherClients()
    {
        const QString word = QStringLiteral("Kavelo");
        QVERIFY(form.open());
        auto *input = form.child<QLineEdit>(QStringLiteral("LabeledEditText"));
        const auto *box = form.child<BannerBox>(QStringLiteral("MemoBanner"));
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
        run(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")},
            &read);
        QVERIFY(!QTest::currentTestFailed());
        qInfo("xclip read %lld bytes: %s", qlonglong(read.size()), read.toHex(' ').constData());
        QCOMPARE(read, banner.toUtf8());

        // Plain text in its X forms only: no HTML, no rich text.
        QByteArray targets;
        run(QStringLiteral("xclip"),
            {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
             QStringLiteral("TARGETS")},
            &targets);
        QVERIFY(!QTest::currentTestFailed());
        QStringList offered = QString::fromLatin1(targets).split(u'\n', Qt::SkipEmptyParts);
        std::sort(offered.begin(), offered.end());
        qInfo("targets offered: %s", qPrintable(offered.join(u' ')));
        QCOMPARE(offered, QStringList({"MULTIPLE", "SAVE_TARGETS", "STRING", "TARGETS", "TEXT", "TIMESTAMP",
                                       "UTF8_STRING", "text/plain"}));
    }

    // Ctrl+Shift+B offers the banner as HTML too, in a <pre>, beside the plain
    // text's very bytes; a later Ctrl+B goes back to plain text alone.
    void ctrlShiftBServesHtmlAndText()
    {
        const QString word = QStringLiteral("Kv");
        QVERIFY(form.open());
        auto *input = form.child<QLineEdit>(QStringLiteral("LabeledEditText"));
        const auto *box = form.child<BannerBox>(QStringLiteral("MemoBanner"));
        input->setText(word);
        input->setFocus();
        QVERIFY(QTest::qWaitFor([input] { return input->hasFocus(); }));
        const QString banner = box->bannerText();
        QVERIFY(banner.count(QStringLiteral("\r\n")) > 1);

        const auto read = [this](const char *target) {
            QByteArray bytes;
            run(QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                 QString::fromLatin1(target)},
                &bytes);
            return bytes;
        };
        const auto targets = [&read] {
            QStringList offered = QString::fromLatin1(read("TARGETS")).split(u'\n', Qt::SkipEmptyParts);
            std::sort(offered.begin(), offered.end());
            return offered;
        };

        run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+shift+b")});
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(QTest::qWaitFor([] { return QGuiApplication::clipboard()->ownsClipboard(); }));
        const QStringList rich = targets();
        QVERIFY(!QTest::currentTestFailed());
        qInfo("targets offered: %s", qPrintable(rich.join(u' ')));
        QVERIFY2(rich.contains(QStringLiteral("text/html")) && rich.contains(QStringLiteral("text/plain")),
                 qPrintable(rich.join(u' ')));
        QCOMPARE(read("text/plain"), banner.toUtf8());
        const QByteArray html = read("text/html");
        QVERIFY(!QTest::currentTestFailed());
        const std::optional<test::ParsedPre> pre = test::parsePre(QString::fromUtf8(html));
        QVERIFY2(pre, html.constData());
        QCOMPARE(pre->text, QString(banner).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

        run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+b")});
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(QTest::qWaitFor([&targets] { return !targets().contains(QStringLiteral("text/html")); }));
        QCOMPARE(targets(), QStringList({"MULTIPLE", "SAVE_TARGETS", "STRING", "TARGETS", "TEXT", "TIMESTAMP",
                                         "UTF8_STRING", "text/plain"}));
        QCOMPARE(read("text/plain"), banner.toUtf8());
    }

    // A clipboard owner that never answers (xclip, stopped): the Paste enabling asks
    // it once for its formats and waits once, then reuses the answer at every Edit
    // key until the clipboard's contents change.
    void stoppedOwnerCostsOneWait()
    {
        QVERIFY(form.open());
        auto *input = form.child<QLineEdit>(QStringLiteral("LabeledEditText"));
        const auto *paste = form.child<QAction>(QStringLiteral("MIMainEditPaste"));
        input->setText(QStringLiteral("Kv"));
        input->setFocus();
        QVERIFY(QTest::qWaitFor([input] { return input->hasFocus(); }));

        QSignalSpy changed(QGuiApplication::clipboard(), &QClipboard::dataChanged);
        QProcess owner;
        owner.start(QStringLiteral("xclip"),
                    {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
        QVERIFY2(owner.waitForStarted(5000), "xclip did not start; tools/setup-debian.sh installs it");
        owner.write("pasted");
        owner.closeWriteChannel();
        QVERIFY(QTest::qWaitFor([&changed] { return !changed.isEmpty(); }, 10000));
        QVERIFY(!QGuiApplication::clipboard()->ownsClipboard());
        QCOMPARE(::kill(pid_t(owner.processId()), SIGSTOP), 0);

        // Ctrl+A runs the Edit enabling first, as every Edit key does.
        const auto editKey = [input] { QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier); };
        QElapsedTimer clock;
        clock.start();
        editKey();
        const qint64 firstKey = clock.restart();
        for (int i = 0; i < 4; ++i)
            editKey();
        const qint64 fourMore = clock.elapsed();
        qInfo("first Edit key %lld ms, four more %lld ms", firstKey, fourMore);
        QVERIFY(!paste->isEnabled());
        QCOMPARE(input->selectedText(), QStringLiteral("Kv"));
        // Asking again would wait again, as long as the first time.
        QVERIFY2(fourMore < firstKey / 2, qPrintable(QString::number(fourMore)));

        // A change of the contents is asked about anew, once the window has heard
        // of it: under load the X server's notice can come after the key.
        changed.clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("ours"));
        QVERIFY(QTest::qWaitFor([&changed] { return !changed.isEmpty(); }, 10000));
        editKey();
        QVERIFY(paste->isEnabled());

        owner.kill();
        QVERIFY(owner.waitForFinished(5000));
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
