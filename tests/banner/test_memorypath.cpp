/*
 * Checks that the fast trimming, area and composing routines give the same results as the slow
 * references written here, which call isInk for every pixel. Text is drawn with a real font at
 * several sizes and styles, underlined and in several colours, through RenderText into one
 * WorkBitmap. For both trimmed and untrimmed areas, the compact banner and the ordinary banner
 * with two dot and space pairs must then match the references exactly, line endings included.
 */
#include "bannerfont.h"
#include "composer.h"
#include "fontcontext.h"
#include "pictures.h"
#include "rendertext.h"

#include <QTest>

using namespace kavelo;

namespace {

// The trim rectangle as four whole scans, one isInk query per pixel.
bool referenceTrimRect(const WorkBitmap &bitmap, TrimRect &rect)
{
    const int width = bitmap.width();
    const int height = bitmap.height();
    // An empty bitmap returns false and leaves rect untouched.
    if (width == 0 || height == 0)
        return false;
    const auto columnHasInk = [&](int x) {
        for (int y = 0; y < height; ++y)
            if (bitmap.isInk(x, y))
                return true;
        return false;
    };
    const auto rowHasInk = [&](int y) {
        for (int x = 0; x < width; ++x)
            if (bitmap.isInk(x, y))
                return true;
        return false;
    };
    int x = 0;
    while (x < width && !columnHasInk(x))
        ++x;
    // With no ink every scan runs off the end, giving {width - 1, height - 1, 1, 1}; GetTrimRect
    // must produce the same, because the test compares the two.
    rect.Left = x < width ? x : width - 1;
    int y = 0;
    while (y < height && !rowHasInk(y))
        ++y;
    rect.Top = y < height ? y : height - 1;
    x = width - 1;
    while (x >= 0 && !columnHasInk(x))
        --x;
    // Right and Bottom are exclusive, one past the last inky column or row.
    rect.Right = x >= 0 ? x + 1 : 1;
    y = height - 1;
    while (y >= 0 && !rowHasInk(y))
        --y;
    rect.Bottom = y >= 0 ? y + 1 : 1;
    return true;
}

TrimRect referenceArea(const WorkBitmap &bitmap, bool trim)
{
    TrimRect area;
    // The return value is ignored, so an empty bitmap leaves the default TrimRect.
    if (trim)
        referenceTrimRect(bitmap, area);
    else
        area = {0, 0, bitmap.width(), bitmap.height()};
    return area;
}

QString referenceCompact(const WorkBitmap &bitmap, const TrimRect &area)
{
    QString banner;
    // Two pixel rows per character: ';' for both inked, '\'' for the top only, ',' for the bottom
    // only. The loop stops before a lone last row.
    for (int y = area.Top; y < area.Bottom - 1; y += 2) {
        for (int x = area.Left; x < area.Right; ++x) {
            const bool top = bitmap.isInk(x, y);
            const bool bottom = bitmap.isInk(x, y + 1);
            banner += top ? (bottom ? u';' : u'\'') : (bottom ? u',' : u' ');
        }
        // Every row ends in CRLF, as the composer's output must.
        banner += u"\r\n";
    }
    // An odd height leaves one row, drawn as top halves only. For example, a height of 5 gives
    // pairs (0,1) and (2,3), then row 4 alone.
    if ((area.Bottom - area.Top) % 2 != 0) {
        for (int x = area.Left; x < area.Right; ++x)
            banner += bitmap.isInk(x, area.Bottom - 1) ? u'\'' : u' ';
        banner += u"\r\n";
    }
    return banner;
}

QString referenceOrdinary(const WorkBitmap &bitmap, const TrimRect &area, const QString &dot,
                          const QString &space)
{
    QString banner;
    for (int y = area.Top; y < area.Bottom; ++y) {
        for (int x = area.Left; x < area.Right; ++x)
            banner += bitmap.isInk(x, y) ? dot : space;
        banner += u"\r\n";
    }
    return banner;
}

} // namespace

// The composers read the image's memory; the banners they make must be those
// of one colour query per pixel, on real drawings.
class TestMemoryPath : public QObject {
    Q_OBJECT
private slots:
    void sameBannerAsPixelByPixel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<QRgb>("colour");
        // The texts include whitespace-only strings, which draw no ink, and CJK characters.
        const QStringList texts{u"Kavelo"_qs, u"gjq|"_qs, u"i"_qs, u"日本語"_qs, u"   "_qs, u" . "_qs};
        for (const QString &text : texts) {
            for (const int size : {9, 16, 33, 65, 133}) {
                QTest::addRow("'%s' %d px", qPrintable(text), size) << text << size << false << false << qRgb(0, 0, 0);
                QTest::addRow("'%s' %d px italic", qPrintable(text), size) << text << size << true << false << qRgb(0, 0, 0);
            }
            QTest::addRow("'%s' 20 px underlined", qPrintable(text)) << text << 20 << false << true << qRgb(0, 0, 0);
            // Smoothed edges of these reach one step from white in some channels.
            QTest::addRow("'%s' 20 px red", qPrintable(text)) << text << 20 << false << false << qRgb(255, 0, 0);
            QTest::addRow("'%s' 80 px 254 254 254", qPrintable(text)) << text << 80 << false << false << qRgb(254, 254, 254);
        }
    }
    void sameBannerAsPixelByPixel()
    {
        QFETCH(QString, text);
        QFETCH(int, pixelHeight);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        QFETCH(QRgb, colour);
        BannerFont font;
        font.face = u"Arial"_qs;
        font.pixelHeight = pixelHeight;
        font.italic = italic;
        font.underline = underline;
        font.colour = colour;
        WorkBitmap bitmap;
        FontContext fonts;
        RenderText(bitmap, fonts, text, font);
        const PixelView pixels = bitmap.view();

        TrimRect fast;
        TrimRect reference;
        // Compares the return values first, then the rectangles.
        QCOMPARE(GetTrimRect(bitmap, fast), referenceTrimRect(bitmap, reference));
        QCOMPARE(fast, reference);

        for (const bool trim : {true, false}) {
            // bannerArea must agree with the reference for both trim settings before the same area
            // is given to both composers.
            const TrimRect area = bannerArea(pixels, trim);
            QCOMPARE(area, referenceArea(bitmap, trim));
            QCOMPARE(compose(pixels, area, bannerModes[CompactMode]), referenceCompact(bitmap, area));
            QCOMPARE(compose(pixels, area, bannerModes[OrdinaryMode], u"\u25CE"_qs, u"\u3000"_qs),
                     referenceOrdinary(bitmap, area, u"\u25CE"_qs, u"\u3000"_qs));
            // A two-character dot checks that each pixel's text is copied whole.
            QCOMPARE(compose(pixels, area, bannerModes[OrdinaryMode], u"##"_qs, u"."_qs),
                     referenceOrdinary(bitmap, area, u"##"_qs, u"."_qs));
        }
    }
};

QTEST_MAIN(TestMemoryPath)
#include "test_memorypath.moc"
