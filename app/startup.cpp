#include "startup.h"

#include "formabout.h"
#include "formmain.h"
#include "kaveloapplication.h"

void runGuarded(const KaveloApplication &app, const std::function<void()> &steps)
{
    try {
        steps();
    } catch (...) {
        app.reportCurrentException();
    }
}

void runKavelo(KaveloApplication &app)
{
    runGuarded(app, [&app] {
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
