/*
 * Builds a ColouredBanner, a grid of cells plus an ink image, either from the drawing's pixels or
 * from the rows' text alone. characterBanner can also colour each non-blank cell through colourAt,
 * and textRows joins the cells back into strings.
 */
#include "banner/colouredlines.h"

#include "banner/colourstage.h"
#include "banner/error.h"

#include <QRect>

#include <algorithm>

namespace kavelo {

ColouredBanner uncolouredBanner(const PixelView &pixels, const TrimRect &area, const ModeSpec &mode,
                                const QStringList &rows, const QString &dot, const QString &space)
{
    ColouredBanner banner;
    // Clamped to 0 so that an inverted trim rectangle, as from a drawing without ink, gives an
    // empty image and no pixel rows.
    const int width = std::max(area.Right - area.Left, 0);
    const int height = std::max(area.Bottom - area.Top, 0);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        ColouredRow cells;
        if (mode.usesDotSpace()) {
            // One row of cells a row of pixels; the rows' text says no more than the pixels.
            if (r < height) {
                for (int x = area.Left; x < area.Right; ++x)
                    cells.push_back({pixels.isInk(x, area.Top + int(r)) ? dot : space});
            }
        } else {
            // Each UTF-16 unit becomes its own cell here, so a surrogate pair takes two cells,
            // unlike in characterBanner.
            for (QChar glyph : rows[r])
                cells.push_back({QString(glyph)});
        }
        banner.rows.push_back(std::move(cells));
    }
    banner.ink = QImage(width, height, QImage::Format_ARGB32);
    // A null image for a nonzero size means the allocation failed; a 0-by-0 image is null too and
    // is not an error.
    if (banner.ink.isNull() && width > 0 && height > 0)
        throw OutOfResourcesError();
    for (int y = 0; y < height; ++y) {
        auto *out = reinterpret_cast<QRgb *>(banner.ink.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = pixels.isInk(area.Left + x, area.Top + y) ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0);
    }
    return banner;
}

ColouredBanner characterBanner(const QStringList &rows, const std::optional<ColourSource> &source)
{
    ColouredBanner banner;
    QRect area;
    int width = 0;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        ColouredRow cells;
        const QString &row = rows[r];
        for (qsizetype i = 0; i < row.size(); ++i) {
            // A high surrogate with a unit after it makes one two-unit cell; a lone one at the
            // row's end stays a single cell.
            const qsizetype length = row.at(i).isHighSurrogate() && i + 1 < row.size() ? 2 : 1;
            if (row.at(i) != u' ')
                area |= QRect(int(cells.size()), int(r), 1, 1);
            cells.push_back({row.mid(i, length)});
            i += length - 1;
        }
        width = std::max(width, int(cells.size()));
        banner.rows.push_back(std::move(cells));
    }
    banner.ink = QImage(width, int(rows.size()), QImage::Format_ARGB32);
    if (banner.ink.isNull() && width > 0 && !rows.isEmpty())
        throw OutOfResourcesError();
    banner.ink.fill(Qt::transparent);
    // With no non-space cell, area stays a null QRect whose bottom is -1, so nothing is painted.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        ColouredRow &cells = banner.rows[std::size_t(y)];
        // Rows can differ in length, so x also stops at this row's own end.
        for (int x = area.left(); x <= area.right() && x < int(cells.size()); ++x) {
            if (cells[std::size_t(x)].text == QStringLiteral(" "))
                continue;
            const QRgb colour = source ? colourAt(*source, x - area.left(), y - area.top(), area.width(), area.height())
                                       : qRgba(0, 0, 0, 255);
            if (source)
                cells[std::size_t(x)].foreground = colour;
            banner.ink.setPixel(x, y, colour);
        }
    }
    return banner;
}

QStringList textRows(const ColouredBanner &banner)
{
    QStringList rows;
    for (const ColouredRow &cells : banner.rows) {
        QString row;
        for (const ColouredCell &cell : cells)
            row += cell.text;
        rows << row;
    }
    return rows;
}

} // namespace kavelo
