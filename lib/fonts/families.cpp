/*
 * Lists the installed font families as users name them: private ones left out, foundry tags cut,
 * each name once, sorted without regard to case.
 */
#include "fonts/families.h"

#include <QFontDatabase>

#include <algorithm>

namespace kavelo {

QStringList installedFamilies()
{
    QStringList families;
    for (const QString &family : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(family))
            families << withoutFoundry(family);
    }
    families.removeDuplicates();
    std::stable_sort(families.begin(), families.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return families;
}

QString withoutFoundry(const QString &family)
{
    // "Mono [Tag]" gives "Mono"; a name not ending in ] is kept whole.
    const qsizetype tag = family.lastIndexOf(QStringLiteral(" ["));
    return tag >= 0 && family.endsWith(QLatin1Char(']')) ? family.left(tag) : family;
}

} // namespace kavelo
