#include "updown.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

class TestUpDown : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    QLineEdit *field = nullptr;
    UpDown *spinner = nullptr;

    // The arrow button on the upper or lower half.
    QToolButton *arrow(Qt::ArrowType type) const
    {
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
        spinner->setPosition(24);
        spinner->setBuddy(field);
    }

    void cleanup()
    {
        window.reset();
    }

    void positionWrittenAsDigits_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("changes");
        QTest::newRow("within range") << 12 << 12 << "12" << 1;
        QTest::newRow("maximum, no separators") << 100 << 100 << "100" << 1;
        QTest::newRow("above maximum") << 200 << 100 << "100" << 1;
        QTest::newRow("below minimum") << 0 << 1 << "1" << 1;
        QTest::newRow("negative") << -5 << 1 << "1" << 1;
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

    // The field's own text is left alone when the position does not change, even
    // when the two disagree.
    void unchangedPositionKeepsFieldText()
    {
        field->setText(QStringLiteral("0100"));
        spinner->setPosition(24);
        QCOMPARE(field->text(), QStringLiteral("0100"));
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
        QTest::newRow("from a typed size with a leading zero") << "050" << int(Qt::Key_Down) << "49" << 49;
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
        QTest::keyClick(field, Qt::Key(key));
        QCOMPARE(field->text(), text);
        QCOMPARE(spinner->position(), position);
    }

    void arrowsStep()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QToolButton *up = arrow(Qt::UpArrow);
        QToolButton *down = arrow(Qt::DownArrow);
        QVERIFY(up && down);
        QVERIFY(up->geometry().bottom() < down->geometry().top());
        QCOMPARE(up->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(field->text(), QStringLiteral("25"));
        QTest::mouseClick(down, Qt::LeftButton);
        QTest::mouseClick(down, Qt::LeftButton);
        QCOMPARE(field->text(), QStringLiteral("23"));
    }

    void otherKeysReachField()
    {
        field->setText(QString());
        QTest::keyClicks(field, QStringLiteral("7"));
        QTest::keyClick(field, Qt::Key_PageUp);
        QCOMPARE(field->text(), QStringLiteral("7"));
        QCOMPARE(spinner->position(), 24);
    }
};

QTEST_MAIN(TestUpDown)
#include "test_updown.moc"
