/*
 * Tests MouseUpNotifier on a check box that starts checked. The notifier signals mouseUp when a
 * mouse button is released over the box, and for the left button the box has already toggled when
 * the signal arrives. A press alone gives no notice, and neither does a toggle from the keyboard.
 */
#include "forms/mouseupnotifier.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kavelo;

class TestMouseUpNotifier : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    QCheckBox *box = nullptr;
    MouseUpNotifier *notifier = nullptr;

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        box = new QCheckBox(QStringLiteral("trim"), window.get());
        box->setGeometry(10, 10, 149, 17);
        box->setChecked(true);
        notifier = new MouseUpNotifier(box);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() { window.reset(); }

    // The state seen when the notice arrives, for each button released.
    void release_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("checkedAtNotice");
        // The left button toggles the box before the notice, so the slot sees false.
        QTest::newRow("left: already toggled") << Qt::LeftButton << false;
        // Right and middle buttons still give a notice but leave the box checked.
        QTest::newRow("right: nothing toggled") << Qt::RightButton << true;
        QTest::newRow("middle: nothing toggled") << Qt::MiddleButton << true;
    }
    void release()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, checkedAtNotice);
        QList<bool> seen;
        // Records the box's state at each notice, so that a row can tell whether the toggle came
        // before the signal.
        connect(notifier, &MouseUpNotifier::mouseUp, this, [&] { seen << box->isChecked(); });
        QTest::mouseClick(box, button, {}, QPoint(5, 8));
        QCOMPARE(seen, QList<bool>{checkedAtNotice});
        QCOMPARE(box->isChecked(), checkedAtNotice);
    }

    void keyboardToggleIsNoRelease()
    {
        QSignalSpy notices(notifier, &MouseUpNotifier::mouseUp);
        box->setFocus();
        // Space toggles the box, which ends unchecked, yet no mouse release means no notice.
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(!box->isChecked());
        QCOMPARE(notices.size(), 0);
    }

    void pressOnlyIsNoRelease()
    {
        QSignalSpy notices(notifier, &MouseUpNotifier::mouseUp);
        QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 8));
        QCOMPARE(notices.size(), 0);
        QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(5, 8));
        // The notice comes with the release, not the press.
        QCOMPARE(notices.size(), 1);
    }
};

QTEST_MAIN(TestMouseUpNotifier)
#include "test_mouseupnotifier.moc"
