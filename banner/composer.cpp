#include "composer.h"

#include "bannerrequest.h"
#include "rendertext.h"
#include "workbitmap.h"

#include <algorithm>

namespace kavelo {

namespace {

// The area's bounds widened to 64 bits, so that the signed comparisons and the
// line arithmetic hold for any rectangle.
struct Area {
    explicit Area(const TrimRect &rect)
        : left(rect.Left), top(rect.Top), right(rect.Right), bottom(rect.Bottom) {}
    qint64 columns() const { return std::max<qint64>(right - left, 0); }

    qint64 left;
    qint64 top;
    qint64 right;
    qint64 bottom;
};

QChar *endLine(QChar *out)
{
    *out++ = u'\r';
    *out++ = u'\n';
    return out;
}

// One character per column for rows y and y + 1: which of the two pixels are ink.
QChar *pairLine(const QRgb *top, const QRgb *bottom, qint64 columns, QChar *out)
{
    static constexpr char16_t characters[4] = {u' ', u',', u'\'', u';'};
    for (qint64 x = 0; x < columns; ++x)
        out[x] = QChar(characters[2 * isInkColour(top[x]) + isInkColour(bottom[x])]);
    return out + columns;
}

// The leftover row: a pair whose bottom pixel is blank.
QChar *singleLine(const QRgb *row, qint64 columns, QChar *out)
{
    for (qint64 x = 0; x < columns; ++x)
        out[x] = isInkColour(row[x]) ? QChar(u'\'') : QChar(u' ');
    return out + columns;
}

QChar *ordinaryLine(const QRgb *row, qint64 columns, const QString &dot, const QString &space,
                    QChar *out)
{
    if (dot.size() == 1 && space.size() == 1) {
        const QChar dotChar = dot.front();
        const QChar spaceChar = space.front();
        for (qint64 x = 0; x < columns; ++x)
            out[x] = isInkColour(row[x]) ? dotChar : spaceChar;
        return out + columns;
    }
    for (qint64 x = 0; x < columns; ++x) {
        const QString &piece = isInkColour(row[x]) ? dot : space;
        out = std::copy_n(piece.constData(), piece.size(), out);
    }
    return out;
}

} // namespace

TrimRect bannerArea(const WorkBitmap &bitmap, bool trim)
{
    TrimRect area;
    if (trim)
        GetTrimRect(bitmap, area);   // false for an empty bitmap: the zeros stay, no lines
    else
        area = {0, 0, bitmap.width(), bitmap.height()};
    return area;
}

QString composeCompact(const WorkBitmap &bitmap, const TrimRect &rect)
{
    const Area area(rect);
    const qint64 columns = area.columns();
    const qint64 height = area.bottom - area.top;
    const qint64 pairLines = height >= 2 ? height / 2 : 0;
    const bool leftover = height % 2 != 0;   // -3 % 2 is -1: a negative odd height is odd too
    // Rows are only read where there are columns: a bitmap 0 wide has no rows.
    const auto row = [&](qint64 y) {
        return columns > 0 ? bitmap.row(static_cast<int>(y)) + area.left : nullptr;
    };

    QString banner;
    banner.resize((pairLines + (leftover ? 1 : 0)) * (columns + 2));
    QChar *out = banner.data();
    for (qint64 y = area.top; y < area.bottom - 1; y += 2)
        out = endLine(pairLine(row(y), row(y + 1), columns, out));
    if (leftover)
        out = endLine(singleLine(row(area.bottom - 1), columns, out));
    return banner;
}

QString composeOrdinary(const WorkBitmap &bitmap, const TrimRect &rect, const QString &dot,
                        const QString &space)
{
    const Area area(rect);
    const qint64 columns = area.columns();
    const qint64 lines = std::max<qint64>(area.bottom - area.top, 0);
    const qint64 longest = std::max(dot.size(), space.size());

    // Room for the longer string at every pixel, cut to what was written.
    QString banner;
    banner.resize(lines * (columns * longest + 2));
    QChar *const start = banner.data();
    QChar *out = start;
    for (qint64 y = area.top; y < area.bottom; ++y) {
        const QRgb *row = columns > 0 ? bitmap.row(static_cast<int>(y)) + area.left : nullptr;
        out = endLine(ordinaryLine(row, columns, dot, space, out));
    }
    banner.truncate(out - start);
    return banner;
}

QString MakeBannerCompact(const BannerRequest &request, WorkBitmap &bitmap)
{
    RenderText(bitmap, request.text, request.font);
    return composeCompact(bitmap, bannerArea(bitmap, request.trim));
}

QString MakeBannerOrdinary(const BannerRequest &request, WorkBitmap &bitmap)
{
    RenderText(bitmap, request.text, request.font);
    return composeOrdinary(bitmap, bannerArea(bitmap, request.trim), request.dot, request.space);
}

} // namespace kavelo
