#include "app/infooptions.h"
#include "app/kaveloapplication.h"
#include "app/startup.h"

#include <QIcon>

int main(int argc, char *argv[])
{
    // Before the application object, which cannot be made without a display.
    if (const std::optional<int> status = kavelo::answerInfoOption(argc, argv))
        return *status;
    kavelo::KaveloApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/kavelo.png")));
    // Ties the window to its menu entry, where the desktop asks (Wayland's app id).
    app.setDesktopFileName(QStringLiteral(KAVELO_APP_ID));
    kavelo::runKavelo(app);
    return 0;
}
