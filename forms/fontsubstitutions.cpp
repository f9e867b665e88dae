#include "forms/fontsubstitutions.h"

#include <QFont>
#include <QStringList>

namespace kavelo {

void installFontSubstitutions()
{
    // IPAGothic: half-width ASCII and full-width CJK, so banner rows line up.
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    // Liberation Sans is as narrow as Tahoma, so the About box's title fits its
    // panel, and gives the same 13-pixel line at 8 points; the proportional
    // IPAPGothic draws the Japanese captions narrowly enough to fit the label sizes
    // measured for the layout.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("IPAPGothic")});
}

} // namespace kavelo
