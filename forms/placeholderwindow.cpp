/*
 * Gives the window its title and a starting size of 530 by 387 pixels.
 */
#include "placeholderwindow.h"

PlaceholderWindow::PlaceholderWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Kavelo -- テキストバナー作成"));
    resize(530, 387);
}
