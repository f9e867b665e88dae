/*
 * Checks the two conversions between a font's size in points and its height in pixels at a given
 * pixels-per-inch. One is points × ppi / 72 and the other pixels × 72 / ppi, each rounded to the
 * nearest whole number with halves going away from zero.
 */
#include "draw/bannerfont.h"

#include <QTest>

using namespace kavelo;

class TestBannerFont : public QObject {
    Q_OBJECT
private slots:
    void pointsToPixels_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("ppi");
        QTest::addColumn<int>("pixels");
        QTest::newRow("12 pt at 96") << 12 << 96 << 16;
        QTest::newRow("24 pt at 96") << 24 << 96 << 32;
        // 100 × 96 / 72 = 133.33, so the nearest whole pixel is 133.
        QTest::newRow("100 pt at 96, 133.33 rounds down") << 100 << 96 << 133;
        QTest::newRow("1 pt at 96, 1.33 rounds down") << 1 << 96 << 1;
        QTest::newRow("8 pt at 96, 10.67 rounds up") << 8 << 96 << 11;
        QTest::newRow("12 pt at 120") << 12 << 120 << 20;
        QTest::newRow("24 pt at 120") << 24 << 120 << 40;
        // 3 × 108 / 72 is exactly 4.5; the negative row after it shows that rounding is symmetric
        // about zero, not always upward.
        QTest::newRow("3 pt at 108, 4.5 half away from zero") << 3 << 108 << 5;
        QTest::newRow("-3 pt at 108, -4.5 half away from zero") << -3 << 108 << -5;
    }
    void pointsToPixels()
    {
        QFETCH(int, points);
        QFETCH(int, ppi);
        QFETCH(int, pixels);
        QCOMPARE(pointsToPixelHeight(points, ppi), pixels);
    }

    void pixelsToPoints_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("ppi");
        QTest::addColumn<int>("points");
        QTest::newRow("16 px at 96") << 16 << 96 << 12;
        // Going back, 133 × 72 / 96 = 99.75, which rounds to 100, so 100 pt survives the round
        // trip through pixels.
        QTest::newRow("133 px at 96, 99.75") << 133 << 96 << 100;
        QTest::newRow("11 px at 96, 8.25") << 11 << 96 << 8;
        QTest::newRow("266 px at 96, 199.5 half away from zero") << 266 << 96 << 200;
    }
    void pixelsToPoints()
    {
        QFETCH(int, pixels);
        QFETCH(int, ppi);
        QFETCH(int, points);
        QCOMPARE(pixelHeightToPoints(pixels, ppi), points);
    }
};

QTEST_APPLESS_MAIN(TestBannerFont)
#include "test_bannerfont.moc"
