/*
 * Tests inkRows, unite and stackedLineArea on bitmaps built from ASCII pictures, where '.' is
 * blank and other characters are ink. inkRows gives the span of rows holding ink, unite merges two
 * spans, and stackedLineArea combines a line's columns with given rows. Empty spans are compared
 * only for being empty, since their bounds are not pinned down.
 */
#include "linearea.h"
#include "pictures.h"

#include <QTest>

using namespace kavelo;
using namespace kavelo::test;

// Lets RowSpan be a test data column.
Q_DECLARE_METATYPE(kavelo::RowSpan)

namespace kavelo {
// QCOMPARE prints RowSpans through this overload when they differ.
char *toString(const RowSpan &rows)
{
    return QTest::toString(QStringLiteral("rows %1 to %2").arg(rows.Top).arg(rows.Bottom));
}
} // namespace kavelo

// The area of one banner line among several of one height: its own columns, the
// rows common to all.
class TestLineArea : public QObject {
    Q_OBJECT
private slots:
    void inkRows_data()
    {
        QTest::addColumn<QStringList>("picture");
        QTest::addColumn<RowSpan>("rows");

        // '+' counts as ink too. Ink in rows 1 and 3 gives the end-exclusive span 1 to 4.
        QTest::newRow("ink in the middle rows") << QStringList{"....", ".#..", "....", "..+.", "...."}
                                                << RowSpan{1, 4};
        QTest::newRow("ink in the first and last rows") << QStringList{"#..", "...", "..#"} << RowSpan{0, 3};
        QTest::newRow("no ink") << QStringList{"...", "..."} << RowSpan{};
        QTest::newRow("no ink, 1 x 1") << QStringList{"."} << RowSpan{};
        QTest::newRow("ink, 1 x 1") << QStringList{"#"} << RowSpan{0, 1};
        QTest::newRow("no ink, one row") << QStringList{"...."} << RowSpan{};
        QTest::newRow("no ink, one column") << QStringList{".", ".", "."} << RowSpan{};
        QTest::newRow("0 wide") << QStringList{"", ""} << RowSpan{};
    }
    void inkRows()
    {
        QFETCH(QStringList, picture);
        QFETCH(RowSpan, rows);

        const RowSpan found = kavelo::inkRows(bitmapFromPicture(picture));
        // Empty spans may differ in their bounds, so only emptiness is compared for them.
        QCOMPARE(found.isEmpty(), rows.isEmpty());
        if (!rows.isEmpty())
            QCOMPARE(found, rows);
    }

    void unite_data()
    {
        QTest::addColumn<RowSpan>("a");
        QTest::addColumn<RowSpan>("b");
        QTest::addColumn<RowSpan>("united");

        QTest::newRow("overlapping") << RowSpan{2, 5} << RowSpan{4, 9} << RowSpan{2, 9};
        QTest::newRow("one inside the other") << RowSpan{1, 9} << RowSpan{3, 4} << RowSpan{1, 9};
        // A span covers the rows between the two as well; it is not a set union.
        QTest::newRow("apart: the rows between too") << RowSpan{0, 2} << RowSpan{6, 7} << RowSpan{0, 7};
        QTest::newRow("empty first: the other") << RowSpan{} << RowSpan{3, 4} << RowSpan{3, 4};
        // {7, 7} has no rows, so the result is the first span.
        QTest::newRow("empty second: the other") << RowSpan{5, 8} << RowSpan{7, 7} << RowSpan{5, 8};
    }
    void unite()
    {
        QFETCH(RowSpan, a);
        QFETCH(RowSpan, b);
        QFETCH(RowSpan, united);
        QCOMPARE(kavelo::unite(a, b), united);
    }

    void stackedLineArea_data()
    {
        QTest::addColumn<QStringList>("picture");
        QTest::addColumn<bool>("trim");
        QTest::addColumn<RowSpan>("rows");
        QTest::addColumn<TrimRect>("area");

        const QStringList dot{".....", "..#..", ".....", "....."};
        QTest::newRow("trimmed: own columns, common rows beyond its ink")
            << dot << true << RowSpan{0, 4} << TrimRect{2, 0, 3, 4};
        QTest::newRow("trimmed, wide ink") << QStringList{"#....", "....#"} << true << RowSpan{1, 2}
                                           << TrimRect{0, 1, 5, 2};
        // With no ink the columns collapse to zero width while the given rows are kept.
        QTest::newRow("trimmed, no ink: no columns") << QStringList{"...", "..."} << true << RowSpan{0, 2}
                                                     << TrimRect{0, 0, 0, 2};
        QTest::newRow("trimmed, 0 wide") << QStringList{"", ""} << true << RowSpan{0, 2} << TrimRect{0, 0, 0, 2};
        QTest::newRow("untrimmed: every column") << dot << false << RowSpan{0, 4} << TrimRect{0, 0, 5, 4};
        // An empty row span gives Top and Bottom 0 while the columns still come from the ink.
        QTest::newRow("no common rows") << dot << true << RowSpan{} << TrimRect{2, 0, 3, 0};
    }
    void stackedLineArea()
    {
        QFETCH(QStringList, picture);
        QFETCH(bool, trim);
        QFETCH(RowSpan, rows);
        QFETCH(TrimRect, area);
        QCOMPARE(kavelo::stackedLineArea(bitmapFromPicture(picture), trim, rows), area);
    }
};

QTEST_MAIN(TestLineArea)
#include "test_linearea.moc"
