#include "engine/bannerprinter.h"

#include "compose/composer.h"
#include "compose/makebanner.h"
#include "encode/encode.h"
#include "figlet/figtypesetter.h"
#include "layout/columns.h"

#include <QtMath>

#include <algorithm>

namespace kavelo {

BannerPrinter::BannerPrinter(Drawing &drawing, const BannerRequest &bannerRequest, const CellStrings &cellStrings,
                             std::optional<int> lineWidth, const Stacking &stacking, Writer writer, Painter painter)
    : request(bannerRequest), mode(*modeAt(bannerRequest.modeIndex)), width(lineWidth), stacker(stacking),
      aloneStacking(stacking), write(std::move(writer)), paint(std::move(painter)), style(drawStyleOf(bannerRequest)),
      measure(bannerRequest.font, drawing.fonts, style.stretch), bitmap(drawing.bitmap), fonts(drawing.fonts),
      cells(cellStrings), ambiguous(stacking.ambiguous)
{
    request.dot = cells.dot;
    request.space = cells.space;
    aloneStacking.width = width.value_or(figletDefaultWidth);
}

QStringList BannerPrinter::rowsAsWritten(const QString &composed) const
{
    return kavelo::rowsOf(withBlankCells(composed, mode, cells));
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

bool BannerPrinter::printAlone(const QString &text)
{
    if (width && !mayFitAlone(text))
        return false;
    BannerRequest alone = request;
    alone.text = text;
    // As in the window, a request it would refuse gives an empty banner.
    const bool made = isComplete(alone);
    const QString composed = made ? MakeBanner(alone, bitmap, fonts) : QString();
    const QStringList rows = made ? rowsAsWritten(composed) : QStringList();
    if (width && widestRow(rows, ambiguous) > *width)
        return false;
    const PixelView pixels = made ? bitmap.view() : PixelView();
    const TrimRect area = made ? bannerArea(pixels, request.trim) : TrimRect();
    if (observe)
        observe(text, pixels, area, rows, true);
    write(LineStacker(aloneStacking).add(made && paint ? paint(text, pixels, area, rowsOf(composed)) : rows));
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
    const MeasuredText *measured = measure.lastMeasured(piece);
    RenderText(bitmap, fonts, piece, request.font, style, measured);
    const PixelView pixels = bitmap.view();
    const TrimRect area = stackedLineArea(pixels, request.trim);
    const QString composed = compose(pixels, area, mode, request.dot, request.space);
    const QStringList rows = rowsAsWritten(composed);
    // Only a piece of one character can be too wide; a piece measured to fit,
    // by columns that its rows never exceed, needs no counting.
    if (width && !(measured && columnsOfPixels(measured->extent.width) <= *width)
        && widestRow(rows, ambiguous) > *width)
        overflow = true;
    if (observe)
        observe(piece, pixels, area, rows, false);
    write(stacker.add(paint ? paint(piece, pixels, area, rowsOf(composed)) : rows));
}

void BannerPrinter::finish()
{
    write(stacker.finish());
}

} // namespace kavelo
