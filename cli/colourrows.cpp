#include "cli/colourrows.h"

#include "colour/colourstage.h"
#include "compose/makebanner.h"
#include "draw/rendertext.h"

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
    RenderText(redrawn, fonts, text, request.font, drawStyleOf(request));
    const ModeSpec &mode = *modeAt(request.modeIndex);
    ColouredBanner banner =
        colourCells(colourInk(pixels, redrawn.view(), area, source), plain, mode, cells.dot, cells.space);
    if (!mode.usesDotSpace()) {
        const QString blank(QChar(mode.blank()));
        for (ColouredRow &row : banner.rows) {
            for (ColouredCell &cell : row) {
                if (cell.text == blank)
                    cell.text = cells.blank;
            }
        }
    }
    return banner;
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
