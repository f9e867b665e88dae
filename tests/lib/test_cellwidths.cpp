/*
 * Tests how each banner mode's cell strings are chosen and then measured in terminal columns.
 * linedUpCells either returns dot, space and blank strings padded to one shared column count for
 * the given ambiguous width, or nothing when the mode's characters cannot line up. givenCells
 * keeps the strings as given and counts the widest cell. writtenCells composes a small picture
 * into a CellGrid, writes it with cellRows and measures it with CellColumns. modesLiningUp lists
 * the modes that line up under each ambiguous width.
 */
#include "compose/composer.h"
#include "encode/celltext.h"
#include "layout/cellwidths.h"
#include "tests/support/pictures.h"

#include <QTest>

using namespace kavelo;

// Registers AmbiguousWidth so it can be a QTest data column.
Q_DECLARE_METATYPE(kavelo::AmbiguousWidth)

// How each mode's cells are written so that rows line up where ambiguous
// characters (◎ ▀ ▄ █ ▌) are one column wide and where they are two.
class TestCellWidths : public QObject {
    Q_OBJECT
private slots:
    void linedUpCells_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<AmbiguousWidth>("ambiguous");
        QTest::addColumn<QString>("dot");
        QTest::addColumn<QString>("space");
        QTest::addColumn<bool>("linesUp");
        QTest::addColumn<QString>("writtenDot");
        QTest::addColumn<QString>("writtenSpace");
        QTest::addColumn<QString>("blank");
        QTest::addColumn<int>("columns");

        // ◎ and the full block are East Asian ambiguous width, while the ideographic space is two
        // columns wide whatever the setting.
        const QString bullseye = QStringLiteral("\u25CE");
        const QString ideographic = QStringLiteral("\u3000");
        const QString full = QStringLiteral("\u2588");
        const auto narrow = AmbiguousWidth::Narrow;
        const auto wide = AmbiguousWidth::Wide;
        // Under narrow, ◎ takes one column against the ideographic space's two, so a space is
        // appended to the dot; the blank is the space string.
        QTest::newRow("ordinary, default strings, narrow: the one-column dot padded")
            << int(OrdinaryMode) << narrow << bullseye << ideographic << true << bullseye + u' ' << ideographic
            << ideographic << 2;
        QTest::newRow("ordinary, default strings, wide: both two columns")
            << int(OrdinaryMode) << wide << bullseye << ideographic << true << bullseye << ideographic << ideographic
            << 2;
        QTest::newRow("ordinary, a full block and the ideographic space, narrow")
            << int(OrdinaryMode) << narrow << full << ideographic << true << full + u' ' << ideographic << ideographic
            << 2;
        // The dot is two one-column blocks under narrow, so the single space is doubled to match
        // and columns is 2.
        QTest::newRow("ordinary, a two-block dot, narrow: the space string padded")
            << int(OrdinaryMode) << narrow << full + full << QStringLiteral(" ") << true << full + full
            << QStringLiteral("  ") << QStringLiteral("  ") << 2;
        // Under wide, the ASCII # is still one column, so it is padded against the two-column
        // ideographic space.
        QTest::newRow("ordinary, ASCII dot beside the ideographic space, wide")
            << int(OrdinaryMode) << wide << QStringLiteral("#") << ideographic << true << QStringLiteral("# ")
            << ideographic << ideographic << 2;
        QTest::newRow("ordinary, ASCII strings, wide: one column each")
            << int(OrdinaryMode) << wide << QStringLiteral("#") << QStringLiteral(".") << true << QStringLiteral("#")
            << QStringLiteral(".") << QStringLiteral(".") << 1;
        // o followed by a combining acute: the mark has no width, so the dot counts one column and
        // is padded to match the two dots.
        QTest::newRow("ordinary, a combining mark counts nothing")
            << int(OrdinaryMode) << wide << QStringLiteral("o\u0301") << QStringLiteral("..") << true
            << QStringLiteral("o\u0301 ") << QStringLiteral("..") << QStringLiteral("..") << 2;
        // Compact mode writes its own ASCII cells, so the dot and space strings and the width
        // setting leave it at one column with a space as blank.
        QTest::newRow("compact, wide: ASCII") << int(CompactMode) << wide << bullseye << ideographic << true << bullseye
                                              << ideographic << QStringLiteral(" ") << 1;
        QTest::newRow("half, narrow") << int(HalfBlockMode) << narrow << bullseye << ideographic << true << bullseye
                                      << ideographic << QStringLiteral(" ") << 1;
        // Half blocks are ambiguous, so under wide every cell is two columns and the blank cell
        // becomes two spaces to match.
        QTest::newRow("half, wide: a blank cell of two spaces")
            << int(HalfBlockMode) << wide << bullseye << ideographic << true << bullseye << ideographic
            << QStringLiteral("  ") << 2;
        QTest::newRow("quadrant, narrow") << int(QuadrantMode) << narrow << bullseye << ideographic << true << bullseye
                                          << ideographic << QStringLiteral(" ") << 1;
        // ▀ is two columns under wide but ▘ stays one, so no padding lines quadrant cells up and
        // linedUpCells gives nothing.
        QTest::newRow("quadrant, wide: \u2580 two columns, \u2598 one")
            << int(QuadrantMode) << wide << bullseye << ideographic << false << QString() << QString() << QString()
            << 0;
        // Braille has neutral width, so the wide setting changes nothing; the blank is the empty
        // braille pattern U+2800 rather than a space.
        QTest::newRow("braille, wide: neutral, one column")
            << int(BrailleMode) << wide << bullseye << ideographic << true << bullseye << ideographic
            << QStringLiteral("\u2800") << 1;
    }
    void linedUpCells()
    {
        QFETCH(int, mode);
        QFETCH(AmbiguousWidth, ambiguous);
        QFETCH(QString, dot);
        QFETCH(QString, space);
        QFETCH(bool, linesUp);

        // An empty result means the mode cannot line up under this width, so has_value is compared
        // with linesUp before any field is read.
        const std::optional<CellStrings> cells = kavelo::linedUpCells(bannerModes[mode], ambiguous, dot, space);
        QCOMPARE(cells.has_value(), linesUp);
        if (!cells)
            return;
        // QTEST compares with the named data column directly, so these expected values need no
        // QFETCH.
        QTEST(cells->dot, "writtenDot");
        QTEST(cells->space, "writtenSpace");
        QTEST(cells->blank, "blank");
        QTEST(cells->columns, "columns");
    }

    // Nothing padded, and the widest cell counted with ambiguous characters narrow.
    void givenCells_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("dot");
        QTest::addColumn<QString>("space");
        QTest::addColumn<QString>("blank");
        QTest::addColumn<int>("columns");

        // givenCells counts ambiguous characters as narrow: ◎ is one column and the ideographic
        // space two, so columns is 2 and neither string is padded.
        QTest::newRow("ordinary, default strings: the ideographic space's two")
            << int(OrdinaryMode) << QStringLiteral("\u25CE") << QStringLiteral("\u3000") << QStringLiteral("\u3000")
            << 2;
        // ### is three columns against one for '.', so columns is 3 while '.' stays as given.
        QTest::newRow("ordinary, the wider string is the dot")
            << int(OrdinaryMode) << QStringLiteral("###") << QStringLiteral(".") << QStringLiteral(".") << 3;
        // In half mode the blank is a space and in braille mode U+2800, whatever dot and space
        // strings are given.
        QTest::newRow("half") << int(HalfBlockMode) << QStringLiteral("#") << QStringLiteral(".") << QStringLiteral(" ")
                              << 1;
        QTest::newRow("braille") << int(BrailleMode) << QStringLiteral("#") << QStringLiteral(".")
                                 << QStringLiteral("\u2800") << 1;
    }
    void givenCells()
    {
        QFETCH(int, mode);
        QFETCH(QString, dot);
        QFETCH(QString, space);

        const CellStrings cells = kavelo::givenCells(bannerModes[mode], dot, space);
        QCOMPARE(cells.dot, dot);
        QCOMPARE(cells.space, space);
        QTEST(cells.blank, "blank");
        QTEST(cells.columns, "columns");
    }

    // A line's cells as a terminal gets them: its rows, the blank cell as the
    // cells write it, and the columns of its widest row, which place the line.
    void writtenCells_data()
    {
        QTest::addColumn<int>("modeIndex");
        QTest::addColumn<QStringList>("picture");
        QTest::addColumn<QString>("dot");
        QTest::addColumn<QString>("space");
        QTest::addColumn<bool>("linedUp");
        QTest::addColumn<AmbiguousWidth>("ambiguous");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("columns");
        const QStringList blocks{"#.#", "..#"};
        // '#.#' over '..#' composes to ▀, a blank and █. Under wide each block is two columns and
        // the blank two spaces, so the row spans 6 columns; the narrow row below spans 3.
        QTest::newRow("half, ambiguous wide: a blank of two spaces, every cell two columns")
            << int(HalfBlockMode) << blocks << QString() << QString() << true << AmbiguousWidth::Wide
            << QStringList{u"\u2580  \u2588"_qs} << 6;
        QTest::newRow("half, ambiguous narrow: the glyphs as they are")
            << int(HalfBlockMode) << blocks << QString() << QString() << true << AmbiguousWidth::Narrow
            << QStringList{u"\u2580 \u2588"_qs} << 3;
        // Given strings are not padded, so the rows differ: ◎◎ is 2 columns and ◎ with the
        // ideographic space is 3, and CellColumns reports the widest, 3.
        QTest::newRow("ordinary, strings as given: rows of different columns, the widest counts")
            << int(OrdinaryMode) << QStringList{"##", "#."} << u"\u25CE"_qs << u"\u3000"_qs << false
            << AmbiguousWidth::Narrow << QStringList{u"\u25CE\u25CE"_qs, u"\u25CE\u3000"_qs} << 3;
        // Lined up, # is padded to '# ' to match '..', so the row '#.' is written '# ..' and spans
        // 4 columns.
        QTest::newRow("ordinary, lined up: the narrower string padded")
            << int(OrdinaryMode) << QStringList{"#."} << u"#"_qs << u".."_qs << true << AmbiguousWidth::Narrow
            << QStringList{u"# .."_qs} << 4;
        // An empty picture composes an empty grid, which writes no rows and measures zero columns.
        QTest::newRow("braille: no rows, no columns") << int(BrailleMode) << QStringList() << QString() << QString()
                                                      << true << AmbiguousWidth::Narrow << QStringList() << 0;
    }
    void writtenCells()
    {
        QFETCH(int, modeIndex);
        QFETCH(QStringList, picture);
        QFETCH(QString, dot);
        QFETCH(QString, space);
        QFETCH(bool, linedUp);
        QFETCH(AmbiguousWidth, ambiguous);
        const ModeSpec &mode = bannerModes[modeIndex];
        const WorkBitmap bitmap = test::bitmapFromPicture(picture);
        // An empty picture has no first row to take a width from, so the width falls back to 0.
        const int width = picture.isEmpty() ? 0 : int(picture.front().size());
        const CellGrid grid = compose(bitmap.view(), {0, 0, width, int(picture.size())}, mode);
        // The same strings feed both cellRows and CellColumns, so the written rows and their
        // measured width come from one choice of padding.
        const CellStrings cells =
            linedUp ? *kavelo::linedUpCells(mode, ambiguous, dot, space) : kavelo::givenCells(mode, dot, space);
        QTEST(cellRows(grid, cells), "rows");
        // CellColumns takes the ambiguous width as well, since the same strings measure
        // differently under narrow and wide.
        QTEST(CellColumns(mode, cells, ambiguous).of(grid), "columns");
    }

    void modesLiningUp()
    {
        QStringList all;
        for (const ModeSpec &mode : bannerModes)
            all << QString(mode.name);
        // Under narrow every mode lines up, so the list is all mode names in bannerModes order;
        // under wide only these four do, in this order.
        QCOMPARE(kavelo::modesLiningUp(AmbiguousWidth::Narrow), all);
        QCOMPARE(kavelo::modesLiningUp(AmbiguousWidth::Wide),
                 (QStringList{QStringLiteral("compact"), QStringLiteral("ordinary"), QStringLiteral("half"),
                              QStringLiteral("braille")}));
    }
};

// No application object is created; these tests only compose, write and measure strings.
QTEST_APPLESS_MAIN(TestCellWidths)
#include "test_cellwidths.moc"
