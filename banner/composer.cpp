#include "composer.h"

#include "bannerrequest.h"
#include "rendertext.h"
#include "pixelloop.h"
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

// One character per column for rows y and y + 1: ' ' for neither pixel ink,
// ',' for the bottom one, '\'' for the top one, ';' for both. Masks rather than
// a table, so that the compiler can do many columns at once.
KAVELO_PIXEL_LOOP
QChar *pairLine(const QRgb *top, const QRgb *bottom, qint64 columns, QChar *out)
{
    static_assert(u' ' + 7 == u'\'' && u' ' + 12 == u',' && u' ' + 7 + 12 + 8 == u';');
    char16_t *chars = reinterpret_cast<char16_t *>(out);
    for (qint64 x = 0; x < columns; ++x) {
        const quint32 t = 0u - quint32(isInkColour(top[x]));   // all ones for ink
        const quint32 b = 0u - quint32(isInkColour(bottom[x]));
        chars[x] = char16_t(u' ' + (t & 7) + (b & 12) + (t & b & 8));
    }
    return out + columns;
}

// The leftover row: a pair whose bottom pixel is blank.
QChar *singleLine(const QRgb *row, qint64 columns, QChar *out)
{
    char16_t *chars = reinterpret_cast<char16_t *>(out);
    for (qint64 x = 0; x < columns; ++x)
        chars[x] = isInkColour(row[x]) ? u'\'' : u' ';
    return out + columns;
}

KAVELO_PIXEL_LOOP
QChar *ordinaryLine(const QRgb *row, qint64 columns, const QString &dot, const QString &space,
                    QChar *out)
{
    if (dot.size() == 1 && space.size() == 1) {
        const char16_t dotChar = dot.front().unicode();
        const char16_t spaceChar = space.front().unicode();
        char16_t *chars = reinterpret_cast<char16_t *>(out);
        for (qint64 x = 0; x < columns; ++x)
            chars[x] = isInkColour(row[x]) ? dotChar : spaceChar;
        return out + columns;
    }
    for (qint64 x = 0; x < columns; ++x) {
        const QString &piece = isInkColour(row[x]) ? dot : space;
        out = std::copy_n(piece.constData(), piece.size(), out);
    }
    return out;
}

// Ink pixels in a row: the dot strings an ordinary line holds.
KAVELO_PIXEL_LOOP
qint64 inkInRow(const QRgb *row, qint64 columns)
{
    qint64 ink = 0;
    for (qint64 x = 0; x < columns; ++x)
        ink += isInkColour(row[x]);
    return ink;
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
    const PixelRows rows = bitmap.rows();
    const auto row = [&](qint64 y) { return columns > 0 ? rows[y] + area.left : nullptr; };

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
    const PixelRows rows = bitmap.rows();
    const auto row = [&](qint64 y) { return columns > 0 ? rows[y] + area.left : nullptr; };

    // Exactly the banner's size: strings of one length need no look at the
    // pixels, others the ink counted first.
    qint64 length = lines * (columns * space.size() + 2);
    if (dot.size() != space.size()) {
        for (qint64 y = area.top; y < area.bottom; ++y)
            length += inkInRow(row(y), columns) * (dot.size() - space.size());
    }
    QString banner(length, Qt::Uninitialized);
    QChar *out = banner.data();
    for (qint64 y = area.top; y < area.bottom; ++y)
        out = endLine(ordinaryLine(row(y), columns, dot, space, out));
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
