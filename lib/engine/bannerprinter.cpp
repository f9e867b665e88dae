#include "engine/bannerprinter.h"

#include "compose/composer.h"
#include "compose/makebanner.h"
#include "encode/celltext.h"
#include "figlet/figtypesetter.h"

#include <QtMath>

#include <algorithm>

namespace kavelo {

BannerPrinter::BannerPrinter(Drawing &drawing, const BannerRequest &bannerRequest, const CellStrings &cellStrings,
                             std::optional<int> lineWidth, const Stacking &lineStacking, Writer writer, Painter painter)
    : request(bannerRequest), mode(*modeAt(bannerRequest.modeIndex)), width(lineWidth), stacking(lineStacking),
      stacker(lineStacking), aloneStacking(lineStacking), write(std::move(writer)), paint(std::move(painter)),
      style(drawStyleOf(bannerRequest)), measure(bannerRequest.font, drawing.fonts, style.stretch),
      bitmap(drawing.bitmap), fonts(drawing.fonts), cells(cellStrings),
      cellColumns(mode, cellStrings, lineStacking.ambiguous)
{
    request.dot = cells.dot;
    request.space = cells.space;
    aloneStacking.width = width.value_or(figletDefaultWidth);
}

// False when the text's banner is surely wider than the width, told from a piece
// of it measured, so that a long text is neither drawn nor measured whole. Its
// trimmed banner is at least as wide as the ink of any stretch of it: that of
// its start, without its blank margins, is wider than the piece's measure by no
// more than the bearings at the two ends, an em at most, stretched as drawn.
bool BannerPrinter::mayFitAlone(const QString &text) const
{
    const QString inked = text.trimmed();
    const qsizetype enough = 4 * qsizetype(*width) + 32; // characters that fill the width many times over
    const qint64 em = columnsOfPixels(qCeil(request.font.pixelHeight * style.stretch.across));
    return columnsOf(inked.left(enough)) <= *width + em;
}

QStringList BannerPrinter::writtenRows(const QString &text, const PixelView &pixels, const CellGrid &grid) const
{
    return paint ? paint(text, pixels, grid) : cellRows(grid, cells);
}

void BannerPrinter::writePlaced(const QList<PlacedLine> &lines, const Stacking &placing)
{
    if (!write)
        return;
    QStringList rows;
    for (const PlacedLine &line : lines)
        rows << placedRows(held.takeFirst(), line, placing);
    write(rows);
}

bool BannerPrinter::printAlone(const QString &text)
{
    if (width && !mayFitAlone(text))
        return false;
    BannerRequest alone = request;
    alone.text = text;
    // As in the window, a request it would refuse gives an empty banner.
    const bool made = isComplete(alone);
    CellGrid grid;
    grid.mode = &mode;
    PixelView pixels;
    if (made) {
        grid = MakeCells(alone, bitmap, fonts);
        pixels = bitmap.view();
    }
    const int columns = cellColumns.of(grid);
    if (width && columns > *width)
        return false;
    if (observe)
        observe(text, pixels, grid, columns, true);
    if (write)
        held << (made ? writtenRows(text, pixels, grid) : QStringList());
    writePlaced(LineStacker(aloneStacking).add(columns), aloneStacking);
    return true;
}

// At most the columns of the piece's banner line: its drawn width in cells,
// each as wide as the widest cell. Trimming only makes it narrower.
qint64 BannerPrinter::columnsOf(const QString &piece) const
{
    return columnsOfPixels(measure.drawnWidth(piece));
}

qint64 BannerPrinter::columnsOfPixels(qint64 pixels) const
{
    return (pixels + mode.cellWidth - 1) / mode.cellWidth * cells.columns;
}

void BannerPrinter::print(const QString &text)
{
    if (!width) {
        printPiece(text);
        return;
    }
    // Each piece is drawn as soon as it is found, from the layout its measuring made.
    breakToWidth(
        text, *width, [this](const QString &piece) { return columnsOf(piece); },
        // The advance is never wider than the drawing, and takes no glyph layout.
        [this](const QString &piece) { return columnsOfPixels(measure.advance(piece)); },
        [this](const QString &piece) { printPiece(piece); });
}

void BannerPrinter::printPiece(const QString &piece)
{
    RenderText(bitmap, fonts, piece, request.font, style, measure.lastMeasured(piece));
    const PixelView pixels = bitmap.view();
    const CellGrid grid = compose(pixels, stackedLineArea(pixels, request.trim), mode);
    const int columns = cellColumns.of(grid);
    if (width && columns > *width)
        overflow = true; // only a piece of one character can be too wide
    if (observe)
        observe(piece, pixels, grid, columns, false);
    if (write)
        held << writtenRows(piece, pixels, grid);
    writePlaced(stacker.add(columns), stacking);
}

void BannerPrinter::finish()
{
    writePlaced(stacker.finish(), stacking);
}

} // namespace kavelo
