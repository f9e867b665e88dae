/*
 * Converts between text pictures and WorkBitmaps, builds banner text and counts ink, so that tests
 * can state expected pixels as strings and QCOMPARE can print trim rectangles.
 */
#include "tests/support/pictures.h"

#include <QTest>

namespace kavelo::test {

WorkBitmap bitmapFromPicture(const QStringList &rows)
{
    WorkBitmap bitmap;
    // Every row is read up to the first row's length, so later rows must be at least that long.
    bitmap.resize(rows.isEmpty() ? 0 : int(rows.front().size()), int(rows.size()));
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const QChar c = rows.at(y).at(x);
            const QRgb colour = c == u'#' ? qRgb(0, 0, 0) : c == u'+' ? qRgb(254, 255, 255) : qRgb(255, 255, 255);
            bitmap.pixels().setPixel(x, y, colour);
        }
    }
    return bitmap;
}

QStringList pictureOf(const WorkBitmap &bitmap)
{
    QStringList rows;
    for (int y = 0; y < bitmap.height(); ++y) {
        QString row;
        // Only two symbols come back, so a picture holding '+' does not return unchanged.
        for (int x = 0; x < bitmap.width(); ++x)
            row += bitmap.isInk(x, y) ? u'#' : u'.';
        rows << row;
    }
    return rows;
}

QString bannerText(const QStringList &lines)
{
    QString text;
    // An empty list gives an empty text.
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

qint64 inkCount(const WorkBitmap &bitmap)
{
    qint64 count = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            count += bitmap.isInk(x, y);
    return count;
}

bool GetTrimRect(const WorkBitmap &bitmap, TrimRect &rect)
{
    return kavelo::GetTrimRect(bitmap.view(), rect);
}

} // namespace kavelo::test

namespace kavelo {

char *toString(const TrimRect &rect)
{
    // QTest::toString copies the text into a new[] buffer, which QTest frees after printing it.
    return QTest::toString(QStringLiteral("Left %1, Top %2, Right %3, Bottom %4")
                               .arg(rect.Left)
                               .arg(rect.Top)
                               .arg(rect.Right)
                               .arg(rect.Bottom));
}

} // namespace kavelo
