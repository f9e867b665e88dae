#include "placeholderwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PlaceholderWindow window;
    window.show();
    app.exec();
    return 0;
}
