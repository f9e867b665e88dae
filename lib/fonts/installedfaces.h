#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace kavelo {

// An installed face as fontconfig lists it.
struct InstalledFace {
    QString family;
    QString style;
    QString path;
    int index = 0;
    // The family's other names (localised ones).
    QStringList otherNames;
    // The code points its character map covers, first to last, sorted.
    QList<std::pair<char32_t, char32_t>> coverage;
};

// Every installed face once, sorted by family without regard to case, then by style.
QList<InstalledFace> installedFaceList();

} // namespace kavelo
