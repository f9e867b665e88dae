#include "kaveloapplication.h"
#include "startup.h"

#include <QIcon>

int main(int argc, char *argv[])
{
    KaveloApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/kavelo.png")));
    runKavelo(app);
    return 0;
}
