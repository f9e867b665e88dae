/*
 * Runs the whole program under one exception guard, then deletes both windows and clears their
 * references once the guard returns, whether or not it caught anything.
 */
#include "app/startup.h"

#include "app/kaveloapplication.h"
#include "forms/formabout.h"
#include "forms/formmain.h"

namespace kavelo {

void runGuardedStartup(const KaveloApplication &app, const std::function<void()> &steps)
{
    try {
        steps();
    } catch (...) {
        app.reportCurrentException();
    }
}

void runKavelo(KaveloApplication &app)
{
    runGuardedStartup(app, [&app] {
        createForm(FormMain);
        createForm(FormAbout, FormMain);
        FormMain->show();
        app.exec();
    });
    delete FormAbout;
    FormAbout = nullptr;
    delete FormMain;
    FormMain = nullptr;
}

} // namespace kavelo
