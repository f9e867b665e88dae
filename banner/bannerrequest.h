#pragma once

#include "bannerfont.h"

#include <QString>

namespace kavelo {

// The mode list's indexes. Half blocks, quadrants and braille put 2, 4 and 8
// pixels into each character.
enum BannerMode : int {
    CompactMode = 0,
    OrdinaryMode = 1,
    HalfBlockMode = 2,
    QuadrantMode = 3,
    BrailleMode = 4,
};

// The seven inputs of one refresh, as they stand in the window's controls.
struct BannerRequest {
    QString text;
    BannerFont font;
    QString sizeText = QStringLiteral("12");
    int modeIndex = CompactMode;   // the mode list's index; -1 when nothing is selected
    QString dot = QStringLiteral("\u25CE");
    QString space = QStringLiteral("\u3000");
    bool trim = true;
};

} // namespace kavelo
