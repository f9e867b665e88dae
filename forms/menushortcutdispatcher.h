#pragma once

#include <QObject>

class QMenuBar;

namespace kavelo {

// Offers every key pressed in the menu bar's window to the menu bar before the
// focused control sees it, the way Windows menus work. A key whose combination
// matches an item's shortcut exactly (enabled or not; keypad keys count as their
// main-block twins) clicks the menus above the item from the top down, then
// triggers the item only if it is enabled now, and never reaches the control.
// Every other key, and every key in another window such as a dialog, goes on as
// Qt would deliver it; Alt access keys keep working.
//
// A menu's click is its aboutToShow signal: Qt emits it when the menu drops down,
// and the dispatcher emits it before acting on a shortcut below that menu, so one
// handler connected to aboutToShow computes the items' states for both.
//
// The click runs under the error guard, as handlers do: an error from a menu's or
// an item's handler (bound through the guard) stops the click and is reported once.
class MenuShortcutDispatcher : public QObject {
    Q_OBJECT
public:
    // Installs itself as an application event filter, as a child of bar.
    explicit MenuShortcutDispatcher(QMenuBar *bar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool servesWindowOf(const QObject *watched) const;

    QMenuBar *menuBar;
};

} // namespace kavelo
