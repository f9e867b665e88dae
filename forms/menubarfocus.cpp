#include "forms/menubarfocus.h"

#include <QApplication>
#include <QMenuBar>
#include <QProxyStyle>

namespace kavelo {

namespace {

// The application's style in all but the menu bar's keyboard mode.
class NoMenuBarKeyboardModeStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

MenuBarFocus::MenuBarFocus(QMenuBar *bar) : QObject(bar), menuBar(bar)
{
    auto *style = new NoMenuBarKeyboardModeStyle;
    style->setParent(this);
    menuBar->setStyle(style);
    connect(qApp, &QApplication::focusChanged, this, &MenuBarFocus::focusChanged);
}

// The bar's silent hold raises no focusChanged, so the last control reported is
// the one it took the focus from.
void MenuBarFocus::focusChanged(QWidget *, QWidget *now)
{
    if (now != menuBar)
        lastFocused = now;
}

bool MenuBarFocus::hasFocus(const QWidget *control) const
{
    if (QApplication::focusWidget() == menuBar)
        return lastFocused == control;
    return control->hasFocus();
}

} // namespace kavelo
