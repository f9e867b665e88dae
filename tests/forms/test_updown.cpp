/*
 * Tests UpDown, a spinner whose buddy line edit shows its position as plain digits. The tests
 * cover clamping to the bounds, following numbers typed into the field, showing a number outside
 * the bounds, and stepping by keys and arrow buttons. init places the spinner beside the field,
 * with a minimum of 1, a position of 24 and the field "24". The rows expect an upper bound of 100
 * that init never sets. A fresh window is built and deleted for each test.
 */
#include "forms/updown.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

using namespace kavelo;

class TestUpDown : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    QLineEdit *field = nullptr;
    UpDown *spinner = nullptr;

    // The arrow button on the upper or lower half.
    QToolButton *arrow(Qt::ArrowType type) const
    {
        // Finds the spinner's child button with the given arrow, or returns nullptr if there is
        // none.
        for (QToolButton *button : spinner->findChildren<QToolButton *>()) {
            if (button->arrowType() == type)
                return button;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        field = new QLineEdit(QStringLiteral("24"), window.get());
        field->setGeometry(384, 18, 42, 21);
        spinner = new UpDown(window.get());
        spinner->setGeometry(426, 18, 17, 21);
        spinner->setMinimum(1);
        // The position is set before the buddy, and the field already reads "24", so the two agree
        // from the start.
        spinner->setPosition(24);
        spinner->setBuddy(field);
    }

    void cleanup() { window.reset(); }

    void positionWrittenAsDigits_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("changes");
        QTest::newRow("within range") << 12 << 12 << "12" << 1;
        QTest::newRow("maximum, no separators") << 100 << 100 << "100" << 1;
        // Positions outside 1..100 are clamped: 200 gives 100 and -5 gives 1, each written once.
        QTest::newRow("above maximum") << 200 << 100 << "100" << 1;
        QTest::newRow("below minimum") << 0 << 1 << "1" << 1;
        QTest::newRow("negative") << -5 << 1 << "1" << 1;
        // Setting the position already held emits no textChanged.
        QTest::newRow("unchanged position writes nothing") << 24 << 24 << "24" << 0;
    }
    void positionWrittenAsDigits()
    {
        QFETCH(int, set);
        QFETCH(int, position);
        QFETCH(QString, text);
        QFETCH(int, changes);
        QSignalSpy changed(field, &QLineEdit::textChanged);
        spinner->setPosition(set);
        QCOMPARE(spinner->position(), position);
        QCOMPARE(field->text(), text);
        QCOMPARE(changed.size(), changes);
    }

    // The field's number is the position: setting the number it shows writes
    // nothing, any other number is written over what was typed.
    void positionFollowsField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("followed");
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("changes");
        QTest::newRow("typed number, set again") << "50" << 50 << 50 << "50" << 0;
        QTest::newRow("typed number, another set") << "50" << 50 << 24 << "24" << 1;
        // "0100" reads as 100, and setting 100 keeps the leading zero because the number is the
        // same.
        QTest::newRow("leading zero, same number set") << "0100" << 100 << 100 << "0100" << 0;
        QTest::newRow("letters keep the position") << "abc" << 24 << 24 << "abc" << 0;
        // Typing "5", "0", "0" follows to 5, then 50, and "500" is out of range, so the position
        // stays 50 and setting 24 overwrites the field.
        QTest::newRow("out of range keeps the last number in range") << "500" << 50 << 24 << "24" << 1;
        // An empty field leaves the position at 24, so setting 12 writes "12" once.
        QTest::newRow("empty keeps the position") << "" << 24 << 12 << "12" << 1;
    }
    void positionFollowsField()
    {
        QFETCH(QString, typed);
        QFETCH(int, followed);
        QFETCH(int, set);
        QFETCH(QString, text);
        QFETCH(int, changes);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, typed);
        QCOMPARE(spinner->position(), followed);
        QSignalSpy changed(field, &QLineEdit::textChanged);
        spinner->setPosition(set);
        QCOMPARE(field->text(), text);
        QCOMPARE(changed.size(), changes);
    }

    // A number shown whatever the bounds: the field reads it, the position rests at
    // the nearer bound, and a field that already reads it is not written.
    void numberShown_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("changes");
        QTest::newRow("within range") << "24" << 12 << "12" << 12 << 1;
        QTest::newRow("above maximum") << "24" << 200 << "200" << 100 << 1;
        // The field already reads 500, so nothing is written, while the position is clamped to
        // 100.
        QTest::newRow("above maximum, shown already") << "500" << 500 << "500" << 100 << 0;
        QTest::newRow("another above maximum") << "200" << 500 << "500" << 100 << 1;
        // 0 is shown as typed, but the position rests at the minimum of 1.
        QTest::newRow("below minimum") << "24" << 0 << "0" << 1 << 1;
        QTest::newRow("leading zero, same number") << "0100" << 100 << "0100" << 100 << 0;
        QTest::newRow("over letters") << "abc" << 24 << "24" << 24 << 1;
        QTest::newRow("into the emptied field") << "" << 24 << "24" << 24 << 1;
    }
    void numberShown()
    {
        QFETCH(QString, typed);
        QFETCH(int, shown);
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(int, changes);
        field->setText(typed);
        QSignalSpy changed(field, &QLineEdit::textChanged);
        spinner->showNumber(shown);
        QCOMPARE(field->text(), text);
        QCOMPARE(spinner->position(), position);
        QCOMPARE(changed.size(), changes);
        // The arrows step from where the position rests.
        spinner->stepBy(-1);
        // Stepping down goes from the clamped position, never below 1: 100 gives 99, and 1 stays
        // 1.
        QCOMPARE(spinner->position(), std::max(position - 1, 1));
    }

    void keysStep_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::newRow("Up") << "24" << int(Qt::Key_Up) << "25" << 25;
        QTest::newRow("Down") << "24" << int(Qt::Key_Down) << "23" << 23;
        QTest::newRow("Up at maximum, no wrap") << "100" << int(Qt::Key_Up) << "100" << 100;
        QTest::newRow("Down at minimum, no wrap") << "1" << int(Qt::Key_Down) << "1" << 1;
        QTest::newRow("from a typed size") << "50" << int(Qt::Key_Up) << "51" << 51;
        // "050" reads as 50, so Down gives "49" without the leading zero.
        QTest::newRow("from a typed size with a leading zero") << "050" << int(Qt::Key_Down) << "49" << 49;
        // When the field holds no number in range, stepping starts from the held position, so 24
        // steps to 25 or 23.
        QTest::newRow("empty field, from the position") << "" << int(Qt::Key_Up) << "25" << 25;
        QTest::newRow("letters, from the position") << "abc" << int(Qt::Key_Down) << "23" << 23;
        QTest::newRow("out of range, from the position") << "500" << int(Qt::Key_Up) << "25" << 25;
    }
    void keysStep()
    {
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, position);
        field->setText(start);
        // The key goes to the field, so the spinner must take Up and Down from the field's key
        // presses.
        QTest::keyClick(field, Qt::Key(key));
        QCOMPARE(field->text(), text);
        QCOMPARE(spinner->position(), position);
    }

    void arrowsStep()
    {
        // The window is shown so that the buttons are laid out and can be clicked.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QToolButton *up = arrow(Qt::UpArrow);
        QToolButton *down = arrow(Qt::DownArrow);
        QVERIFY(up && down);
        QVERIFY(up->geometry().bottom() < down->geometry().top());
        // The arrow button takes no focus, so clicking it leaves the focus with the field.
        QCOMPARE(up->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(field->text(), QStringLiteral("25"));
        QTest::mouseClick(down, Qt::LeftButton);
        QTest::mouseClick(down, Qt::LeftButton);
        // One click up and two down give 24 + 1 - 2 = 23.
        QCOMPARE(field->text(), QStringLiteral("23"));
    }

    void otherKeysReachField()
    {
        field->setText(QString());
        QTest::keyClicks(field, QStringLiteral("7"));
        // Page Up does not step, so the field keeps the typed "7", and the position follows it to
        // 7.
        QTest::keyClick(field, Qt::Key_PageUp);
        QCOMPARE(field->text(), QStringLiteral("7"));
        QCOMPARE(spinner->position(), 7);
    }
};

QTEST_MAIN(TestUpDown)
#include "test_updown.moc"
