#include "clibanner.h"

#include "bannerrequest.h"
#include "composer.h"
#include "refresh.h"

#include <QFontInfo>

namespace kavelo {

QString makeBanner(const BannerRequest &request, WorkBitmap &bitmap)
{
    if (!CanMakeBanner(request))
        return {};
    return MakeBanner(request, bitmap);
}

QString withLineEnds(const QString &banner, LineEnd lineEnd)
{
    if (lineEnd == LineEnd::CrLf)
        return banner;
    QString rows = banner;
    rows.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return rows;
}

std::optional<QString> standInFace(const BannerFont &font)
{
    // Asked at an everyday size: which face serves a name does not depend on the
    // size, and above 65,535 px Qt would name no face at all.
    BannerFont everyday = font;
    everyday.pixelHeight = 16;
    const QString used = QFontInfo(everyday.toQFont()).family();
    if (used.compare(font.face, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return used;
}

} // namespace kavelo
