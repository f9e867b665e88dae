#include "forms/keytogglenotifier.h"

#include <QAbstractButton>
#include <QEvent>

namespace kavelo {

KeyToggleNotifier::KeyToggleNotifier(QAbstractButton *watched) : QObject(watched)
{
    watched->installEventFilter(this);
}

bool KeyToggleNotifier::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyRelease || watched != parent())
        return false;
    const auto *button = static_cast<const QAbstractButton *>(watched);
    const bool before = button->isChecked();
    // A filter runs before the button: let it handle the release first.
    watched->event(event);
    if (button->isChecked() != before)
        emit toggledByKey();
    return true;
}

} // namespace kavelo
