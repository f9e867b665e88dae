/*
 * Tests MenuShortcutDispatcher, which sends a key pressed in a main window to the menu item whose
 * shortcut it matches before the focused control can see it. Before the item runs, the dispatcher
 * opens each menu on the item's path, which fires aboutToShow. ToyWindow provides the menus, logs
 * each menu opening and item run in order, and can make a handler throw or make a menu opening
 * delete its submenu. KeyPressCounter shows whether the key reached the control. A fresh active
 * window is built for each test. Failures are collected through the reporting hook, and the
 * clipboard is reset so that an unintended copy would show.
 */
#include "forms/handlerguard.h"
#include "forms/menushortcutdispatcher.h"
#include "tests/forms/reportedmessages.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

using namespace kavelo;

// Counts the presses of one key that reach a control.
class KeyPressCounter : public QObject {
public:
    // The filter is installed on the control and counts only presses of the given key.
    KeyPressCounter(QWidget *control, Qt::Key counted) : key(counted) { control->installEventFilter(this); }

    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == key)
            ++count;
        // Returning false lets every key go on, so counting never changes what the control does.
        return false;
    }

private:
    Qt::Key key;
};

// A small main window: Edit (Copy Ctrl+C, Delete Ctrl+Del), whose opening decides
// whether both items are enabled, and Setting > Mode > Compact (Ctrl+K). A line
// edit and a read-only text box, both holding selected text, so that a key they
// received would show. Every menu click and item run is logged in order. Handlers
// run under the error guard, as the program binds them.
class ToyWindow : public QMainWindow {
public:
    ToyWindow()
    {
        editMenu = menuBar()->addMenu("&Edit");
        copyItem = addItem(editMenu, "copy", QKeySequence(Qt::CTRL | Qt::Key_C));
        deleteItem = addItem(editMenu, "delete", QKeySequence(Qt::CTRL | Qt::Key_Delete));
        // The Edit menu's opening decides whether both items are enabled, so a test can tell that
        // the opening ran before the item was chosen.
        connect(editMenu, &QMenu::aboutToShow, this, [this] {
            // A throw here ends the opening before either item's enabled state is set, and the
            // guard reports it.
            runGuardedHandler([this] {
                log << "Edit";
                if (editFails)
                    throw std::runtime_error("Edit menu failed");
                copyItem->setEnabled(editEnables);
                deleteItem->setEnabled(editEnables);
            });
        });

        QMenu *settingMenu = menuBar()->addMenu("&Setting");
        modeMenu = settingMenu->addMenu("&Mode");
        addItem(modeMenu, "compact", QKeySequence(Qt::CTRL | Qt::Key_K));
        // This opening runs unguarded, and it can delete the Mode submenu together with its
        // Compact item.
        connect(settingMenu, &QMenu::aboutToShow, this, [this] {
            log << "Setting";
            if (settingDropsMode) {
                delete modeMenu;
                modeMenu = nullptr;
            }
        });
        connect(modeMenu, &QMenu::aboutToShow, this, [this] { log << "Mode"; });

        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        lineEdit = new QLineEdit("input text");
        lineEdit->selectAll();
        textBox = new QPlainTextEdit("banner row 1\nbanner row 2");
        textBox->setReadOnly(true);
        textBox->selectAll();
        layout->addWidget(lineEdit);
        layout->addWidget(textBox);
        setCentralWidget(central);

        // The dispatcher is created on the menu bar, and the window keeps no pointer to it; tests
        // reach it only through key presses.
        new MenuShortcutDispatcher(menuBar());
    }

    QWidget *control(const QString &name) const
    {
        // Any other name gives the read-only text box.
        if (name == "line edit")
            return lineEdit;
        return textBox;
    }

    QMenu *editMenu = nullptr;
    QMenu *modeMenu = nullptr;
    QAction *copyItem = nullptr;
    QAction *deleteItem = nullptr;
    QLineEdit *lineEdit = nullptr;
    QPlainTextEdit *textBox = nullptr;
    bool editEnables = true;
    bool editFails = false;
    bool settingDropsMode = false;
    QString failingItem;
    QStringList log;

private:
    QAction *addItem(QMenu *menu, const QString &name, const QKeySequence &shortcut)
    {
        QAction *item = menu->addAction(name);
        item->setShortcut(shortcut);
        connect(item, &QAction::triggered, this, [this, name] {
            // Each item run is logged before it may throw, so a failing item still appears in the
            // log.
            runGuardedHandler([this, name] {
                log << name;
                if (name == failingItem)
                    throw std::runtime_error("item failed");
            });
        });
        return item;
    }
};

// Set in init before each test, so that an unexpected copy shows as a changed clipboard.
static const QString clipboardText = QStringLiteral("on the clipboard");

class TestMenuShortcutDispatcher : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Collects every reported failure, which handlerFailureIsReported compares with the row's
        // expected message.
        reportMessagesTo([this](const QString &message) { reports.append(message); });
    }

    void init()
    {
        reports.clear();
        window = std::make_unique<ToyWindow>();
        window->show();
        // Shortcuts are dispatched only in an active window, so init waits for activation.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QGuiApplication::clipboard()->setText(clipboardText);
    }
    void cleanup() { window.reset(); }

    // The menu runs the item, or not, and the control never sees the key.
    void matchedKeyGoesToMenu_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("editEnables");
        QTest::addColumn<QStringList>("log");

        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers keypadCtrl = Qt::ControlModifier | Qt::KeypadModifier;
        // Edit's opening disables both items, so Ctrl+C runs nothing, yet the line edit still
        // never sees the key.
        QTest::newRow("Ctrl+C disabled, line edit") << "line edit" << Qt::Key_C << ctrl << false << QStringList{"Edit"};
        QTest::newRow("Ctrl+C enabled, line edit")
            << "line edit" << Qt::Key_C << ctrl << true << QStringList{"Edit", "copy"};
        QTest::newRow("Ctrl+C disabled, read-only text")
            << "read-only text" << Qt::Key_C << ctrl << false << QStringList{"Edit"};
        QTest::newRow("Ctrl+C enabled, read-only text")
            << "read-only text" << Qt::Key_C << ctrl << true << QStringList{"Edit", "copy"};
        QTest::newRow("Ctrl+Del disabled, line edit")
            << "line edit" << Qt::Key_Delete << ctrl << false << QStringList{"Edit"};
        QTest::newRow("Ctrl+Del enabled, line edit")
            << "line edit" << Qt::Key_Delete << ctrl << true << QStringList{"Edit", "delete"};
        // Ctrl+Del with the keypad modifier must match the Ctrl+Del shortcut as plainly as without
        // it.
        QTest::newRow("keypad Ctrl+Del disabled, line edit")
            << "line edit" << Qt::Key_Delete << keypadCtrl << false << QStringList{"Edit"};
        QTest::newRow("keypad Ctrl+Del enabled, line edit")
            << "line edit" << Qt::Key_Delete << keypadCtrl << true << QStringList{"Edit", "delete"};
        // An item in a submenu opens each menu on its path in order, Setting then Mode, before it
        // runs.
        QTest::newRow("Ctrl+K in a submenu, line edit")
            << "line edit" << Qt::Key_K << ctrl << true << QStringList{"Setting", "Mode", "compact"};
        QTest::newRow("Ctrl+K in a submenu, read-only text")
            << "read-only text" << Qt::Key_K << ctrl << true << QStringList{"Setting", "Mode", "compact"};
    }
    void matchedKeyGoesToMenu()
    {
        QFETCH(QString, control);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, editEnables);
        QFETCH(QStringList, log);

        QWidget *target = window->control(control);
        target->setFocus();
        QVERIFY(target->hasFocus());
        // The opposite of what the Edit menu's click will decide, which must win.
        window->editEnables = editEnables;
        // Each item starts in the opposite state of the one the Edit menu's opening will choose,
        // so the log proves the opening ran first.
        window->copyItem->setEnabled(!editEnables);
        window->deleteItem->setEnabled(!editEnables);
        KeyPressCounter reached(target, key);

        QTest::keyClick(target, key, modifiers);

        QCOMPARE(window->log, log);
        QCOMPARE(reached.count, 0);
        QCOMPARE(window->lineEdit->text(), "input text");
        // The copy item only logs, so an unchanged clipboard and line edit show that neither
        // control acted on the key.
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboardText);
    }

    void unmatchedKeyReachesControl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("typedFirst");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("result");

        QTest::newRow("Delete deletes") << "abc" << 0 << "" << Qt::Key_Delete << Qt::KeyboardModifiers() << "bc";
        QTest::newRow("keypad Delete deletes")
            << "abc" << 0 << "" << Qt::Key_Delete << Qt::KeyboardModifiers(Qt::KeypadModifier) << "bc";
        // "c" is typed first so that Ctrl+Z has an edit to undo: "abc" goes back to "ab".
        QTest::newRow("Ctrl+Z undoes") << "ab" << 2 << "c" << Qt::Key_Z << Qt::KeyboardModifiers(Qt::ControlModifier)
                                       << "ab";
        QTest::newRow("a letter types") << "ab" << 2 << "" << Qt::Key_C << Qt::KeyboardModifiers() << "abc";
        // Ctrl+Shift+C matches no shortcut, so it reaches the line edit, which leaves the text
        // "abc".
        QTest::newRow("Ctrl+Shift+C is not Ctrl+C")
            << "abc" << 0 << "" << Qt::Key_C << (Qt::ControlModifier | Qt::ShiftModifier) << "abc";
    }
    void unmatchedKeyReachesControl()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, typedFirst);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, result);

        QLineEdit *lineEdit = window->lineEdit;
        lineEdit->setFocus();
        lineEdit->setText(text);
        lineEdit->setCursorPosition(cursor);
        QTest::keyClicks(lineEdit, typedFirst);
        KeyPressCounter reached(lineEdit, key);

        QTest::keyClick(lineEdit, key, modifiers);

        // The key reached the control once, and no menu was opened.
        QCOMPARE(reached.count, 1);
        QCOMPARE(lineEdit->text(), result);
        QVERIFY(window->log.isEmpty());
    }

    void dialogKeepsItsKeys()
    {
        // A dialog's own field keeps Ctrl+C: the copy puts the dialog's text on the clipboard, and
        // no menu opens.
        QDialog dialog(window.get());
        auto *field = new QLineEdit("dialog text", &dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        field->setFocus();
        field->selectAll();

        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);

        QCOMPARE(QGuiApplication::clipboard()->text(), "dialog text");
        QVERIFY(window->log.isEmpty());
    }

    void altAccessKeyOpensMenu()
    {
        window->lineEdit->setFocus();

        // Alt+E is the Edit menu's access key, so it must open that menu rather than be dispatched
        // as a shortcut.
        QTest::keyClick(window->lineEdit, Qt::Key_E, Qt::AltModifier);

        // The popup shows after the event, so the test retries until it is visible.
        QTRY_VERIFY(window->editMenu->isVisible());
        QCOMPARE(window->log, QStringList{"Edit"});
    }

    // A menu's click may rebuild what lies below it, the matched item included.
    void menuClickDeletesMatchedItem()
    {
        window->lineEdit->setFocus();
        window->settingDropsMode = true;
        KeyPressCounter reached(window->lineEdit, Qt::Key_K);

        // Setting's opening deletes Mode and Compact, so the key stops after "Setting" with
        // nothing run, and the line edit never sees it.
        QTest::keyClick(window->lineEdit, Qt::Key_K, Qt::ControlModifier);

        QCOMPARE(window->log, QStringList{"Setting"});
        QCOMPARE(reached.count, 0);
        QCOMPARE(window->lineEdit->text(), "input text");
    }

    // A failing menu click ends the key there: reported once, no item runs, and the
    // control never sees the key; a failing item is reported once the same way.
    void handlerFailureIsReported_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("editFails");
        QTest::addColumn<QString>("failingItem");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QString>("report");
        // The Edit opening throws, so the log ends at "Edit", and Copy never runs.
        QTest::newRow("Edit menu's click") << Qt::Key_C << true << "" << QStringList{"Edit"} << "Edit menu failed";
        QTest::newRow("Copy item") << Qt::Key_C << false << "copy" << QStringList{"Edit", "copy"} << "item failed";
        QTest::newRow("item in a submenu")
            << Qt::Key_K << false << "compact" << QStringList{"Setting", "Mode", "compact"} << "item failed";
    }
    void handlerFailureIsReported()
    {
        QFETCH(Qt::Key, key);
        QFETCH(bool, editFails);
        QFETCH(QString, failingItem);
        QFETCH(QStringList, log);
        QFETCH(QString, report);
        QLineEdit *lineEdit = window->lineEdit;
        lineEdit->setFocus();
        window->editFails = editFails;
        window->failingItem = failingItem;
        KeyPressCounter reached(lineEdit, key);

        QTest::keyClick(lineEdit, key, Qt::ControlModifier);

        // Exactly one report with the expected message, whichever handler failed.
        QCOMPARE(reports, QStringList{report});
        QCOMPARE(window->log, log);
        QCOMPARE(reached.count, 0);
        QCOMPARE(lineEdit->text(), "input text");
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboardText);

        // Reported, not fatal: the next key is dispatched as usual.
        window->editFails = false;
        window->failingItem.clear();
        window->log.clear();
        // The same window dispatches Ctrl+C normally after a failure, and no new report is added.
        QTest::keyClick(lineEdit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(window->log, (QStringList{"Edit", "copy"}));
        QCOMPARE(reports.size(), 1);
    }

private:
    std::unique_ptr<ToyWindow> window;
    QStringList reports;
};

int main(int argc, char *argv[])
{
    // The application object must exist before the test object builds its windows.
    QApplication app(argc, argv);
    TestMenuShortcutDispatcher test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_menushortcutdispatcher.moc"
