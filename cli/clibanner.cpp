/*
 * Command-line helpers: a test for whether a mode's blank cell needs right padding, the window's
 * banner (empty where the window refuses), and conversion of CR LF row ends to LF.
 */
#include "clibanner.h"

#include "bannerrequest.h"
#include "composer.h"
#include "refresh.h"
#include "workbitmap.h"

namespace kavelo {

bool padsRight(const ModeCell &cell)
{
    return cell.blank != QStringLiteral(" ");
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
