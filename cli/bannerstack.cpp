#include "bannerstack.h"

#include "clibanner.h"
#include "composer.h"
#include "linebreak.h"
#include "rendertext.h"
#include "terminalcolumns.h"

#include <algorithm>

namespace kavelo {

namespace {

QStringList rowsOf(const QString &banner)
{
    QStringList rows = banner.split(QStringLiteral("\r\n"));
    rows.removeLast();   // after the last row end
    return rows;
}

} // namespace

BannerStack::BannerStack(const BannerRequest &request, std::optional<int> width, bool severalTexts)
    : request(request), width(width), stacked(severalTexts)
{
}

void BannerStack::add(const QString &text)
{
    QStringList pieces{text};
    if (width && (stacked || !fits(text))) {
        stacked = true;
        pieces = breakToFit(text, [this](const QString &piece) { return fits(piece); });
    }
    // Stacked lines share the rows that hold ink in any of them: drawn once now
    // for those. A line alone needs no such look.
    QList<Line> added;
    for (const QString &piece : pieces) {
        if (!stacked)
            added << Line{piece, {}};
        else if (width)
            overflow = !fits(piece) || overflow;   // only a piece of one character can be too wide
        else
            RenderText(bitmap, piece, request.font);
        if (stacked)
            added << Line{piece, request.trim ? inkRows(bitmap) : RowSpan{0, bitmap.height()}};
    }
    lines += added;
}

// Drawn and composed as it will be printed, with its own trim: its rows, and,
// when stacked, a row of blank cells, which the common height may bring in.
bool BannerStack::fits(const QString &text)
{
    RenderText(bitmap, text, request.font);
    const TrimRect area = bannerArea(bitmap, request.trim);
    qint64 widest = widestRow(rowsOf(composeBanner(request, bitmap, area)));
    if (stacked) {
        const ModeCell cell = modeCell(request);
        const qint64 pixels = std::max(area.Right - area.Left, 0);
        const qint64 cells = (pixels + cell.pixelsWide - 1) / cell.pixelsWide;
        widest = std::max(widest, cells * terminalColumns(cell.blank));
    }
    return widest <= *width;
}

QStringList BannerStack::lineRows(const QString &text, RowSpan rows)
{
    RenderText(bitmap, text, request.font);
    return rowsOf(composeBanner(request, bitmap, stackedLineArea(bitmap, request.trim, rows)));
}

QStringList BannerStack::rows(const Stacking &stacking)
{
    QList<QStringList> drawn;
    if (lines.size() == 1) {
        request.text = lines.first().text;
        drawn << rowsOf(makeBanner(request, bitmap));
    } else {
        RowSpan common;
        for (const Line &line : lines)
            common = unite(common, line.ink);
        for (const Line &line : lines)
            drawn << lineRows(line.text, common);
    }
    return stackLines(drawn, stacking);
}

} // namespace kavelo
