/*
 * Checks GetTrimRect, which finds the rectangle around the ink of a WorkBitmap built from text
 * pictures, one string per row. The last two fields are exclusive ends: in the letter T, ink spans
 * columns 1 to 3 and rows 1 to 3, giving {1, 1, 4, 4}. A bitmap with no pixels makes it return
 * false and leave the caller's rectangle untouched.
 */
#include "tests/support/pictures.h"

#include <QTest>

using namespace kavelo;
using namespace kavelo::test;

class TestTrimRect : public QObject {
    Q_OBJECT
private slots:
    void inkedArea_data()
    {
        QTest::addColumn<QStringList>("picture");
        QTest::addColumn<TrimRect>("expected");

        QTest::newRow("letter T") << QStringList{
            ".....",
            ".###.",
            "..#..",
            "..#..",
        } << TrimRect{1, 1, 4, 4};
        QTest::newRow("single pixel") << QStringList{
            "....",
            "....",
            "..#.",
        } << TrimRect{2, 2, 3, 3};
        QTest::newRow("ink on opposite corners touches all edges") << QStringList{
            "...#",
            "....",
            "#...",
        } << TrimRect{0, 0, 4, 3};
        // Ink at (1, 1) and at (4, 4) with blank rows between still gives one rectangle, {1, 1, 5,
        // 5}, covering the gap.
        QTest::newRow("two areas and the gap between") << QStringList{
            "......", ".#....", "......", "......", "....#.", "......",
        } << TrimRect{1, 1, 5, 5};
        QTest::newRow("near-white edge pixels are ink") << QStringList{
            ".....",
            "..+..",
            ".+#+.",
            ".....",
        } << TrimRect{1, 1, 4, 3};
        // The right edge must be the largest over all rows, not the one found in the top inked
        // row: here 7 comes from row 0 while the lowest ink ends at column 2.
        QTest::newRow("rightmost ink in an upper row") << QStringList{
            "......#",
            "..#....",
            ".#.....",
        } << TrimRect{1, 0, 7, 3};
        // Here the right edge 6 comes from the bottom row, while the top row's ink ends at column
        // 1.
        QTest::newRow("rightmost ink in a lower row") << QStringList{
            "#......",
            ".......",
            ".....#.",
        } << TrimRect{0, 0, 6, 3};

        // Without ink: what the four scans leave, W-1, H-1, 1, 1.
        QTest::newRow("no ink, 1 x 1") << QStringList{"."} << TrimRect{0, 0, 1, 1};
        QTest::newRow("no ink, 4 x 1") << QStringList{"...."} << TrimRect{3, 0, 1, 1};
        QTest::newRow("no ink, 1 x 3") << QStringList{".", ".", "."} << TrimRect{0, 2, 1, 1};
        QTest::newRow("no ink, 5 x 4") << QStringList(4, ".....") << TrimRect{4, 3, 1, 1};
    }
    void inkedArea()
    {
        QFETCH(QStringList, picture);
        QFETCH(TrimRect, expected);
        const WorkBitmap bitmap = bitmapFromPicture(picture);
        TrimRect rect;
        // Any bitmap with pixels makes it return true, even one without ink.
        QVERIFY(GetTrimRect(bitmap, rect));
        QCOMPARE(rect, expected);
    }

    void emptyBitmapLeavesRectangleAlone_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("0 x 0") << 0 << 0;
        QTest::newRow("0 wide") << 0 << 17;
        QTest::newRow("0 high") << 5 << 0;
    }
    void emptyBitmapLeavesRectangleAlone()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        WorkBitmap bitmap;
        bitmap.resize(width, height);
        // The rectangle starts with values no scan of these sizes would give, so any write to it
        // shows.
        TrimRect rect{7, 8, 9, 10};
        QVERIFY(!GetTrimRect(bitmap, rect));
        QCOMPARE(rect, (TrimRect{7, 8, 9, 10}));
    }
};

QTEST_APPLESS_MAIN(TestTrimRect)
#include "test_trimrect.moc"
