#pragma once

#include <QEvent>

namespace kavelo {

// The creation event a form receives once, right after its constructor. The form
// runs its handler under the error guard, so what the handler throws is reported
// and start-up goes on.
QEvent::Type formCreateEventType();

} // namespace kavelo
