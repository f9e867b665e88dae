#include "forms/menushortcutdispatcher.h"

#include "forms/handlerguard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>

namespace kavelo {

namespace {

// An item found for a key, with the menus above it, outermost first.
struct MenuItem {
    QList<QPointer<QMenu>> menus;
    QPointer<QAction> action;
};

// The key with Shift, Ctrl, Alt and Meta exactly as held. Keypad keys arrive with
// KeypadModifier (keypad Del as Num+Del); menus do not tell them apart.
QKeyCombination pressedCombination(const QKeyEvent *event)
{
    return QKeyCombination(event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier), Qt::Key(event->key()));
}

bool bears(const QAction *action, QKeyCombination pressed)
{
    const QList<QKeySequence> shortcuts = action->shortcuts();
    return std::any_of(shortcuts.cbegin(), shortcuts.cend(), [pressed](const QKeySequence &shortcut) {
        return shortcut.count() == 1 && shortcut[0] == pressed;
    });
}

// Depth-first in menu order, so the first item bearing the key wins.
bool findItem(const QWidget *menu, QKeyCombination pressed, MenuItem &found)
{
    for (QAction *action : menu->actions()) {
        if (QMenu *submenu = QMenu::menuInAction(action)) {
            found.menus.append(submenu);
            if (findItem(submenu, pressed, found))
                return true;
            found.menus.removeLast();
        } else if (bears(action, pressed)) {
            found.action = action;
            return true;
        }
    }
    return false;
}

// Guarded, since a menu's handler may rebuild the menus below it. A menu's handler
// that fails ends the click there: no menu below it is clicked, no item runs.
void click(const MenuItem &item)
{
    for (const QPointer<QMenu> &menu : item.menus) {
        if (menu) {
            emit menu->aboutToShow();
            rethrowNestedError();
        }
    }
    if (item.action && item.action->isEnabled())
        item.action->trigger();
}

} // namespace

MenuShortcutDispatcher::MenuShortcutDispatcher(QMenuBar *bar) : QObject(bar), menuBar(bar)
{
    qApp->installEventFilter(this);
}

bool MenuShortcutDispatcher::servesWindowOf(const QObject *watched) const
{
    const auto *widget = qobject_cast<const QWidget *>(watched);
    return widget && widget->window() == menuBar->window();
}

bool MenuShortcutDispatcher::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !servesWindowOf(watched))
        return false;

    MenuItem item;
    if (!findItem(menuBar, pressedCombination(static_cast<const QKeyEvent *>(event)), item))
        return false;

    // Claiming the override keeps both Qt's shortcut map (which would trigger the
    // item a second time, or skip the enabling) and the control's own clipboard
    // keys out; Qt then delivers the key press, which is where the menu acts.
    event->accept();
    if (type == QEvent::KeyPress)
        runGuardedHandler([&item] { click(item); });
    return true;
}

} // namespace kavelo
