#include "clibanner.h"

#include "bannerrequest.h"
#include "composer.h"
#include "refresh.h"
#include "rendertext.h"
#include "workbitmap.h"

namespace kavelo {

ModeCell modeCell(const BannerRequest &request)
{
    if (request.modeIndex == OrdinaryMode)
        return {1, request.space};
    return {1, QStringLiteral(" ")};
}

QString composeBanner(const BannerRequest &request, const WorkBitmap &bitmap, const TrimRect &area)
{
    if (request.modeIndex == OrdinaryMode)
        return composeOrdinary(bitmap, area, request.dot, request.space);
    return composeCompact(bitmap, area);
}

QString makeBanner(const BannerRequest &request, WorkBitmap &bitmap)
{
    if (!CanMakeBanner(request))
        return {};
    RenderText(bitmap, request.text, request.font);
    return composeBanner(request, bitmap, bannerArea(bitmap, request.trim));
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
