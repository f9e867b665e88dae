#include "forms/formcreateevent.h"

QEvent::Type formCreateEventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}
