/*
 * Checks that KeyToggleNotifier, attached to a check box, emits toggledByKey only when the
 * keyboard toggles the box, and that the box has already taken its new state when the signal
 * arrives. Each row of notices acts on the focused box, which starts checked. It then compares the
 * states recorded at each notice and the box's final state with the row's expectations.
 */
#include "forms/keytogglenotifier.h"

#include <QCheckBox>
#include <QTest>

#include <functional>
#include <memory>

using namespace kavelo;

using Action = std::function<void(QCheckBox *)>;
Q_DECLARE_METATYPE(Action)

class TestKeyToggleNotifier : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    QCheckBox *box = nullptr;
    KeyToggleNotifier *notifier = nullptr;

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        box = new QCheckBox(QStringLiteral("trim"), window.get());
        box->setGeometry(10, 10, 149, 17);
        box->setChecked(true);
        notifier = new KeyToggleNotifier(box);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The box needs the focus, or the key clicks of the Space rows would toggle nothing.
        box->setFocus();
    }

    void cleanup() { window.reset(); }

    // The states seen when notices arrive: only a toggle from the keyboard gives one,
    // and the box has toggled by then.
    void notices_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QList<bool>>("seen");
        QTest::addColumn<bool>("checked");
        QTest::newRow("Space") << Action([](QCheckBox *b) { QTest::keyClick(b, Qt::Key_Space); }) << QList<bool>{false}
                               << false;
        // Two Spaces toggle checked to unchecked and back, so the notices see false then true and
        // the box ends checked.
        QTest::newRow("Space twice") << Action([](QCheckBox *b) { QTest::keyClicks(b, QStringLiteral("  ")); })
                                     << QList<bool>{false, true} << true;
        QTest::newRow("a letter toggles nothing")
            << Action([](QCheckBox *b) { QTest::keyClick(b, Qt::Key_A); }) << QList<bool>{} << true;
        // A click that toggles the box still gives no notice, because the toggle did not come from
        // the keyboard.
        QTest::newRow("mouse click") << Action([](QCheckBox *b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 8));
        }) << QList<bool>{} << false;
        QTest::newRow("set by the program")
            << Action([](QCheckBox *b) { b->setChecked(false); }) << QList<bool>{} << false;
    }
    void notices()
    {
        QFETCH(Action, action);
        QFETCH(QList<bool>, seen);
        QFETCH(bool, checked);
        QList<bool> noticed;
        // Records the box's state at each notice, so that a row can tell whether the toggle came
        // before the signal.
        connect(notifier, &KeyToggleNotifier::toggledByKey, this, [&] { noticed << box->isChecked(); });
        action(box);
        QCOMPARE(noticed, seen);
        QCOMPARE(box->isChecked(), checked);
    }
};

QTEST_MAIN(TestKeyToggleNotifier)
#include "test_keytogglenotifier.moc"
