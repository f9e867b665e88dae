#include "forms/handlerguard.h"
#include "tests/forms/reportedmessages.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <stdexcept>

using namespace kavelo;

// A handler's body run from inside another's, as Qt runs the handler of a field
// that a body writes: Qt's signal code lies between the two runs.
class TestHandlerGuard : public QObject {
    Q_OBJECT

    QStringList log;

    // Binds a guarded handler to the field's changes.
    void bind(QLineEdit *field, const std::function<void()> &body)
    {
        connect(field, &QLineEdit::textChanged, this, [body] { runGuardedHandler(body); });
    }

private slots:
    void initTestCase()
    {
        reportMessagesTo([this](const QString &message) { log << QStringLiteral("reported: %1").arg(message); });
    }

    void init() { log.clear(); }

    void nestedRun_data()
    {
        QTest::addColumn<bool>("nestedFails");
        QTest::addColumn<bool>("outerChecks");
        QTest::addColumn<bool>("outerFails");
        QTest::addColumn<QStringList>("expected");

        const QString writes = QStringLiteral("outer writes");
        const QString nested = QStringLiteral("nested");
        const QString goesOn = QStringLiteral("outer goes on");
        QTest::newRow("nothing fails") << false << true << false << QStringList{writes, nested, goesOn};
        QTest::newRow("the outer fails, reported at once")
            << false << true << true << QStringList{writes, nested, goesOn, "reported: outer failed"};
        QTest::newRow("the nested fails, the outer stops at its check")
            << true << true << false << QStringList{writes, nested, "reported: nested failed"};
        QTest::newRow("the nested fails, the outer without a check ends first")
            << true << false << false << QStringList{writes, nested, goesOn, "reported: nested failed"};
        QTest::newRow("both fail, the first is reported")
            << true << false << true << QStringList{writes, nested, goesOn, "reported: nested failed"};
    }
    void nestedRun()
    {
        QFETCH(bool, nestedFails);
        QFETCH(bool, outerChecks);
        QFETCH(bool, outerFails);
        QFETCH(QStringList, expected);
        QLineEdit field;
        bind(&field, [&] {
            log << QStringLiteral("nested");
            if (nestedFails)
                throw std::runtime_error("nested failed");
        });

        runGuardedHandler([&] {
            log << QStringLiteral("outer writes");
            field.setText(QStringLiteral("x"));
            if (outerChecks)
                rethrowNestedError();
            log << QStringLiteral("outer goes on");
            if (outerFails)
                throw std::runtime_error("outer failed");
        });

        QCOMPARE(log, expected);

        // Nothing is left over for the next event.
        log.clear();
        runGuardedHandler([&] { field.setText(QStringLiteral("y")); });
        QStringList next{QStringLiteral("nested")};
        if (nestedFails)
            next << QStringLiteral("reported: nested failed");
        QCOMPARE(log, next);
    }

    // Two fields deep: the innermost failure travels out to the one report.
    void failureTwoRunsDown()
    {
        QLineEdit first;
        QLineEdit second;
        bind(&first, [&] {
            second.setText(QStringLiteral("x"));
            log << QStringLiteral("first goes on");
        });
        bind(&second, [] { throw std::runtime_error("second failed"); });

        runGuardedHandler([&] {
            first.setText(QStringLiteral("x"));
            rethrowNestedError();
            log << QStringLiteral("outer goes on");
        });

        QCOMPARE(log, (QStringList{"first goes on", "reported: second failed"}));
    }

    // A handler Qt runs with no guarded run around it reports by itself, and there
    // is then nothing left to rethrow.
    void handlerOnItsOwn()
    {
        QLineEdit field;
        bind(&field, [] { throw std::runtime_error("alone"); });

        field.setText(QStringLiteral("x"));
        rethrowNestedError();

        QCOMPARE(log, QStringList{"reported: alone"});
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestHandlerGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_handlerguard.moc"
