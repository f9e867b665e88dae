/*
 * Tests LabeledEdit, a line edit whose label is a sibling widget in the parent window. The tests
 * cover where the label sits for each label position and size, and how it follows the field's
 * geometry, enabled state and lifetime. They also cover how numbers-only mode filters typed keys
 * and input-method commits while editing keys and paste stay free. Further tests check that long
 * texts survive whole, which focus reasons select all, and that the selection highlight is not
 * painted in an inactive window. init builds a fresh window for each test, and cleanup deletes it
 * with every widget in it.
 */
#include "forms/labelededit.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kavelo;

namespace {

// Whether any pixel of the widget's picture has the colour selected text is
// highlighted with while it has the focus.
bool showsHighlight(QWidget *widget)
{
    // The colour comes from the Active group, so an inactive window that paints its selection with
    // other colours yields no match.
    const QRgb highlight = widget->palette().color(QPalette::Active, QPalette::Highlight).rgb();
    // Converting to RGB32 makes pixel() return values comparable with the rgb() of the palette
    // colour.
    const QImage picture = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) == highlight)
                return true;
        }
    }
    return false;
}

} // namespace

class TestLabeledEdit : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    LabeledEdit *edit = nullptr;
    QLineEdit *other = nullptr;

    // Focus reasons and the highlight colour depend on an active window, so tests that rely on
    // them wait for activation, not just exposure.
    void showActive()
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        window->resize(600, 200);
        // A second field that can hold the focus, placed before the edit in tab order, so that Tab
        // or setFocus can move the focus into the edit.
        other = new QLineEdit(window.get());
        other->setGeometry(8, 8, 100, 21);
        edit = new LabeledEdit(window.get());
        edit->setLabelText(QStringLiteral("サイズ"));
        QWidget::setTabOrder(other, edit);
    }

    void cleanup() { window.reset(); }

    void labelPlacement_data()
    {
        QTest::addColumn<LabeledEdit::LabelPosition>("position");
        QTest::addColumn<QSize>("labelSize");
        QTest::addColumn<QRect>("field");
        QTest::addColumn<QRect>("label");
        // Left of the field, the label ends 3 pixels before it and is centred vertically: x = 152
        // - 45 - 3 = 104, y = 18 + (21 - 13) / 2 = 22.
        QTest::newRow("left, centred") << LabeledEdit::LabelLeft << QSize(45, 13) << QRect(152, 18, 193, 21)
                                       << QRect(104, 22, 45, 13);
        // A height difference of 7 puts the label at y = 40 + 3.5 rounded up = 43; x = 384 - 29 -
        // 3 = 352.
        QTest::newRow("left, odd difference rounds up")
            << LabeledEdit::LabelLeft << QSize(29, 13) << QRect(384, 40, 42, 20) << QRect(352, 43, 29, 13);
        // A label 5 pixels taller than the field gives an offset of -2.5, expected as -2, so y =
        // 40 - 2 = 38.
        QTest::newRow("left, label taller than field truncates towards zero")
            << LabeledEdit::LabelLeft << QSize(29, 25) << QRect(384, 40, 42, 20) << QRect(352, 38, 29, 25);
        // Above the field, the label keeps the field's left edge and ends 3 pixels above it: y =
        // 73 - 13 - 3 = 57.
        QTest::newRow("above, left-aligned")
            << LabeledEdit::LabelAbove << QSize(60, 13) << QRect(8, 73, 514, 21) << QRect(8, 57, 60, 13);
    }
    void labelPlacement()
    {
        QFETCH(LabeledEdit::LabelPosition, position);
        QFETCH(QSize, labelSize);
        QFETCH(QRect, field);
        QFETCH(QRect, label);
        edit->setLabelPosition(position);
        edit->setLabelSize(labelSize);
        edit->setGeometry(field);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(edit->label()->geometry(), label);
        // The label is a child of the window, not of the edit, so its geometry is in window
        // coordinates like the field's.
        QCOMPARE(edit->label()->parentWidget(), window.get());
    }

    // Without setLabelSize, the label takes its own size hint and still ends labelSpacing pixels
    // before the field's left edge at x = 200.
    void labelMeasuredWithoutStoredSize()
    {
        edit->setGeometry(200, 50, 100, 21);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QRect label = edit->label()->geometry();
        QCOMPARE(label.size(), edit->label()->sizeHint());
        QCOMPARE(label.right() + 1 + LabeledEdit::labelSpacing, 200);
    }

    void labelFollowsField()
    {
        edit->setLabelPosition(LabeledEdit::LabelAbove);
        edit->setLabelSize(QSize(60, 13));
        edit->setGeometry(8, 73, 514, 21);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Moving the field moves the label with it: above it, y = 100 - 13 - 3 = 84.
        edit->setGeometry(20, 100, 300, 21);
        QCOMPARE(edit->label()->geometry(), QRect(20, 84, 60, 13));
        edit->setLabelPosition(LabeledEdit::LabelLeft);
        // Switching to the left places the label at x = 20 - 60 - 3 = -43, outside the window, and
        // y = 100 + (21 - 13) / 2 = 104.
        QCOMPARE(edit->label()->geometry(), QRect(-43, 104, 60, 13));
    }

    void labelDimmedWithField()
    {
        QVERIFY(edit->label()->isEnabled());
        edit->setEnabled(false);
        QVERIFY(!edit->label()->isEnabled());
        edit->setEnabled(true);
        QVERIFY(edit->label()->isEnabled());
        // Disabling an ancestor of the edit must also dim the label, although the label is not the
        // edit's child.
        window->setEnabled(false);
        QVERIFY(!edit->label()->isEnabled());
    }

    void labelGoesWithField()
    {
        // QPointer becomes null when the label is deleted, which is how the test sees that
        // deleting the edit takes the label with it.
        const QPointer<QLabel> label = edit->label();
        delete edit;
        QVERIFY(label.isNull());
    }

    void numbersOnlyTyping_data()
    {
        QTest::addColumn<bool>("numbersOnly");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("digits") << true << "0123456789"
                                << "0123456789";
        QTest::newRow("letters refused") << true << "a1b2Z"
                                         << "12";
        QTest::newRow("signs, blanks and prefixes refused") << true << "-+$x 1"
                                                            << "1";
        // A full-width digit typed in numbers-only mode is stored as its ASCII digit.
        QTest::newRow("full-width digit taken as its digit") << true << "１2"
                                                             << "12";
        QTest::newRow("kana refused") << true << "あ3"
                                      << "3";
        QTest::newRow("ordinary field takes everything") << false << "a1-あ"
                                                         << "a1-あ";
    }
    void numbersOnlyTyping()
    {
        QFETCH(bool, numbersOnly);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        edit->setNumbersOnly(numbersOnly);
        for (QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(edit->text(), text);
    }

    // What an input method commits obeys the rule of typed keys; what it is still
    // composing is shown but never part of the text.
    void numbersOnlyInputMethod_data()
    {
        QTest::addColumn<bool>("numbersOnly");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("composed");
        QTest::addColumn<QString>("text");
        QTest::newRow("full-width digits") << true << ""
                                           << "１２"
                                           << "12";
        QTest::newRow("ASCII digits") << true << ""
                                      << "12"
                                      << "12";
        QTest::newRow("after typed digits") << true << "3"
                                            << "４"
                                            << "34";
        QTest::newRow("kana, kanji and signs dropped") << true << ""
                                                       << "１あ二－３"
                                                       << "13";
        QTest::newRow("nothing left") << true << "5"
                                      << "ごじゅう"
                                      << "5";
        QTest::newRow("ordinary field takes everything") << false << ""
                                                         << "１あ"
                                                         << "１あ";
    }
    void numbersOnlyInputMethod()
    {
        QFETCH(bool, numbersOnly);
        QFETCH(QString, before);
        QFETCH(QString, composed);
        QFETCH(QString, text);
        edit->setNumbersOnly(numbersOnly);
        edit->setText(before);
        edit->end(false);
        // Counts textChanged from here on, so that neither the pre-edit text nor an all-refused
        // commit may emit it.
        QSignalSpy changed(edit, &QLineEdit::textChanged);

        // A pre-edit event with no attributes: the composition is shown but must leave text()
        // unchanged.
        QInputMethodEvent composing(composed, {});
        QApplication::sendEvent(edit, &composing);
        QCOMPARE(edit->text(), before);
        QCOMPARE(changed.size(), 0);

        QInputMethodEvent committed;
        committed.setCommitString(composed);
        QApplication::sendEvent(edit, &committed);
        QCOMPARE(edit->text(), text);
        // textChanged fires once if the filtered commit adds anything; in the row where every
        // character is refused, the text stays "5" and the signal never fires.
        QCOMPARE(changed.size(), text == before ? 0 : 1);
    }

    // A commit may replace text around the caret, as a reconversion does.
    void numbersOnlyInputMethodReplaces()
    {
        edit->setNumbersOnly(true);
        edit->setText(QStringLiteral("1234"));
        edit->setCursorPosition(2);
        QInputMethodEvent committed;
        // A replacement start of -1 and length 2 with the caret at 2 replaces "23"; the filter
        // keeps only the 9, so "1" + "9" + "4" gives "194".
        committed.setCommitString(QStringLiteral("９あ"), -1, 2);
        QApplication::sendEvent(edit, &committed);
        QCOMPARE(edit->text(), QStringLiteral("194"));
    }

    void numbersOnlyKeepsEditingKeys()
    {
        edit->setNumbersOnly(true);
        QTest::keyClicks(edit, QStringLiteral("123"));
        // Backspace leaves "12", and Delete at the start removes the "1", so the filter must not
        // stop these keys.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->text(), QStringLiteral("2"));
        // Ctrl+A must still select all in numbers-only mode.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(edit->selectedText(), QStringLiteral("2"));
    }

    void numbersOnlyPasteGetsAnythingIn()
    {
        edit->setNumbersOnly(true);
        QApplication::clipboard()->setText(QStringLiteral("abc"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // Paste bypasses the numbers-only filter, so the letters arrive whole.
        QCOMPARE(edit->text(), QStringLiteral("abc"));
    }

    // QLineEdit would cut a text at 32767 characters.
    void longTextKeptWhole_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("pasted");
        // A two-character string repeated 50,000 times gives 100,000 characters, well past the
        // limit the existing comment names.
        const QString longText = QStringLiteral("\u25CEa").repeated(50'000);
        QTest::newRow("100,000 characters pasted") << QString() << 0 << longText;
        QTest::newRow("pasted into the middle of 100,000")
            << longText << 50'000 << QStringLiteral("xyz").repeated(10'000);
        // A negative caret ends the test after setText, so this row checks only text set by the
        // program.
        QTest::newRow("set by the program") << longText << -1 << QString();
    }
    void longTextKeptWhole()
    {
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QString, pasted);
        edit->setText(before);
        QCOMPARE(edit->text(), before);
        if (caret < 0)
            return;
        edit->setCursorPosition(caret);
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QString(before).insert(caret, pasted));
    }

    void selectAllOnFocus_data()
    {
        QTest::addColumn<Qt::FocusReason>("reason");
        QTest::addColumn<bool>("selectsAll");
        QTest::newRow("Tab") << Qt::TabFocusReason << true;
        QTest::newRow("Shift+Tab") << Qt::BacktabFocusReason << true;
        QTest::newRow("window activated") << Qt::ActiveWindowFocusReason << true;
        // A focus set by the program counts like keyboard focus and selects all.
        QTest::newRow("by the program") << Qt::OtherFocusReason << true;
        QTest::newRow("mouse click") << Qt::MouseFocusReason << false;
        QTest::newRow("menu closed") << Qt::PopupFocusReason << false;
    }
    void selectAllOnFocus()
    {
        QFETCH(Qt::FocusReason, reason);
        QFETCH(bool, selectsAll);
        edit->setText(QStringLiteral("banner"));
        // The caret is set inside the text beforehand, so a reason that does not select all leaves
        // selectedText empty.
        edit->setCursorPosition(2);
        showActive();
        other->setFocus();
        QVERIFY(other->hasFocus());
        edit->setFocus(reason);
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->selectedText(), selectsAll ? QStringLiteral("banner") : QString());
    }

    void tabSelectsAll()
    {
        edit->setText(QStringLiteral("banner"));
        showActive();
        other->setFocus();
        // The focus moves by a real Tab key press, not by setFocus with a reason.
        QTest::keyClick(other, Qt::Key_Tab);
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->selectedText(), QStringLiteral("banner"));
    }

    void selectionHiddenInInactiveWindow()
    {
        edit->setGeometry(8, 40, 200, 21);
        edit->setText(QStringLiteral("MMMMMMMM"));
        showActive();
        edit->setFocus();
        edit->selectAll();
        QVERIFY(showsHighlight(edit));

        // Activating another window takes the active state from the test window while the edit
        // keeps its selection.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QCOMPARE(edit->selectedText(), QStringLiteral("MMMMMMMM"));
        // The text stays selected, but no pixel in the Active highlight colour is painted.
        QVERIFY(!showsHighlight(edit));
    }
};

QTEST_MAIN(TestLabeledEdit)
#include "test_labelededit.moc"
