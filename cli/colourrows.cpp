#include "cli/colourrows.h"

#include "colour/colourline.h"
#include "colour/colourstage.h"

namespace kavelo {

ColourRows::ColourRows(const BannerRequest &bannerRequest, const CellStrings &cellStrings,
                       const ColourSource &colourSource, ColourOutput colourOutput)
    : request(bannerRequest), cells(cellStrings), source(colourSource), output(colourOutput)
{
    request.font.colour = otherPen(request.font.colour);
}

ColouredBanner ColourRows::banner(const QString &text, const PixelView &pixels, const TrimRect &area,
                                  const QStringList &plain)
{
    return colouredLine(redrawn, fonts, request, cells, source, text, pixels, area, plain);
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
