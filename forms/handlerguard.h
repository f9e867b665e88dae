#pragma once

#include <exception>
#include <functional>

namespace kavelo {

// Receives an error that ended a handler, once, from the outermost guard.
using ErrorReport = std::function<void(std::exception_ptr error)>;

// The application sets its error report here; tests may set their own. Until one
// is set, an error is only logged.
void setErrorReport(ErrorReport report);

// Runs one handler's body at the window's boundary: nothing it throws unwinds into
// Qt's frames, which are built without cleanups. Whatever escapes the body is
// reported and the program goes on with the next event.
//
// Qt may run another guarded handler from inside a body, as when the body writes a
// field whose change has a handler. Such a nested run keeps its error for the run
// around it instead of reporting it, so one failure gives one report, from the
// outermost run once its body has returned; when several fail, the first is
// reported, since it would have ended the others had it unwound to them.
void runGuardedHandler(const std::function<void()> &body);

// For a body after a call into Qt that may have run another guarded handler: throws
// the error that handler ended with, so the body stops where it would have stopped
// had that error reached it directly.
void rethrowNestedError();

} // namespace kavelo
