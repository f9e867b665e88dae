#include "api/qtgui.h"

#include "fonts/guiplatform.h"

#include <QGuiApplication>
#include <QLoggingCategory>

#include <mutex>

namespace kavelo::api {

bool startQtGui()
{
    static std::once_flag started;
    std::call_once(started, [] {
        if (QCoreApplication::instance())
            return;
        // The program is no Qt one: Qt's uncategorised warnings, such as an unset
        // XDG_RUNTIME_DIR, are not its business. QT_LOGGING_RULES still wins.
        QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
        // Qt keeps the argument count by reference: both live as long as it.
        static char program[] = "kavelo";
        static GuiArguments arguments(program);
        static QGuiApplication *application = new QGuiApplication(arguments.argc(), arguments.argv());
        Q_UNUSED(application);
    });
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace kavelo::api
