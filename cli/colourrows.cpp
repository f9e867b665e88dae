/*
 * Turns banner lines into coloured rows. ColourRows colours a line's ink from the source. For IRC
 * output it keeps a banner of cells and codes it through codedRows; for terminal escapes it
 * streams each cell straight into an ANSI row writer.
 */
#include "cli/colourrows.h"

#include "colour/colourline.h"
#include "colour/colourstage.h"
#include "encode/colourcodes.h"

namespace kavelo {

ColourRows::ColourRows(const BannerRequest &bannerRequest, const CellStrings &cellStrings,
                       const ColourSource &colourSource, ColourOutput colourOutput)
    : request(bannerRequest), cells(cellStrings), source(colourSource), output(colourOutput)
{
    // The request's font colour is replaced by otherPen's result once, at construction, so every
    // line drawn later uses it.
    request.font.colour = otherPen(request.font.colour);
}

ColouredBanner ColourRows::banner(const QString &text, const PixelView &pixels, const CellGrid &grid)
{
    return colouredLine(redrawn, fonts, request, cells, source, text, pixels, grid);
}

QStringList ColourRows::rows(const QString &text, const PixelView &pixels, const CellGrid &grid)
{
    if (output.codes != RowCodes::Ansi)
        return codedRows(banner(text, pixels, grid), output);
    // Each cell written as it is coloured, with no banner of cells kept.
    const QImage ink = colouredInk(redrawn, fonts, request, source, text, pixels, grid.area);
    CellColours colours(ink, *grid.mode, cells);
    AnsiRowWriter writer(output.depth);
    QStringList rows;
    // One writer serves every row. finish() closes the current row and returns it before the next
    // row's cells are added.
    for (qint64 r = 0; r < grid.rows; ++r) {
        colours.row(grid, r, [&](quint8 pattern, QRgb foreground, QRgb background) {
            writer.add(colours.text(pattern), foreground, background);
        });
        rows << writer.finish();
    }
    return rows;
}

QStringList codedRows(const ColouredBanner &banner, ColourOutput output)
{
    QStringList rows;
    // Each row gets IRC codes when they are asked for, and terminal escapes at the output's depth
    // otherwise.
    for (const ColouredRow &row : banner.rows)
        rows << (output.codes == RowCodes::Irc ? ircRow(row) : ansiRow(row, output.depth));
    return rows;
}

} // namespace kavelo
