#pragma once

#include <QObject>
#include <QPointer>

class QMenuBar;
class QWidget;

namespace kavelo {

// Windows menus never take the keyboard focus, so the Edit menu's focus tests see
// the control the user was working in, selection and all. Qt's menu bar takes it
// in two ways. Worked from the keyboard (after Alt, or Alt and a letter) it holds
// the focus until the menu closes: on the way out the input field drops its
// selection, on the way back it selects all. That keyboard mode is turned off here;
// Alt and a letter still open a menu and the arrow keys still move between menus.
// And while it switches from one open menu to the next (arrow keys, or the mouse
// sliding along the bar) it holds the focus silently, the next menu's aboutToShow
// included; hasFocus looks through that to the control it hands the focus back to.
class MenuBarFocus : public QObject {
    Q_OBJECT

public:
    // A child of bar.
    explicit MenuBarFocus(QMenuBar *bar);

    // True when control has the focus, or the menu bar has it for the moment and
    // took it from control.
    bool hasFocus(const QWidget *control) const;

private:
    void focusChanged(QWidget *old, QWidget *now);

    QMenuBar *menuBar;
    QPointer<QWidget> lastFocused;
};

} // namespace kavelo
