#include "cli/bannerprinter.h"

#include "banner/columns.h"
#include "banner/composer.h"
#include "banner/encode.h"
#include "banner/refresh.h"

#include <QtMath>

#include <algorithm>

namespace kavelo {

BannerPrinter::BannerPrinter(const BannerRequest &bannerRequest, std::optional<int> lineWidth, const Stacking &stacking,
                             Writer writer)
    : request(bannerRequest), mode(*modeAt(bannerRequest.modeIndex)), width(lineWidth), stacker(stacking),
      write(std::move(writer)), style(drawStyleOf(bannerRequest)), measure(bannerRequest.font, style.stretch),
      // The widest a cell can be: ordinary mode's is the wider of its strings.
      cellColumns(mode.usesDotSpace()
                      ? std::max(terminalColumns(bannerRequest.dot), terminalColumns(bannerRequest.space))
                      : mode.columns)
{}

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
    const QStringList rows = CanMakeBanner(alone) ? rowsOf(MakeBanner(alone, bitmap, fonts)) : QStringList();
    if (width && widestRow(rows) > *width)
        return false;
    write(rows);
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
    return (pixels + mode.cellWidth - 1) / mode.cellWidth * cellColumns;
}

void BannerPrinter::print(const QString &text)
{
    const QStringList pieces = width ? breakToWidth(
                                   text, *width, [this](const QString &piece) { return columnsOf(piece); },
                                   // The advance is never wider than the drawing, and takes no glyph layout.
                                   [this](const QString &piece) { return columnsOfPixels(measure.advance(piece)); })
                                     : QStringList{text};
    for (const QString &piece : pieces) {
        RenderText(bitmap, fonts, piece, request.font, style);
        const PixelView pixels = bitmap.view();
        const QStringList rows =
            rowsOf(compose(pixels, stackedLineArea(pixels, request.trim), mode, request.dot, request.space));
        if (width && widestRow(rows) > *width)
            overflow = true; // only a piece of one character can be too wide
        write(stacker.add(rows));
    }
}

void BannerPrinter::finish()
{
    write(stacker.finish());
}

} // namespace kavelo
