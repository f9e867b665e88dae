/*
 * Checks that the fast paths give the same results as the reference code on real text drawings.
 * Each data row draws text in Arial into a WorkBitmap at a given size, slant, underline and
 * colour. test::GetTrimRect is then compared with reference::trimRect, and bannerArea is compared
 * with reference::area. Finally, each banner mode's composer, passed through cellText, is compared
 * with its reference function, with trimming both on and off.
 */
#include "compose/composer.h"
#include "draw/bannerfont.h"
#include "draw/fontcontext.h"
#include "draw/rendertext.h"
#include "encode/celltext.h"
#include "tests/support/pictures.h"
#include "tests/support/reference.h"

#include <QTest>

using namespace kavelo;

// The trim and the composers read the image's memory; the banners they make must
// be the reference's, of one colour query per pixel, on real drawings.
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
        // The texts add edge cases to a plain word: descenders and a bar, one narrow letter, wide
        // ideographs, blanks only, and a lone dot between blanks.
        const QStringList texts{u"Kavelo"_qs, u"gjq|"_qs, u"i"_qs, u"日本語"_qs, u"   "_qs, u" . "_qs};
        for (const QString &text : texts) {
            // Sizes are both odd and even and range from small to large. Each size is drawn
            // upright and in italic.
            for (const int size : {9, 16, 33, 65, 133}) {
                QTest::addRow("'%s' %d px", qPrintable(text), size) << text << size << false << false << qRgb(0, 0, 0);
                QTest::addRow("'%s' %d px italic", qPrintable(text), size)
                    << text << size << true << false << qRgb(0, 0, 0);
            }
            QTest::addRow("'%s' 20 px underlined", qPrintable(text)) << text << 20 << false << true << qRgb(0, 0, 0);
            // Smoothed edges of these reach one step from white in some channels.
            QTest::addRow("'%s' 20 px red", qPrintable(text)) << text << 20 << false << false << qRgb(255, 0, 0);
            // A colour one step from white in every channel still has to be handled the same way
            // by both paths.
            QTest::addRow("'%s' 80 px 254 254 254", qPrintable(text))
                << text << 80 << false << false << qRgb(254, 254, 254);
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
        TrimRect expected;
        // Both the returned value and the filled rectangle must match. Blank text is where the
        // return value matters.
        QCOMPARE(test::GetTrimRect(bitmap, fast), reference::trimRect(bitmap, expected));
        QCOMPARE(fast, expected);

        // With trimming off, the composers also get the whole bitmap, blank margins included, so
        // both area rules are covered.
        for (const bool trim : {true, false}) {
            const TrimRect area = bannerArea(pixels, trim);
            QCOMPARE(area, reference::area(bitmap, trim));
            QCOMPARE(cellText(compose(pixels, area, bannerModes[CompactMode])), reference::compact(bitmap, area));
            // Ordinary mode is checked with two dot and space pairs, one wide and one ASCII with a
            // two-character dot. This shows the strings are passed through and not fixed inside
            // the composer.
            QCOMPARE(cellText(compose(pixels, area, bannerModes[OrdinaryMode]), u"\u25CE"_qs, u"\u3000"_qs),
                     reference::ordinary(bitmap, area, u"\u25CE"_qs, u"\u3000"_qs));
            QCOMPARE(cellText(compose(pixels, area, bannerModes[OrdinaryMode]), u"##"_qs, u"."_qs),
                     reference::ordinary(bitmap, area, u"##"_qs, u"."_qs));
            QCOMPARE(cellText(compose(pixels, area, bannerModes[HalfBlockMode])),
                     reference::cells(reference::CellMode::HalfBlock, bitmap, area));
            QCOMPARE(cellText(compose(pixels, area, bannerModes[QuadrantMode])),
                     reference::cells(reference::CellMode::Quadrant, bitmap, area));
            QCOMPARE(cellText(compose(pixels, area, bannerModes[BrailleMode])),
                     reference::cells(reference::CellMode::Braille, bitmap, area));
            QCOMPARE(cellText(compose(pixels, area, bannerModes[SextantMode])),
                     reference::cells(reference::CellMode::Sextant, bitmap, area));
            QCOMPARE(cellText(compose(pixels, area, bannerModes[OctantMode])),
                     reference::cells(reference::CellMode::Octant, bitmap, area));
        }
    }
};

QTEST_MAIN(TestMemoryPath)
#include "test_memorypath.moc"
