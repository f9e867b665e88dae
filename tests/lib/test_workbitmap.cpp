/*
 * Checks WorkBitmap's sizing, its ink rule and its refusal of sizes it cannot hold. A resize to
 * zero width keeps the requested height. A refused resize throws OutOfResourcesError and leaves
 * the earlier size and pixels in place.
 */
#include "draw/workbitmap.h"
#include "engine/error.h"

#include <QTest>

#include <limits>

using namespace kavelo;

class TestWorkBitmap : public QObject {
    Q_OBJECT
private slots:
    void startsEmptyAndKeepsAZeroWidth()
    {
        WorkBitmap bitmap;
        QCOMPARE(bitmap.width(), 0);
        QCOMPARE(bitmap.height(), 0);
        bitmap.resize(0, 17);
        QCOMPARE(bitmap.width(), 0);
        QCOMPARE(bitmap.height(), 17);
    }

    // Exactly white is blank; everything else, however close, is ink.
    void inkRule_data()
    {
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<bool>("ink");
        QTest::newRow("white") << qRgb(255, 255, 255) << false;
        QTest::newRow("red 254") << qRgb(254, 255, 255) << true;
        QTest::newRow("green 254") << qRgb(255, 254, 255) << true;
        QTest::newRow("blue 254") << qRgb(255, 255, 254) << true;
        QTest::newRow("light grey") << qRgb(250, 250, 250) << true;
        QTest::newRow("black") << qRgb(0, 0, 0) << true;
    }
    void inkRule()
    {
        QFETCH(QRgb, colour);
        QFETCH(bool, ink);
        WorkBitmap bitmap;
        bitmap.resize(2, 1);
        // Column 0 stays exactly white as a control, and isInkColour is checked on the raw row
        // value so the two ways of asking agree.
        bitmap.pixels().fill(0xFFFFFFFFu);
        bitmap.pixels().setPixel(1, 0, colour);
        QCOMPARE(bitmap.isInk(1, 0), ink);
        QCOMPARE(isInkColour(bitmap.row(0)[1]), ink);
        QVERIFY(!bitmap.isInk(0, 0));
    }

    // A refused allocation is the out-of-resources error, and the bitmap keeps
    // its size and its drawing.
    void refusedSize_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // With a limit of 100 pixels the 10 x 10 setup just fits, so the limit is inclusive, while
        // 11 x 10, 110 pixels, is refused.
        QTest::newRow("over our pixel limit") << qint64(100) << 11 << 10;
        // With no pixel limit to speak of, int max by 2 still exceeds what a QImage can hold and
        // must be refused the same way.
        QTest::newRow("more than QImage can hold")
            << std::numeric_limits<qint64>::max() << std::numeric_limits<int>::max() << 2;
    }
    void refusedSize()
    {
        QFETCH(qint64, limit);
        QFETCH(int, width);
        QFETCH(int, height);
        WorkBitmap bitmap;
        bitmap.setPixelLimit(limit);
        bitmap.resize(10, 10);
        bitmap.pixels().fill(0xFFFFFFFFu);
        bitmap.pixels().setPixel(3, 4, qRgb(0, 0, 0));

        try {
            bitmap.resize(width, height);
            // Reaching this line means the resize threw nothing.
            QFAIL("resize accepted a size it cannot hold");
        } catch (const OutOfResourcesError &error) {
            QCOMPARE(error.message(), QStringLiteral("システムリソースが足りません"));
        }
        // The old size and the black pixel at (3, 4) show the failed resize kept the previous
        // image.
        QCOMPARE(bitmap.width(), 10);
        QCOMPARE(bitmap.height(), 10);
        QVERIFY(bitmap.isInk(3, 4));
    }
};

QTEST_APPLESS_MAIN(TestWorkBitmap)
#include "test_workbitmap.moc"
