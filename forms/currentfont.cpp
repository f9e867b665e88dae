#include "forms/currentfont.h"

#include <QGuiApplication>
#include <QPalette>

kavelo::BannerFont CurrentFont::resolved() const
{
    kavelo::BannerFont drawn = font;
    if (windowTextColour)
        drawn.colour = QGuiApplication::palette().color(QPalette::WindowText).rgb();
    return drawn;
}
