#include "cli/colourrows.h"

#include "colour/colourline.h"
#include "colour/colourstage.h"
#include "encode/colourcodes.h"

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
    if (output.codes != RowCodes::Ansi)
        return codedRows(banner(text, pixels, area, plain), output);
    // Each cell written as it is coloured, with no banner of cells kept.
    const QImage ink = colouredInk(redrawn, fonts, request, source, text, pixels, area);
    CellColours colours(ink, *modeAt(request.modeIndex), cells.dot, cells.space, cells.blank);
    AnsiRowWriter writer(output.depth);
    QStringList rows;
    for (qsizetype r = 0; r < plain.size(); ++r) {
        colours.row(plain[r], int(r), [&writer](const QString &cellText, QRgb foreground, QRgb background) {
            writer.add(cellText, foreground, background);
        });
        rows << writer.finish();
    }
    return rows;
}

QStringList codedRows(const ColouredBanner &banner, ColourOutput output)
{
    QStringList rows;
    for (const ColouredRow &row : banner.rows)
        rows << (output.codes == RowCodes::Irc ? ircRow(row) : ansiRow(row, output.depth));
    return rows;
}

} // namespace kavelo
