#pragma once

#include "banner/bannerfont.h"
#include "banner/modes.h"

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
};

} // namespace kavelo
