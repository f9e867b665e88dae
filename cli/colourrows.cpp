#include "cli/colourrows.h"

#include "banner/colourstage.h"
#include "banner/rendertext.h"

namespace kavelo {

ColourRows::ColourRows(const BannerRequest &bannerRequest, const ColourSource &colourSource, ColourOutput colourOutput)
    : request(bannerRequest), source(colourSource), output(colourOutput)
{
    request.font.colour = otherPen(request.font.colour);
}

ColouredBanner ColourRows::banner(const QString &text, const PixelView &pixels, const TrimRect &area,
                                  const QStringList &plain)
{
    RenderText(redrawn, fonts, text, request.font);
    return colourCells(colourInk(pixels, redrawn.view(), area, source), plain, *modeAt(request.modeIndex), request.dot,
                       request.space);
}

QStringList ColourRows::rows(const QString &text, const PixelView &pixels, const TrimRect &area,
                             const QStringList &plain)
{
    return codedRows(banner(text, pixels, area, plain), output);
}

QStringList codedRows(const ColouredBanner &banner, ColourOutput output)
{
    QStringList rows;
    for (const ColouredRow &row : banner.rows)
        rows << (output.codes == RowCodes::Irc ? ircRow(row) : ansiRow(row, output.depth));
    return rows;
}

} // namespace kavelo
