/*
 * Resolves the drawn font's colour: the live palette's window-text colour unless the user picked
 * one.
 */
#include "forms/currentfont.h"

#include <QGuiApplication>
#include <QPalette>

namespace kavelo {

BannerFont CurrentFont::resolved() const
{
    BannerFont drawn = font;
    if (windowTextColour)
        drawn.colour = QGuiApplication::palette().color(QPalette::WindowText).rgb();
    return drawn;
}

} // namespace kavelo
