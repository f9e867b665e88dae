/*
 * Drives the main form through Qt Test to check its Edit menu: which items are enabled for each
 * focused control, which clipboard keys reach a control and which are swallowed, what cut, copy,
 * paste, delete and select all do in the input field and the banner box, and what the two
 * whole-banner copies put on the clipboard. Before each test, init opens a fresh form through the
 * fixture and clears the clipboard, and cleanup destroys the form afterwards, so no state carries
 * from one test or data row to the next. Helpers find controls by object name, put a banner into
 * the box as a refresh would, give the focus, select from the keyboard and work the Edit menu with
 * Alt+E. Each data-driven test has a _data function that builds named rows, which the test of the
 * same name then fetches.
 */
#include "forms/bannerbox.h"
#include "forms/currentfont.h"
#include "forms/fontdialog.h"
#include "forms/formmain.h"
#include "forms/labelededit.h"
#include "tests/forms/formfixture.h"
#include "tests/support/htmlpre.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace kavelo;

namespace {

// Rows of an ordinary banner: full-width blanks, a dot string outside the BMP
// (two code units each) and a blank last row, every row ending in CR LF.
const QString banner = QStringLiteral("\u3000\U0001F600\u3000\r\n"
                                      "\U0001F600\u3000\U0001F600\r\n"
                                      "\u3000\u3000\u3000\r\n");

// A clipboard value that no command writes, so finding it unchanged after a command shows the
// command left the clipboard alone.
const QString sentinel = QStringLiteral("sentinel");

// Reads only the plain-text form; the tests that care about other formats ask the clipboard's mime
// data directly.
QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

// Counts the presses of one key that reach a control.
class KeyPressCounter : public QObject {
public:
    // Installs itself as an event filter on the control, so it sees each event before the control
    // does.
    KeyPressCounter(QWidget *control, int counted) : key(counted) { control->installEventFilter(this); }

    int count = 0;

protected:
    // Only QEvent::KeyPress is counted, so the ShortcutOverride event that Qt sends first for a
    // shortcut key is ignored; a count of zero means the press itself never arrived. Modifiers are
    // not checked, so Ctrl+C and a plain C both count for Qt::Key_C.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == key)
            ++count;
        // Returning false lets every event go on to the control, so counting never changes what
        // the control does.
        return false;
    }

private:
    // Compared with QKeyEvent::key(), so it holds a Qt::Key value stored as int.
    int key;
};

} // namespace

// QTest runs each private slot as a test. It treats init and cleanup as the setup and teardown
// around every test function and every data row.
class TestFormMainEdit : public QObject {
    Q_OBJECT

    FormFixture<> form;

    // Looks a control up through the fixture by object name; T defaults to QWidget for callers
    // that only need focus or clicks.
    template <class T = QWidget>
    T *child(const QString &name) const
    {
        return form.child<T>(name);
    }

    BannerBox *box() const { return child<BannerBox>(QStringLiteral("MemoBanner")); }
    LabeledEdit *input() const { return child<LabeledEdit>(QStringLiteral("LabeledEditText")); }
    // The tests poll this menu's visibility to know whether Alt+E opened it and whether an access
    // key closed it.
    QMenu *editMenu() const { return child<QMenu>(QStringLiteral("MIMainEdit")); }

    // What a refresh would leave: the banner in the box, the button in step.
    void showBanner(const QString &text)
    {
        // Sets the text first and then enables copying only when the outputs report at least one
        // line, so the copy button and the banner items follow the text just set.
        kavelo::BannerOutputs &outputs = *form.get();
        outputs.setBannerText(text);
        outputs.setCopyEnabled(outputs.bannerLineCount() != 0);
    }

    // The dot and space fields take the focus only in ordinary mode.
    void useOrdinaryMode() const { child<QAction>(QStringLiteral("MIMainSettingModeOrdinary"))->trigger(); }

    // setFocus takes effect only when the window is active, so this polls the event loop until the
    // control really holds the focus. A QVERIFY failure here returns only from this helper, but
    // the test is already marked failed.
    static void giveFocus(QWidget *control)
    {
        control->setFocus();
        QVERIFY(QTest::qWaitFor([control] { return control->hasFocus(); }));
    }

    // Selects the first `count` characters from the keyboard, as a user would.
    static void selectFromStart(QWidget *control, int count)
    {
        // A QLineEdit goes to its start with Home, while the banner box needs Ctrl+Home to reach
        // its first row. Each Shift+Right then adds one character, so a character outside the BMP
        // adds two code units to the selection length.
        const bool singleLine = qobject_cast<QLineEdit *>(control);
        QTest::keyClick(control, Qt::Key_Home, singleLine ? Qt::NoModifier : Qt::ControlModifier);
        for (int i = 0; i < count; ++i)
            QTest::keyClick(control, Qt::Key_Right, Qt::ShiftModifier);
    }

    // Opens the Edit menu with Alt+E from the focused control and lists its enabled
    // items, then closes it again.
    QStringList enabledEditItems()
    {
        // Alt+E is sent to whatever holds the focus, as a user would press it, so the menu's
        // enabling is computed for that control.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        if (!QTest::qWaitFor([this] { return editMenu()->isVisible(); }))
            return {QStringLiteral("(the Edit menu did not open)")};
        QStringList enabled;
        // Keeps the menu's own order, so the expected lists in enabling_data must name the items
        // in the same order as the menu.
        for (const QAction *action : editMenu()->actions()) {
            if (!action->isSeparator() && action->isEnabled())
                enabled << action->objectName();
        }
        // Closed so that later keys go to the focused control and not to the menu.
        editMenu()->hide();
        return enabled;
    }

    // Alt+E, then the item's access key in the open menu.
    void chooseEditItem(Qt::Key accessKey)
    {
        // The access key is sent to the open menu. Waiting for the menu to close shows that the
        // key was taken, though a disabled item's key would not close it and the wait would fail.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([this] { return editMenu()->isVisible(); }));
        QTest::keyClick(editMenu(), accessKey);
        QVERIFY(QTest::qWaitFor([this] { return !editMenu()->isVisible(); }));
    }

private slots:
    void init()
    {
        QVERIFY(form.open());
        // Rows that expect an empty clipboard rely on this clear, because only rows with text on
        // the clipboard set it.
        QGuiApplication::clipboard()->clear();
    }

    // Destroying the form after each test makes the next init build a new one, so focus, mode and
    // font settings never leak between rows.
    void cleanup() { form.destroy(); }

    void enabling_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selected"); // characters selected from the start; -1: no keys
        QTest::addColumn<bool>("clipboardHoldsText");
        QTest::addColumn<QString>("bannerText");
        QTest::addColumn<QStringList>("enabled");
        const QString inputField = QStringLiteral("LabeledEditText");
        const QString bannerBox = QStringLiteral("MemoBanner");
        const QString word = QStringLiteral("Kavelo");
        // The full set of seven items in menu order; with a selection, text on the clipboard and a
        // banner in the box, the input field enables all of them.
        const QStringList all{"MIMainEditCut",    "MIMainEditCopy",       "MIMainEditPaste",         "MIMainEditDelete",
                              "MIMainEditSelAll", "MIMainEditCopyBanner", "MIMainEditCopyBannerHtml"};

        QTest::newRow("input field, selection, text on the clipboard")
            << inputField << word << 3 << true << banner << all;
        QTest::newRow("input field, selection, empty clipboard")
            << inputField << word << 3 << false << banner
            << QStringList{"MIMainEditCut",    "MIMainEditCopy",       "MIMainEditDelete",
                           "MIMainEditSelAll", "MIMainEditCopyBanner", "MIMainEditCopyBannerHtml"};
        // With nothing selected, Cut, Copy and Delete drop out, but Paste stays because the
        // clipboard holds text.
        QTest::newRow("input field, nothing selected, text on the clipboard")
            << inputField << word << 0 << true << banner
            << QStringList{"MIMainEditPaste", "MIMainEditSelAll", "MIMainEditCopyBanner", "MIMainEditCopyBannerHtml"};
        QTest::newRow("input field, nothing selected, empty clipboard")
            << inputField << word << 0 << false << banner
            << QStringList{"MIMainEditSelAll", "MIMainEditCopyBanner", "MIMainEditCopyBannerHtml"};
        // An empty field with no banner leaves even Select all and both banner copies off; Paste
        // alone follows the clipboard.
        QTest::newRow("empty input field, text on the clipboard, no banner")
            << inputField << QString() << 0 << true << QString() << QStringList{"MIMainEditPaste"};
        QTest::newRow("empty input field, empty clipboard, no banner")
            << inputField << QString() << 0 << false << QString() << QStringList{};
        QTest::newRow("input field, selection, no banner")
            << inputField << word << 3 << true << QString()
            << QStringList{"MIMainEditCut", "MIMainEditCopy", "MIMainEditPaste", "MIMainEditDelete",
                           "MIMainEditSelAll"};
        // The banner box expects only Copy and Select all among the standard items, even with text
        // on the clipboard, plus the two banner copies while a banner is shown.
        QTest::newRow("banner box, part selected, text on the clipboard")
            << bannerBox << QString() << 3 << true << banner
            << QStringList{"MIMainEditCopy", "MIMainEditSelAll", "MIMainEditCopyBanner", "MIMainEditCopyBannerHtml"};
        QTest::newRow("banner box, nothing selected")
            << bannerBox << QString() << 0 << true << banner
            << QStringList{"MIMainEditSelAll", "MIMainEditCopyBanner", "MIMainEditCopyBannerHtml"};
        QTest::newRow("empty banner box") << bannerBox << QString() << 0 << true << QString() << QStringList{};
        // In the size, dot and space fields no standard edit item is enabled even with one
        // character selected; only the banner copies remain, and only while a banner exists.
        for (const char *field : {"LabeledEditFontSize", "LabeledEditDot", "LabeledEditSpace"}) {
            QTest::addRow("%s, selection, text on the clipboard", field)
                << QString::fromLatin1(field) << QStringLiteral("12") << 1 << true << banner
                << QStringList{"MIMainEditCopyBanner", "MIMainEditCopyBannerHtml"};
            QTest::addRow("%s, no banner", field)
                << QString::fromLatin1(field) << QStringLiteral("12") << 1 << true << QString() << QStringList{};
        }
        // A selected count of -1 sends no selection keys, because the mode list has no text to
        // select.
        QTest::newRow("mode list") << "ComboBoxMode" << QString() << -1 << true << banner
                                   << QStringList{"MIMainEditCopyBanner", "MIMainEditCopyBannerHtml"};
    }
    // The steps run in a fixed order: ordinary mode first so the dot and space fields can take the
    // focus, then field text, banner, clipboard, focus and finally the keyboard selection, which
    // needs the focus.
    void enabling()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(int, selected);
        QFETCH(bool, clipboardHoldsText);
        QFETCH(QString, bannerText);
        QFETCH(QStringList, enabled);
        useOrdinaryMode();
        // Only QLineEdit controls get the row's text; qobject_cast yields null for the banner box
        // and the mode list, so they are skipped.
        if (auto *field = qobject_cast<QLineEdit *>(child(control)))
            field->setText(text);
        showBanner(bannerText);
        if (clipboardHoldsText)
            QGuiApplication::clipboard()->setText(QStringLiteral("x"));
        giveFocus(child(control));
        if (selected >= 0)
            selectFromStart(child(control), selected);

        QCOMPARE(enabledEditItems(), enabled);
    }

    // The states follow the control the key is pressed in, not the last menu shown.
    void shortcutRecomputesEnabling()
    {
        input()->setText(QStringLiteral("Kavelo"));
        giveFocus(input());
        selectFromStart(input(), 3);
        QVERIFY(enabledEditItems().contains(QStringLiteral("MIMainEditCopy")));

        auto *size = child<QLineEdit>(QStringLiteral("LabeledEditFontSize"));
        giveFocus(size);
        selectFromStart(size, 2);
        QGuiApplication::clipboard()->setText(sentinel);
        QTest::keyClick(size, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboardText(), sentinel);
    }

    // In the size, dot and space fields the five clipboard keys belong to disabled
    // items: nothing happens and the field never sees them.
    void shortcutsSwallowed_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // Ctrl+Del appears twice, once with KeypadModifier, because the keypad Delete arrives as a
        // distinct key event that the shortcut must also catch.
        const std::pair<const char *, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys[] = {
            {"Ctrl+X", {Qt::Key_X, Qt::ControlModifier}},
            {"Ctrl+C", {Qt::Key_C, Qt::ControlModifier}},
            {"Ctrl+V", {Qt::Key_V, Qt::ControlModifier}},
            {"Ctrl+A", {Qt::Key_A, Qt::ControlModifier}},
            {"Ctrl+Del", {Qt::Key_Delete, Qt::ControlModifier}},
            {"Ctrl+keypad Del", {Qt::Key_Delete, Qt::ControlModifier | Qt::KeypadModifier}},
        };
        for (const char *field : {"LabeledEditFontSize", "LabeledEditDot", "LabeledEditSpace"}) {
            for (const auto &[name, key] : keys) {
                // Yields rows such as "Ctrl+X in LabeledEditFontSize"; the key goes into an int
                // column and is turned back into a Qt::Key when pressed.
                QTest::addRow("%s in %s", name, field) << QString::fromLatin1(field) << int(key.first) << key.second;
            }
        }
    }
    void shortcutsSwallowed()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        useOrdinaryMode();
        // Each of these fields is a QLineEdit in ordinary mode, which the call above selects so
        // the dot and space fields accept the focus.
        auto *field = child<QLineEdit>(control);
        // A size within 1 to 100, so the size field keeps it as written.
        field->setText(QStringLiteral("0012"));
        showBanner(banner);
        giveFocus(field);
        // Selecting "00" gives each key something to act on: a cut or delete would shorten the
        // text, a paste of "99" would replace it, and a copy would change the clipboard.
        selectFromStart(field, 2);
        QGuiApplication::clipboard()->setText(QStringLiteral("99"));
        // Installed after the setup keys, and it counts only the key under test, so none of the
        // setup presses are counted.
        const KeyPressCounter reached(field, key);

        QTest::keyClick(field, Qt::Key(key), modifiers);

        // Four checks: no press reached the field, and the text, the selection and the clipboard
        // are all as they were before the key.
        QCOMPARE(reached.count, 0);
        QCOMPARE(field->text(), QStringLiteral("0012"));
        QCOMPARE(field->selectedText(), QStringLiteral("00"));
        QCOMPARE(clipboardText(), QStringLiteral("99"));
    }

    // Keys that no item bears go to the focused control unchanged.
    void keysPassedOn_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QString>("text");
        // Home then Delete removes the first character: "Kavelo" becomes "avelo" and "0012"
        // becomes "012".
        QTestEventList del;
        del.addKeyClick(Qt::Key_Home);
        del.addKeyClick(Qt::Key_Delete);
        QTestEventList keypadDel;
        keypadDel.addKeyClick(Qt::Key_Home);
        keypadDel.addKeyClick(Qt::Key_Delete, Qt::KeypadModifier);
        // End, a typed x, then Ctrl+Z undoes the typing and leaves "Kavelo", which shows that
        // Ctrl+Z reached the field's own undo.
        QTestEventList undo;
        undo.addKeyClick(Qt::Key_End);
        undo.addKeyClick(Qt::Key_X);
        undo.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
        // Typing "x1" at the end gives "Kavelox1", so ordinary letters and digits are not caught
        // by any menu item.
        QTestEventList typing;
        typing.addKeyClick(Qt::Key_End);
        typing.addKeyClicks(QStringLiteral("x1"));
        QTest::newRow("Delete in the input field") << "LabeledEditText"
                                                   << "Kavelo" << del << "avelo";
        QTest::newRow("keypad Delete in the input field") << "LabeledEditText"
                                                          << "Kavelo" << keypadDel << "avelo";
        QTest::newRow("Ctrl+Z in the input field") << "LabeledEditText"
                                                   << "Kavelo" << undo << "Kavelo";
        QTest::newRow("typing in the input field") << "LabeledEditText"
                                                   << "Kavelo" << typing << "Kavelox1";
        QTest::newRow("Delete in the size field") << "LabeledEditFontSize"
                                                  << "0012" << del << "012";
    }
    // Uses only the input and size fields, which take the focus in any mode, so no mode is set.
    // simulate sends the row's events in order to the field.
    void keysPassedOn()
    {
        QFETCH(QString, control);
        QFETCH(QString, start);
        QFETCH(QTestEventList, keys);
        QFETCH(QString, text);
        auto *field = child<QLineEdit>(control);
        field->setText(start);
        giveFocus(field);
        keys.simulate(field);
        QCOMPARE(field->text(), text);
    }

    // Working the menus from the keyboard leaves the focus and the selection in the
    // input field, so the Edit menu shown again and its command see both.
    void keyboardMenusKeepFocus()
    {
        // The neighbouring top-level menu, reached with Right from the open Edit menu.
        auto *setting = child<QMenu>(QStringLiteral("MIMainSetting"));
        input()->setText(QStringLiteral("Kavelo"));
        giveFocus(input());
        selectFromStart(input(), 3);

        QTest::keyClick(input(), Qt::Key_E, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([this] { return editMenu()->isVisible(); }));
        // Escape closes the menu; the focus must come back to the input field with "Kav" still
        // selected.
        QTest::keyClick(editMenu(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([this] { return !editMenu()->isVisible(); }));
        QCOMPARE(QApplication::focusWidget(), input());
        QCOMPARE(input()->selectedText(), QStringLiteral("Kav"));

        QTest::keyClick(input(), Qt::Key_E, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([this] { return editMenu()->isVisible(); }));
        // Right moves to the next top-level menu and Left returns to Edit, so the Edit menu opens
        // a second time and recomputes its enabling with the input field still focused.
        QTest::keyClick(editMenu(), Qt::Key_Right);
        QVERIFY(QTest::qWaitFor([setting] { return setting->isVisible(); }));
        QTest::keyClick(setting, Qt::Key_Left);
        QVERIFY(QTest::qWaitFor([this] { return editMenu()->isVisible(); }));
        QVERIFY(child<QAction>(QStringLiteral("MIMainEditCut"))->isEnabled());
        // T is Cut's access key: "Kav" leaves "Kavelo" as "elo" and goes to the clipboard.
        QTest::keyClick(editMenu(), Qt::Key_T);

        QCOMPARE(input()->text(), QStringLiteral("elo"));
        QCOMPARE(clipboardText(), QStringLiteral("Kav"));
        QCOMPARE(QApplication::focusWidget(), input());
    }

    // The input field's text change is what rebuilds the banner: cut, paste and
    // delete must raise it, copy and select all must not.
    void inputFieldCommands_data()
    {
        QTest::addColumn<bool>("throughMenu");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("textChanges");
        // Each helper fills the first three columns and returns the row so the remaining four can
        // be chained. ctrl ORs Control with any extra modifier, so the keypad row sends Ctrl plus
        // keypad Delete.
        const auto ctrl = [](const char *name, Qt::Key key, Qt::KeyboardModifiers extra = {}) -> QTestData & {
            return QTest::newRow(name) << false << int(key) << (Qt::ControlModifier | extra);
        };
        const auto menu = [](const char *name, Qt::Key accessKey) -> QTestData & {
            return QTest::newRow(name) << true << int(accessKey) << Qt::KeyboardModifiers();
        };
        // Every row starts from "Kavelo" with "Kav" selected and "12" on the clipboard. A cut
        // leaves "elo", no selection and "Kav" on the clipboard.
        ctrl("Ctrl+X", Qt::Key_X) << "elo"
                                  << ""
                                  << "Kav" << true;
        ctrl("Ctrl+C", Qt::Key_C) << "Kavelo"
                                  << "Kav"
                                  << "Kav" << false;
        // A paste replaces the selected "Kav" with "12", giving "12elo"; the clipboard keeps "12".
        ctrl("Ctrl+V", Qt::Key_V) << "12elo"
                                  << ""
                                  << "12" << true;
        // A delete removes "Kav" without touching the clipboard, so "12" stays there.
        ctrl("Ctrl+Del", Qt::Key_Delete) << "elo"
                                         << ""
                                         << "12" << true;
        ctrl("Ctrl+keypad Del", Qt::Key_Delete, Qt::KeypadModifier) << "elo"
                                                                    << ""
                                                                    << "12" << true;
        // Select all selects the whole "Kavelo"; the text and clipboard stay the same, so no
        // change signal is expected.
        ctrl("Ctrl+A", Qt::Key_A) << "Kavelo"
                                  << "Kavelo"
                                  << "12" << false;
        // The menu rows repeat the same commands through the access keys T, C, P, D and A and
        // expect the same results as the keys.
        menu("Edit > Cut", Qt::Key_T) << "elo"
                                      << ""
                                      << "Kav" << true;
        menu("Edit > Copy", Qt::Key_C) << "Kavelo"
                                       << "Kav"
                                       << "Kav" << false;
        menu("Edit > Paste", Qt::Key_P) << "12elo"
                                        << ""
                                        << "12" << true;
        menu("Edit > Delete by its assigned key", Qt::Key_D) << "elo"
                                                             << ""
                                                             << "12" << true;
        menu("Edit > Select all", Qt::Key_A) << "Kavelo"
                                             << "Kavelo"
                                             << "12" << false;
    }
    void inputFieldCommands()
    {
        QFETCH(bool, throughMenu);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, selection);
        QFETCH(QString, clipboard);
        QFETCH(bool, textChanges);
        input()->setText(QStringLiteral("Kavelo"));
        giveFocus(input());
        selectFromStart(input(), 3);
        QGuiApplication::clipboard()->setText(QStringLiteral("12"));
        // Created after setText and the selection keys, so only a change made by the command under
        // test is counted.
        const QSignalSpy changed(input(), &QLineEdit::textChanged);
        // Taken after the setup, so only a redraw caused by the command can make the banner
        // differ.
        const QString bannerBefore = box()->bannerText();

        if (throughMenu)
            chooseEditItem(Qt::Key(key));
        else
            QTest::keyClick(input(), Qt::Key(key), modifiers);

        QCOMPARE(input()->text(), text);
        QCOMPARE(input()->selectedText(), selection);
        QCOMPARE(clipboardText(), clipboard);
        QCOMPARE(changed.count() != 0, textChanges);
        // A changed text is drawn again at once; copying and selecting draw nothing.
        QCOMPARE(box()->bannerText() != bannerBefore, textChanges);
        QVERIFY(input()->hasFocus());
    }

    void bannerBoxCommands_data()
    {
        QTest::addColumn<QTestEventList>("selecting");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("selectionLength");
        // From the start of the box, Shift+Down extends to the start of the second row, and two
        // Shift+Right presses add its first two characters.
        QTestEventList rowAndTwo;
        rowAndTwo.addKeyClick(Qt::Key_Down, Qt::ShiftModifier);
        rowAndTwo.addKeyClick(Qt::Key_Right, Qt::ShiftModifier);
        rowAndTwo.addKeyClick(Qt::Key_Right, Qt::ShiftModifier);
        // The first row up to and including its LF, then the second row's first two characters.
        // Its size counts code units, so the emoji adds two.
        const QString rowAndTwoText = banner.left(banner.indexOf(u'\n') + 1) + QStringLiteral("\U0001F600\u3000");
        QTest::newRow("Ctrl+C copies a selection across lines with CR LF")
            << rowAndTwo << int(Qt::Key_C) << rowAndTwoText << int(rowAndTwoText.size());
        // With nothing selected Ctrl+C changes nothing, so the sentinel stays and the selection
        // length is 0.
        QTest::newRow("Ctrl+C with nothing selected copies nothing")
            << QTestEventList() << int(Qt::Key_C) << sentinel << 0;
        // Ctrl+A selects banner.size() code units, the whole text including every CR LF, and
        // leaves the clipboard alone.
        QTest::newRow("Ctrl+A selects the whole banner")
            << QTestEventList() << int(Qt::Key_A) << sentinel << int(banner.size());
    }
    void bannerBoxCommands()
    {
        QFETCH(QTestEventList, selecting);
        QFETCH(int, key);
        QFETCH(QString, clipboard);
        QFETCH(int, selectionLength);
        showBanner(banner);
        giveFocus(box());
        // Ctrl+Home puts the cursor at the start so every row's selection keys begin from the same
        // place.
        QTest::keyClick(box(), Qt::Key_Home, Qt::ControlModifier);
        selecting.simulate(box());
        // Set after the selection keys, so any other clipboard text must come from the command
        // under test.
        QGuiApplication::clipboard()->setText(sentinel);

        QTest::keyClick(box(), Qt::Key(key), Qt::ControlModifier);

        QCOMPARE(clipboardText(), clipboard);
        QCOMPARE(box()->selectionLength(), selectionLength);
        // None of the commands may change the banner text.
        QCOMPARE(box()->bannerText(), banner);
    }

    // Whatever was selected and wherever the focus is, the whole banner goes to the
    // clipboard as plain text only and stays selected; the focus does not move.
    void copyBanner_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("focusAfter");
        QTest::newRow("Ctrl+B, a few characters selected in the banner box") << "MemoBanner"
                                                                             << "Ctrl+B"
                                                                             << "MemoBanner";
        QTest::newRow("Ctrl+B in the input field") << "LabeledEditText"
                                                   << "Ctrl+B"
                                                   << "LabeledEditText";
        QTest::newRow("Ctrl+B in the size field") << "LabeledEditFontSize"
                                                  << "Ctrl+B"
                                                  << "LabeledEditFontSize";
        QTest::newRow("Ctrl+B in the dot field") << "LabeledEditDot"
                                                 << "Ctrl+B"
                                                 << "LabeledEditDot";
        QTest::newRow("Ctrl+B in the mode list") << "ComboBoxMode"
                                                 << "Ctrl+B"
                                                 << "ComboBoxMode";
        QTest::newRow("Edit > Copy banner, from the banner box") << "MemoBanner"
                                                                 << "menu"
                                                                 << "MemoBanner";
        // A mouse click on the push button takes the focus, so this row expects it to end on the
        // button.
        QTest::newRow("copy button") << "MemoBanner"
                                     << "button"
                                     << "ButtonCopyBanner";
    }
    void copyBanner()
    {
        QFETCH(QString, control);
        QFETCH(QString, how);
        QFETCH(QString, focusAfter);
        useOrdinaryMode();
        showBanner(banner);
        giveFocus(box());
        // A selection is made in the box first, so the test can show that each copy replaces it
        // with the whole banner.
        selectFromStart(box(), 3);
        // Three characters, one of them outside the BMP.
        QCOMPARE(box()->selectionLength(), 4);
        // The focus moves only after the selection, and the box keeps its selection when it loses
        // the focus.
        giveFocus(child(control));
        QGuiApplication::clipboard()->setText(sentinel);

        if (how == QLatin1String("Ctrl+B"))
            QTest::keyClick(child(control), Qt::Key_B, Qt::ControlModifier);
        else if (how == QLatin1String("menu"))
            chooseEditItem(Qt::Key_B);
        else
            QTest::mouseClick(child(QStringLiteral("ButtonCopyBanner")), Qt::LeftButton);

        QCOMPARE(clipboardText(), banner);
        // The plain copy offers text/plain alone and no rich format.
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
        QCOMPARE(box()->selectionLength(), int(banner.size()));
        QCOMPARE(box()->bannerText(), banner);
        // Every route must leave the focus where it was, except the button row.
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    }

    // The rich copy puts the same whole banner as plain text, and beside it a <pre>
    // in a monospace font stack and the banner font's colour holding the banner's
    // rows; the selection and the focus end as with the plain copy.
    void copyBannerAsHtml_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("focusAfter");
        QTest::newRow("Ctrl+Shift+B, a few characters selected in the banner box") << "MemoBanner"
                                                                                   << "keys"
                                                                                   << "MemoBanner";
        QTest::newRow("Ctrl+Shift+B in the input field") << "LabeledEditText"
                                                         << "keys"
                                                         << "LabeledEditText";
        QTest::newRow("Ctrl+Shift+B in the size field") << "LabeledEditFontSize"
                                                        << "keys"
                                                        << "LabeledEditFontSize";
        QTest::newRow("Ctrl+Shift+B in the mode list") << "ComboBoxMode"
                                                       << "keys"
                                                       << "ComboBoxMode";
        QTest::newRow("Edit > Copy banner as HTML, from the banner box") << "MemoBanner"
                                                                         << "menu"
                                                                         << "MemoBanner";
    }
    void copyBannerAsHtml()
    {
        QFETCH(QString, control);
        QFETCH(QString, how);
        QFETCH(QString, focusAfter);
        useOrdinaryMode();
        // A colour picked in the font dialog, not the window-text colour.
        auto *fontDialog = child<TFontDialog>(QStringLiteral("FontDialogMain"));
        CurrentFont font = fontDialog->currentFont();
        // Turning off the window-text option makes the banner use the colour set next, qRgb(0x80,
        // 0x00, 0x80), which the HTML must show as #800080.
        font.windowTextColour = false;
        font.font.colour = qRgb(0x80, 0x00, 0x80);
        fontDialog->setCurrentFont(font);
        showBanner(banner);
        giveFocus(box());
        selectFromStart(box(), 3);
        giveFocus(child(control));
        QGuiApplication::clipboard()->setText(sentinel);

        // Ctrl+Shift+B from the focused control, or the item's access key H in the Edit menu.
        if (how == QLatin1String("keys"))
            QTest::keyClick(child(control), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        else
            chooseEditItem(Qt::Key_H);

        const QMimeData *offered = QGuiApplication::clipboard()->mimeData();
        // Both formats are offered, plain text first and then HTML.
        QCOMPARE(offered->formats(), QStringList({"text/plain", "text/html"}));
        QCOMPARE(clipboardText(), banner);
        // parsePre yields nothing when the HTML holds no readable pre; the failure message then
        // prints the whole HTML.
        const std::optional<test::ParsedPre> pre = test::parsePre(offered->html());
        QVERIFY2(pre, qPrintable(offered->html()));
        // The pre holds the same rows as the plain copy, with each CR LF written as a single LF.
        QCOMPARE(pre->text, QString(banner).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // Each cell a box of its own as wide as the widest, two columns, so that a
        // browser keeps the columns whatever face it draws the characters in.
        QStringList boxes;
        // Each box pairs a character with its width; joining them as "character width" makes the
        // list easy to compare.
        for (const auto &[text, width] : pre->boxes)
            boxes << text + u' ' + width;
        // Nine boxes, three rows of three characters in row order, each 2ch wide, whether the
        // character is the full-width blank or the emoji.
        QCOMPARE(boxes, QStringList({"\u3000 2ch", "\U0001F600 2ch", "\u3000 2ch", "\U0001F600 2ch", "\u3000 2ch",
                                     "\U0001F600 2ch", "\u3000 2ch", "\u3000 2ch", "\u3000 2ch"}));
        QVERIFY2(pre->style.contains(QStringLiteral("font-family:'DejaVu Sans Mono'")), qPrintable(pre->style));
        QVERIFY2(pre->style.contains(QStringLiteral("monospace;")), qPrintable(pre->style));
        // The style ends with the colour set above, so the colour is the last declaration.
        QVERIFY2(pre->style.endsWith(QStringLiteral(";color:#800080")), qPrintable(pre->style));
        QCOMPARE(box()->selectionLength(), int(banner.size()));
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    }

    // Both copies' keys are swallowed and do nothing while the box is empty.
    void copyBannerWithEmptyBoxDoesNothing_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Ctrl+B") << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Ctrl+Shift+B") << (Qt::ControlModifier | Qt::ShiftModifier);
    }
    // With no banner, both key combinations must be swallowed: the clipboard keeps the sentinel
    // and the field neither receives B nor gains a letter.
    void copyBannerWithEmptyBoxDoesNothing()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        input()->setText(QStringLiteral("Kavelo"));
        showBanner(QString());
        giveFocus(input());
        QGuiApplication::clipboard()->setText(sentinel);
        const KeyPressCounter reached(input(), Qt::Key_B);

        QTest::keyClick(input(), Qt::Key_B, modifiers);

        QCOMPARE(clipboardText(), sentinel);
        QCOMPARE(reached.count, 0);
        QCOMPARE(input()->text(), QStringLiteral("Kavelo"));
        // An empty banner also leaves the copy button disabled, as showBanner sets it from the
        // line count.
        QVERIFY(!child(QStringLiteral("ButtonCopyBanner"))->isEnabled());
    }

    // No menu of our own: both controls keep Qt's standard edit menu (the shell
    // loads its translations; here it speaks English).
    void standardContextMenu_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("input field") << "LabeledEditText"
                                     << QStringList{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};
        QTest::newRow("banner box") << "MemoBanner" << QStringList{"Copy", "Select All"};
    }
    void standardContextMenu()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, actions);
        showBanner(banner);
        QWidget *target = child(control);
        giveFocus(target);
        // A keyboard-type context menu event at a point inside the control asks for the menu a
        // user would get from the menu key.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(4, 4), target->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(target, &request);
        // Polls until the popup is open, because the standard menu may appear only after the event
        // loop runs.
        QVERIFY(QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QStringList names;
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator())
                names << action->text().section(u'\t', 0, 0).remove(u'&');
        }
        // Closed before the comparison, because a failing QCOMPARE returns at once and would
        // otherwise leave the popup open for the next test.
        menu->close();
        QCOMPARE(names, actions);
    }
};

// Creates the application object that widgets need and runs every private slot of the class. The
// moc include is needed because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFormMainEdit)
#include "test_formmain_edit.moc"
