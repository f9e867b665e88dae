/*
 * Runs the application shell's tests inside a real KaveloApplication: Japanese Qt translations,
 * font substitution, the error guard around handlers and form creation, and a full run of the
 * program closed in two ways. main builds the application before the test object, so app() can
 * cast qApp. init then installs a reporter that collects each report into reports, which every
 * slot checks. The expected texts show a program error's message with a period added, memory
 * exhaustion as its own message, and any other exception as an empty text.
 */
#include "app/kaveloapplication.h"
#include "app/startup.h"
#include "engine/error.h"
#include "forms/formabout.h"
#include "forms/formmain.h"
#include "forms/handlerguard.h"

#include <QAction>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>

using namespace kavelo;

namespace {

// A window whose creation handler fails, run under the error guard as a form runs it.
class FailingCreation : public QWidget {
public:
    // Consumes the form-creation event by running a throwing handler under the guard. The failure
    // becomes one report, and the event still counts as handled.
    bool event(QEvent *event) override
    {
        if (event->type() == formCreateEventType()) {
            kavelo::runGuardedHandler([] { throw kavelo::Exception(QStringLiteral("作成に失敗しました")); });
            return true;
        }
        return QWidget::event(event);
    }
};

// A window that cannot be constructed.
class FailingConstruction : public QWidget {
public:
    // Throws from the constructor, so no object exists and createForm never gets a pointer to
    // assign.
    FailingConstruction() { throw kavelo::Exception(QStringLiteral("ウィンドウを作れません")); }
};

enum class Failure { Program, Memory, Other };

// Program and Memory throw directly, while Other falls out of the switch to a std::runtime_error.
[[noreturn]] void fail(Failure failure)
{
    switch (failure) {
    case Failure::Program:
        throw kavelo::Exception(QStringLiteral("ボタンが壊れました"));
    case Failure::Memory:
        throw std::bad_alloc();
    case Failure::Other:
        break;
    }
    throw std::runtime_error("broken");
}

} // namespace

// Lets Failure be used as a QTest data column.
Q_DECLARE_METATYPE(Failure)

class TestShell : public QObject {
    Q_OBJECT

    KaveloApplication *app() const { return static_cast<KaveloApplication *>(qApp); }
    // Texts passed to the reporter during the current test, in order.
    QStringList reports;

private slots:
    void init()
    {
        reports.clear();
        // Cleared before each slot so every test sees only its own reports.
        app()->setReporter([this](const QString &text) { reports << text; });
    }

    void qtSpeaksJapanese()
    {
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("元に戻す(&U)"));
        QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "&Copy"), QStringLiteral("コピー(&C)"));
    }

    void fontsSubstituted()
    {
        // The requested family must come back as IPAGothic, which shows the substitution is in
        // place.
        QCOMPARE(QFontInfo(QFont(QStringLiteral("ＭＳ ゴシック"))).family(), QStringLiteral("IPAGothic"));
    }

    // A real click whose handler, bound through the error guard as the windows bind
    // theirs, throws: reported through the application's report, and the program
    // goes on.
    void handlerFailureIsReported_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("shown");
        QTest::newRow("program error, its message") << Failure::Program << "ボタンが壊れました.";
        QTest::newRow("memory ran out, said so") << Failure::Memory << "メモリが足りません.";
        QTest::newRow("anything else, an empty box") << Failure::Other << "";
    }
    void handlerFailureIsReported()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, shown);
        QWidget window;
        auto *button = new QPushButton(QStringLiteral("x"), &window);
        auto *field = new QLineEdit(&window);
        field->move(0, 40);
        // Each click runs fail under the guard, the same way the windows bind their handlers.
        connect(button, &QPushButton::clicked, this,
                [failure] { kavelo::runGuardedHandler([failure] { fail(failure); }); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(reports, QStringList{shown});

        // Typing still works after the failure, which shows the window keeps handling input.
        QTest::keyClicks(field, QStringLiteral("ok"));
        QCOMPARE(field->text(), QStringLiteral("ok"));
        QTest::mouseClick(button, Qt::LeftButton);
        // A second click reports again, so a failure does not disable the handler.
        QCOMPARE(reports, (QStringList{shown, shown}));
    }

    void creationFailureIsReportedAndStartUpGoesOn()
    {
        FailingCreation *first = nullptr;
        QWidget *second = nullptr;
        // createForm still assigns first when that form's creation handler fails, so start-up goes
        // on to the second form.
        runGuardedStartup(*app(), [&] {
            createForm(first);
            createForm(second);
        });
        QCOMPARE(reports, QStringList{QStringLiteral("作成に失敗しました.")});
        QVERIFY(first);
        QVERIFY(second);
        // Both forms were created in this test and are deleted here.
        delete second;
        delete first;
    }

    void constructionFailureEndsStartUp()
    {
        FailingConstruction *first = nullptr;
        QWidget *second = nullptr;
        // The constructor's throw leaves first unassigned and ends the start-up function before
        // the second createForm, giving one report.
        runGuardedStartup(*app(), [&] {
            createForm(first);
            createForm(second);
        });
        QCOMPARE(reports, QStringList{QStringLiteral("ウィンドウを作れません.")});
        QVERIFY(!first);
        QVERIFY(!second);
    }

    void otherStartUpFailureShowsEmptyBox()
    {
        runGuardedStartup(*app(), [] { fail(Failure::Other); });
        // A runtime_error yields one report whose text is empty.
        QCOMPARE(reports, QStringList{QString()});
    }

    // The program as main runs it, ended by each way of closing the main window.
    void programEnds_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("File > Exit") << true;
        QTest::newRow("close button or Alt+F4") << false;
    }
    void programEnds()
    {
        QFETCH(bool, fromMenu);
        bool bothCreated = false;
        bool aboutHidden = false;
        // Runs once runKavelo's event loop has started. It records that both forms exist, that the
        // About form is a child of the main form and hidden, and then closes the main window in
        // the chosen way.
        QTimer::singleShot(0, app(), [&] {
            bothCreated = FormMain && FormAbout && FormAbout->parentWidget() == FormMain;
            aboutHidden = FormMain->isVisible() && !FormAbout->isVisible();
            if (fromMenu)
                FormMain->findChild<QAction *>(QStringLiteral("MIMainFileExit"))->trigger();
            else
                FormMain->windowHandle()->close();
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // Ends the loop with code 1 if closing never ends the program. A timer still active
        // afterwards shows the loop ended before 20 seconds had passed.
        connect(&watchdog, &QTimer::timeout, app(), [] { QCoreApplication::exit(1); });
        watchdog.start(20000);
        runKavelo(*app());
        QVERIFY(watchdog.isActive());
        QVERIFY(bothCreated);
        QVERIFY(aboutHidden);
        // Closing must clear both form pointers and produce no report.
        QVERIFY(!FormMain);
        QVERIFY(!FormAbout);
        QVERIFY(reports.isEmpty());
    }
};

int main(int argc, char *argv[])
{
    // Built first so that qApp is a KaveloApplication for every slot.
    KaveloApplication app(argc, argv);
    TestShell test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_shell.moc"
