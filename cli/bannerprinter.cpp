#include "cli/bannerprinter.h"

#include "banner/columns.h"
#include "banner/composer.h"
#include "banner/encode.h"
#include "banner/refresh.h"

#include <algorithm>

namespace kavelo {

BannerPrinter::BannerPrinter(const BannerRequest &bannerRequest, std::optional<int> lineWidth, const Stacking &stacking,
                             Writer writer)
    : request(bannerRequest), mode(*modeAt(bannerRequest.modeIndex)), width(lineWidth), stacker(stacking),
      write(std::move(writer)), measure(bannerRequest.font),
      // The widest a cell can be: ordinary mode's is the wider of its strings.
      cellColumns(mode.usesDotSpace()
                      ? std::max(terminalColumns(bannerRequest.dot), terminalColumns(bannerRequest.space))
                      : mode.columns)
{}

bool BannerPrinter::printAlone(const QString &text)
{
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
    const qint64 pixels = measure.drawnWidth(piece);
    return (pixels + mode.cellWidth - 1) / mode.cellWidth * cellColumns;
}

void BannerPrinter::print(const QString &text)
{
    const QStringList pieces =
        width ? breakToWidth(text, *width, [this](const QString &piece) { return columnsOf(piece); })
              : QStringList{text};
    for (const QString &piece : pieces) {
        RenderText(bitmap, fonts, piece, request.font);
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
