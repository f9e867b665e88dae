#include "clibanner.h"

#include "bannerrequest.h"
#include "composer.h"
#include "refresh.h"
#include "workbitmap.h"

namespace kavelo {

ModeCell modeCell(const BannerRequest &request)
{
    switch (request.modeIndex) {
    case OrdinaryMode:
        return {1, request.space};
    case QuadrantMode:
        return {2, QStringLiteral(" ")};
    case BrailleMode:
        return {2, QStringLiteral("\u2800")};
    default:
        return {1, QStringLiteral(" ")};
    }
}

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

} // namespace kavelo
