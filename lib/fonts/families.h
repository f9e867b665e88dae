#pragma once

#include <QString>
#include <QStringList>

namespace kavelo {

// The font families installed, each once, sorted without regard to case: what
// the window's font dialog lists, what --list-fonts prints and what -f takes by
// name. Qt's private families, which only the system draws with, are left out.
QStringList installedFamilies();

// Qt names a family that several foundries make once for each, as "Family
// [Foundry]": the family's own name.
QString withoutFoundry(const QString &family);

} // namespace kavelo
