#include "forms/mouseupnotifier.h"

#include <QEvent>
#include <QWidget>

namespace kavelo {

MouseUpNotifier::MouseUpNotifier(QWidget *watched) : QObject(watched)
{
    watched->installEventFilter(this);
}

bool MouseUpNotifier::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease || watched != parent())
        return false;
    // A filter runs before the widget: let the widget handle the release first.
    watched->event(event);
    emit mouseUp();
    return true;
}

} // namespace kavelo
