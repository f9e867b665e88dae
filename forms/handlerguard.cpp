/*
 * Each guarded run keeps a record on its own stack frame, linked to the run around it, with
 * innermost as the top. A run catches whatever its body throws; a nested run hands its error to
 * the run around it, which keeps only the first, and the outermost run passes it to the installed
 * report, which logs by default.
 */
#include "forms/handlerguard.h"

#include <QtGlobal>

#include <utility>

namespace kavelo {

namespace {

// One guarded run in progress, linked to the run it is nested in.
struct GuardedRun {
    GuardedRun *outer = nullptr;
    std::exception_ptr nestedError;
};

// Handlers run on the GUI thread only.
GuardedRun *innermost = nullptr;

void logError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &escaped) {
        qCritical("Unreported error from a handler: %s", escaped.what());
    } catch (...) {
        qCritical("Unreported error from a handler");
    }
}

ErrorReport &report()
{
    static ErrorReport installed = logError;
    return installed;
}

} // namespace

void setErrorReport(ErrorReport replacement)
{
    // An empty replacement restores logging.
    report() = replacement ? std::move(replacement) : ErrorReport(logError);
}

void runGuardedHandler(const std::function<void()> &body)
{
    GuardedRun run{innermost, {}};
    innermost = &run;
    std::exception_ptr error;
    try {
        body();
    } catch (...) {
        error = std::current_exception();
    }
    // Popped before passing the error on, so the report and outer runs see their own run as
    // innermost.
    innermost = run.outer;
    // A nested failure recorded during the body came first, so it outranks the body's own throw.
    if (run.nestedError)
        error = run.nestedError;
    if (!error)
        return;
    if (run.outer) {
        if (!run.outer->nestedError)
            run.outer->nestedError = error;
        return;
    }
    report()(error);
}

void rethrowNestedError()
{
    // Cleared as it is thrown, so the run's catch takes it once, as the body's error.
    if (innermost && innermost->nestedError)
        std::rethrow_exception(std::exchange(innermost->nestedError, nullptr));
}

} // namespace kavelo
