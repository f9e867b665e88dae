#pragma once

#include <QEvent>

// The creation event a form receives once, right after its constructor. It travels
// through QApplication::notify like any event, so what its handler throws is
// reported and start-up goes on.
QEvent::Type formCreateEventType();
