#include "fontsubstitutions.h"

#include <QFont>
#include <QStringList>

void installFontSubstitutions()
{
    // IPAGothic: half-width ASCII and full-width CJK, so banner rows line up.
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    // DejaVu Sans shares Tahoma's shapes and its 13-pixel line at 8 points; the
    // proportional IPAPGothic draws the Japanese captions narrowly enough to fit the
    // label sizes measured for the layout.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("IPAPGothic")});
}
