#pragma once

#include "forms/formcreateevent.h"

#include <QCoreApplication>

#include <functional>
#include <utility>

namespace kavelo {

class KaveloApplication;

// Creates a window and stores it in its process-wide reference, then raises its
// creation event. An exception from the constructor propagates; one from the
// creation handler is reported and creation goes on.
template <class Form, class... Args>
Form *createForm(Form *&reference, Args &&...args)
{
    reference = new Form(std::forward<Args>(args)...);
    QEvent created(formCreateEventType());
    QCoreApplication::sendEvent(reference, &created);
    return reference;
}

// Runs start-up steps under one guard: what escapes them is reported and the
// remaining steps are skipped.
void runGuardedStartup(const KaveloApplication &app, const std::function<void()> &steps);

// The whole program: the main window, then the About box hidden, the main window
// shown and the message loop until it closes; the windows are destroyed last
// created first. Returns when the program is to end, whatever happened.
void runKavelo(KaveloApplication &app);

} // namespace kavelo
