/*
 * Registers one custom event type on first call and returns that same type on every later call.
 */
#include "forms/formcreateevent.h"

namespace kavelo {

QEvent::Type formCreateEventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

} // namespace kavelo
