#pragma once

#include "compose/modes.h"
#include "draw/bannerfont.h"
#include "layout/proportions.h"

#include <QString>

namespace kavelo {

// The seven inputs of one refresh, as they stand in the window's controls.
struct BannerRequest {
    QString text;
    BannerFont font;
    QString sizeText = QStringLiteral("12");
    int modeIndex = CompactMode; // the mode list's index; -1 when nothing is selected
    QString dot = QStringLiteral("\u25CE");
    QString space = QStringLiteral("\u3000");
    bool trim = true;
    // The command line's alone; the window keeps the defaults. The shape of the
    // terminal's cells, for which the modes that keep proportions are stretched;
    // and the least share of a pixel, out of 255, that the glyphs cover for it to
    // be ink, where 0 makes every pixel not white ink.
    CellAspect cellAspect;
    int leastCoverage = 0;
};

} // namespace kavelo
