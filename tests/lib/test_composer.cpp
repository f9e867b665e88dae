/*
 * Tests that compose turns a bitmap's pixels over a chosen area into a grid of cell patterns for
 * each banner mode, and that cellText renders that grid as lines of text. Most cases build a
 * WorkBitmap from a picture of '#' and '.' rows, let bannerArea pick a trimmed or full area, and
 * compare the rendered text with expected lines passed through bannerText. Each data row carries
 * the expected output of several modes, so one picture checks every mode at once. Other cases hand
 * compose a PixelView or a fixed area directly and inspect the CellGrid's size, patterns and mode
 * pointer. The rest check how ordinary mode emits its dot and space strings.
 */
#include "compose/composer.h"
#include "encode/celltext.h"
#include "tests/support/pictures.h"

#include <QTest>

using namespace kavelo;
using namespace kavelo::test;

namespace {

// Default dot and space strings that composed passes to cellText. Each is one UTF-16 unit, so an
// ordinary line built from them holds one unit per pixel.
const QString dot = QStringLiteral("\u25CE");
const QString space = QStringLiteral("\u3000");

// An ordinary banner line from a picture row: '#' the dot string, '.' the space string.
QString ordinaryLine(const QString &row)
{
    QString line;
    // Any character other than '#' becomes the space string. The callers here pass only '#' and
    // '.' rows.
    for (const QChar c : row)
        line += c == u'#' ? dot : space;
    return line;
}

// The banner of a bitmap in a mode, over the area trim picks.
QString composed(const WorkBitmap &bitmap, bool trim, BannerMode mode, const QString &dotString = dot,
                 const QString &spaceString = space)
{
    const PixelView pixels = bitmap.view();
    // The mode is looked up by index in bannerModes, so each BannerMode used here must be a valid
    // index into it. bannerArea and compose read the same view, so the area is in that view's
    // pixel coordinates.
    return cellText(compose(pixels, bannerArea(pixels, trim), bannerModes[mode]), dotString, spaceString);
}

// Expected ordinary-mode lines for a whole picture, one line per row, built with the default
// strings.
QStringList ordinaryLines(const QStringList &rows)
{
    QStringList lines;
    for (const QString &row : rows)
        lines << ordinaryLine(row);
    return lines;
}

// A T with a blank top row and blank first and last columns. Trimming cuts it to the 3 x 3 rows
// '###', '.#.', '.#.'.
const QStringList letterT{
    ".....",
    ".###.",
    "..#..",
    "..#..",
};

} // namespace

// Qt Test runs each private slot as a test. A slot named X_data feeds rows to slot X, which reads
// them with QFETCH by the names and types that addColumn declares.
class TestComposer : public QObject {
    Q_OBJECT
private slots:
    // Each picture with trimming on or off, and the banner each composer makes.
    void banners_data()
    {
        // The QFETCH calls in banners must use exactly these names and types. compact and ordinary
        // hold the expected lines that bannerText turns into the compared text.
        QTest::addColumn<QStringList>("picture");
        QTest::addColumn<bool>("trim");
        QTest::addColumn<QStringList>("compact");
        QTest::addColumn<QStringList>("ordinary");

        // Compact mode pairs pixel rows: ' marks top-only ink, , bottom-only ink and ; both.
        // Trimmed rows '###' over '.#.' give "';'", then the leftover row '.#.' alone gives " ' ".
        QTest::newRow("T trimmed") << letterT << true << QStringList{"';'", " ' "}
                                   << ordinaryLines({"###", ".#.", ".#."});
        // Untrimmed, the blank top row pairs with '.###.', so that ink is bottom-only and shows as
        // ','. Rows 2 and 3 both hold the stem and give ';'.
        QTest::newRow("T untrimmed") << letterT << false << QStringList{" ,,, ", "  ;  "} << ordinaryLines(letterT);
        const QStringList corners{
            "#.#",
            ".#.",
            "#.#",
        };
        // The corners touch every edge, so trimming keeps the full 3 x 3 area and both rows expect
        // the same banner.
        QTest::newRow("corners trimmed") << corners << true << QStringList{"','", "' '"} << ordinaryLines(corners);
        QTest::newRow("corners untrimmed") << corners << false << QStringList{"','", "' '"} << ordinaryLines(corners);
        // Trimming keeps only row 1 and columns 1 to 3. An area one row high makes one compact
        // line of top-only marks.
        QTest::newRow("area one row high") << QStringList{
            "....",
            ".#.#",
            "....",
        } << true << QStringList{"' '"} << ordinaryLines({"#.#"});
        // Two rows make exactly one compact line with no leftover row. The third column holds no
        // ink, so trimming drops it.
        QTest::newRow("area two rows high") << QStringList{
            "##.",
            ".#.",
        } << true << QStringList{"';"} << ordinaryLines({"##", ".#"});
        // The '+' pixels are expected to count as ink, just like '#'.
        QTest::newRow("near-white pixels are ink") << QStringList{
            "+.#",
            "..+",
        } << false << QStringList{"' ;"} << ordinaryLines({"#.#", "..#"});
        // Compact mode pairs rows 0 and 1, then reads row 2 alone. Its ink at column 1 shows as
        // top-only ', never as ;.
        QTest::newRow("untrimmed, odd height: last line from one row") << QStringList{
            "#..",
            "..#",
            ".#.",
        } << false << QStringList{"' ,", " ' "} << ordinaryLines({"#..", "..#", ".#."});

        // Trimmed without ink the rectangle is W-1, H-1, 1, 1: inverted or empty
        // on each axis longer than 1. Compact mode reads row 0 alone exactly when
        // H is odd (negative odd heights included); ordinary mode makes one line
        // per row only when H is 1.
        QTest::newRow("no ink, 1 x 1") << QStringList{"."} << true << QStringList{" "} << QStringList{space};
        // The trimmed area is 3, 0, 1, 1: one row high but inverted in width. The expected list
        // therefore holds one empty line rather than none.
        QTest::newRow("no ink, 4 x 1") << QStringList{"...."} << true << QStringList{""} << QStringList{""};
        // The area 0, 1, 1, 1 is zero rows high, so neither mode gives a line.
        QTest::newRow("no ink, 1 x 2") << QStringList(2, ".") << true << QStringList{} << QStringList{};
        // The area 0, 2, 1, 1 has height -1, which is odd. Compact mode still reads row 0 as one
        // blank cell, while ordinary mode gives nothing.
        QTest::newRow("no ink, 1 x 3, height -1") << QStringList(3, ".") << true << QStringList{" "} << QStringList{};
        // Height -2 is even, so compact mode makes no line either.
        QTest::newRow("no ink, 1 x 4, height -2") << QStringList(4, ".") << true << QStringList{} << QStringList{};
        QTest::newRow("no ink, 1 x 5, height -3") << QStringList(5, ".") << true << QStringList{" "} << QStringList{};
        // The area 2, 2, 1, 1 is -1 by -1. Compact mode keeps one leftover line, but with zero
        // columns it is empty.
        QTest::newRow("no ink, 3 x 3") << QStringList(3, "...") << true << QStringList{""} << QStringList{};
        // The height is -2 here, so compact mode has no leftover row.
        QTest::newRow("no ink, 3 x 4") << QStringList(4, "...") << true << QStringList{} << QStringList{};
        // With no trimming, compact mode pairs the three rows into two lines of three blanks.
        // Ordinary mode makes three lines of the space string.
        QTest::newRow("no ink, 3 x 3 untrimmed")
            << QStringList(3, "...") << false << QStringList{"   ", "   "} << ordinaryLines(QStringList(3, "..."));

        // With no pixels at all, both modes give no lines.
        QTest::newRow("0 x 0 trimmed") << QStringList{} << true << QStringList{} << QStringList{};
        QTest::newRow("0 wide, 3 high, trimmed") << QStringList(3, "") << true << QStringList{} << QStringList{};
        // Zero width does not stop lines from being made: their count still follows the three
        // rows, two in compact mode and three in ordinary mode, each empty.
        QTest::newRow("0 wide, 3 high, untrimmed")
            << QStringList(3, "") << false << QStringList{"", ""} << QStringList{"", "", ""};
    }
    // Both modes are checked on one bitmap, so a row fails if either banner differs.
    void banners()
    {
        QFETCH(QStringList, picture);
        QFETCH(bool, trim);
        QFETCH(QStringList, compact);
        QFETCH(QStringList, ordinary);
        // The bitmap is rebuilt from the row's picture and rendered through composed with the
        // default dot and space strings.
        const WorkBitmap bitmap = bitmapFromPicture(picture);
        QCOMPARE(composed(bitmap, trim, CompactMode), bannerText(compact));
        QCOMPARE(composed(bitmap, trim, OrdinaryMode), bannerText(ordinary));
    }

    // A bitmap 5 wide and 0 high must give empty text in both modes, with or without trimming.
    void zeroHighBitmapGivesNoLines()
    {
        WorkBitmap bitmap;
        bitmap.resize(5, 0);
        for (const bool trim : {true, false}) {
            QCOMPARE(composed(bitmap, trim, CompactMode), QString());
            QCOMPARE(composed(bitmap, trim, OrdinaryMode), QString());
        }
    }

    // The cell modes on the same pictures. A cell cut by the area's right or
    // bottom edge counts the pixels it lacks as blank.
    void cellBanners_data()
    {
        QTest::addColumn<QStringList>("picture");
        QTest::addColumn<bool>("trim");
        QTest::addColumn<QStringList>("halfBlock");
        QTest::addColumn<QStringList>("quadrant");
        QTest::addColumn<QStringList>("braille");

        // Half-block cells are one pixel wide and two high, so '###' over '.#.' gives upper halves
        // around a full block. Quadrant cells are 2 x 2: '##' over '.#' sets 1 + 2 + 8 = 11, '▜'.
        // Braille cells are 2 x 4, so the whole T fits on one line.
        QTest::newRow("T trimmed") << letterT << true << QStringList{"▀█▀", " ▀ "} << QStringList{"▜▘", "▝ "}
                                   << QStringList{"⠹⠁"};
        // Untrimmed, the fifth column forms a braille cell of its own, cut by the right edge. Its
        // pixels are all blank, so it shows as U+2800.
        QTest::newRow("T untrimmed") << letterT << false << QStringList{" ▄▄▄ ", "  █  "} << QStringList{"▗▄ ", " ▌ "}
                                     << QStringList{"⠐⡖⠀"};
        const QStringList corners{
            "#.#",
            ".#.",
            "#.#",
        };
        QTest::newRow("corners") << corners << true << QStringList{"▀▄▀", "▀ ▀"} << QStringList{"▚▘", "▘▘"}
                                 << QStringList{"⠕⠅"};
        // 5 x 5 is odd both ways. Half-block gives three lines, the last of top halves only.
        // Quadrant's third column is one pixel wide and shows as left halves. Braille's second
        // line covers only row 4.
        QTest::newRow("5 x 5 of ink: every edge cuts a cell")
            << QStringList(5, "#####") << false << QStringList{"█████", "█████", "▀▀▀▀▀"}
            << QStringList{"██▌", "██▌", "▀▀▘"} << QStringList{"⣿⣿⡇", "⠉⠉⠁"};
        QTest::newRow("near-white pixels are ink") << QStringList{
            "+.#",
            "..+",
        } << false << QStringList{"▀ █"} << QStringList{"▘▌"} << QStringList{"⠁⠃"};
        // Untrimmed, the blank last row forms a third half-block line on its own. Braille reads
        // rows 0 to 3 as dots 1, 3 and 7: 0x01 + 0x04 + 0x40 = 0x45, '⡅'.
        const QStringList column{"#", ".", "#", "#", "."};
        QTest::newRow("1 wide, untrimmed")
            << column << false << QStringList{"▀", "█", " "} << QStringList{"▘", "▌", " "} << QStringList{"⡅", "⠀"};
        // Trimming drops the blank last row, so half-block and braille each lose their last line.
        QTest::newRow("1 wide, trimmed") << column << true << QStringList{"▀", "█"} << QStringList{"▘", "▌"}
                                         << QStringList{"⡅"};
        // The cells pair columns (0, 1), (2, 3) and then 4 alone. '##' gives quadrant '▀' and
        // braille dots 1 and 4, 0x09, '⠉'.
        QTest::newRow("1 high, untrimmed")
            << QStringList{"#.##."} << false << QStringList{"▀ ▀▀ "} << QStringList{"▘▀ "} << QStringList{"⠁⠉⠀"};
        QTest::newRow("1 high, trimmed") << QStringList{"#.##."} << true << QStringList{"▀ ▀▀"} << QStringList{"▘▀"}
                                         << QStringList{"⠁⠉"};
        QTest::newRow("one pixel of ink")
            << QStringList{"#"} << true << QStringList{"▀"} << QStringList{"▘"} << QStringList{"⠁"};

        // Trimmed without ink the rectangle is W-1, H-1, 1, 1: a cell mode walks it
        // as ordinary mode does, so only a bitmap 1 high gives a line.
        QTest::newRow("no ink, 1 x 1") << QStringList{"."} << true << QStringList{" "} << QStringList{" "}
                                       << QStringList{"⠀"};
        // The area 3, 0, 1, 1 is one row high with a negative width, so each cell mode gives one
        // empty line.
        QTest::newRow("no ink, 4 x 1") << QStringList{"...."} << true << QStringList{""} << QStringList{""}
                                       << QStringList{""};
        QTest::newRow("no ink, 1 x 2") << QStringList(2, ".") << true << QStringList{} << QStringList{}
                                       << QStringList{};
        // Unlike compact mode, an odd negative height gives no line in the cell modes.
        QTest::newRow("no ink, 1 x 3, height -1")
            << QStringList(3, ".") << true << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("no ink, 3 x 3") << QStringList(3, "...") << true << QStringList{} << QStringList{}
                                       << QStringList{};
        // Braille cells are four rows high, so three rows fit on one line of two blank cells.
        // These are U+2800, not spaces.
        QTest::newRow("no ink, 3 x 3 untrimmed") << QStringList(3, "...") << false << QStringList{"   ", "   "}
                                                 << QStringList{"  ", "  "} << QStringList{"⠀⠀"};

        QTest::newRow("0 x 0 trimmed") << QStringList{} << true << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("0 wide, 3 high, trimmed")
            << QStringList(3, "") << true << QStringList{} << QStringList{} << QStringList{};
        // Zero width still yields lines from the height: two for half-block and quadrant, one for
        // braille.
        QTest::newRow("0 wide, 3 high, untrimmed")
            << QStringList(3, "") << false << QStringList{"", ""} << QStringList{"", ""} << QStringList{""};
    }
    // One bitmap is checked in all three cell modes, and the row fails on the first mode that
    // differs.
    void cellBanners()
    {
        QFETCH(QStringList, picture);
        QFETCH(bool, trim);
        QFETCH(QStringList, halfBlock);
        QFETCH(QStringList, quadrant);
        QFETCH(QStringList, braille);
        const WorkBitmap bitmap = bitmapFromPicture(picture);
        QCOMPARE(composed(bitmap, trim, HalfBlockMode), bannerText(halfBlock));
        QCOMPARE(composed(bitmap, trim, QuadrantMode), bannerText(quadrant));
        QCOMPARE(composed(bitmap, trim, BrailleMode), bannerText(braille));
    }

    // Sextants and octants, whose cells are one or two UTF-16 units: a banner
    // mixes both, and is cut to the units it holds. Octants as escapes, since few
    // fonts draw them.
    void sextantAndOctantBanners_data()
    {
        QTest::addColumn<QStringList>("picture");
        QTest::addColumn<bool>("trim");
        QTest::addColumn<QStringList>("sextant");
        QTest::addColumn<QStringList>("octant");

        // Sextant cells are 2 x 3 and octant cells 2 x 4, so the trimmed 3 x 3 T makes one line of
        // two cells in each mode. The second cell is cut by the right edge.
        QTest::newRow("T trimmed") << letterT << true << QStringList{u"🬨🬀"_qs}
                                   << QStringList{u"\U0001CD22\U0001CEA8"_qs};
        QTest::newRow("T untrimmed") << letterT << false << QStringList{u"🬇🬚 "_qs, u" 🬀 "_qs}
                                     << QStringList{u"\U0001CD03\U0001CD4E "_qs};
        // Full cells and full cells cut to their left column come out as the single-unit block
        // characters. They sit on the same line as two-unit characters.
        QTest::newRow("5 x 5 of ink: every edge cuts a cell")
            << QStringList(5, "#####") << false << QStringList{u"██▌"_qs, u"🬎🬎🬄"_qs}
            << QStringList{u"██▌"_qs, u"🮂🮂\U0001CEA8"_qs};
        // Five rows make two sextant lines, with row 3 and the blank row 4 in the second, but only
        // one octant line plus a line for row 4 alone.
        QTest::newRow("1 wide, untrimmed")
            << QStringList{"#", ".", "#", "#", "."} << false << QStringList{u"🬐"_qs, u"🬀"_qs}
            << QStringList{u"\U0001CD45"_qs, u" "_qs};
        // The cells cover columns (0, 1), (2, 3) and then 4 alone, each one pixel row high.
        QTest::newRow("1 high, untrimmed")
            << QStringList{"#.##."} << false << QStringList{u"🬀🬂 "_qs} << QStringList{u"\U0001CEA8🮂 "_qs};
        // A blank sextant or octant cell is a plain space, unlike braille's U+2800.
        QTest::newRow("no ink, 1 x 1") << QStringList{"."} << true << QStringList{" "} << QStringList{" "};
        QTest::newRow("no ink, 3 x 3 untrimmed")
            << QStringList(3, "...") << false << QStringList{"  "} << QStringList{"  "};
        // Three rows of zero width make one empty line, since one cell row covers at least three
        // pixel rows in both modes.
        QTest::newRow("0 wide, 3 high, untrimmed") << QStringList(3, "") << false << QStringList{""} << QStringList{""};
        QTest::newRow("0 x 0 trimmed") << QStringList{} << true << QStringList{} << QStringList{};
    }
    void sextantAndOctantBanners()
    {
        QFETCH(QStringList, picture);
        QFETCH(bool, trim);
        QFETCH(QStringList, sextant);
        QFETCH(QStringList, octant);
        const WorkBitmap bitmap = bitmapFromPicture(picture);
        QCOMPARE(composed(bitmap, trim, SextantMode), bannerText(sextant));
        QCOMPARE(composed(bitmap, trim, OctantMode), bannerText(octant));
    }

    // Same as zeroHighBitmapGivesNoLines, but for the half-block, quadrant and braille modes.
    void cellModesOfZeroHighBitmap()
    {
        WorkBitmap bitmap;
        bitmap.resize(5, 0);
        for (const bool trim : {true, false}) {
            QCOMPARE(composed(bitmap, trim, HalfBlockMode), QString());
            QCOMPARE(composed(bitmap, trim, QuadrantMode), QString());
            QCOMPARE(composed(bitmap, trim, BrailleMode), QString());
        }
    }

    // Composing reads pixels through their view alone: rows a stride apart, with
    // bytes between them that are no pixels of the view, and an area that starts
    // inside the rows.
    void pixelsOfAView_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("banner");
        QTest::newRow("compact") << int(CompactMode) << QStringList{";;,", " ',"};
        QTest::newRow("ordinary") << int(OrdinaryMode) << QStringList{"##.", "###", ".#.", "..#"};
        QTest::newRow("half") << int(HalfBlockMode) << QStringList{"██▄", " ▀▄"};
        QTest::newRow("quadrant") << int(QuadrantMode) << QStringList{"█▖", "▝▖"};
        QTest::newRow("braille") << int(BrailleMode) << QStringList{"⠻⡂"};
        QTest::newRow("sextant") << int(SextantMode) << QStringList{u"\U0001FB2C\U0001FB03"_qs, u" \U0001FB00"_qs};
        QTest::newRow("octant") << int(OctantMode) << QStringList{u"\U0001CD26\U0001CD39"_qs};
    }
    void pixelsOfAView()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, banner);
        constexpr QRgb o = 0xFFFFFFFFu;   // white
        constexpr QRgb x = 0xFF000000u;   // ink
        constexpr QRgb pad = 0xFF123456u; // between rows: ink, were it read
        // A 4 x 4 view whose rows are 6 pixels apart; the area is its 3 x 4 right part.
        const QRgb pixels[] = {
            o, x, x, o, pad, pad, o, x, x, x, pad, pad, o, o, x, o, pad, pad, o, o, o, x, pad, pad,
        };
        // The view has width 4 and height 4, with rows 6 * 4 = 24 bytes apart. The two pad pixels
        // at the end of each row lie outside the view.
        const PixelView view{reinterpret_cast<const uchar *>(pixels), 4, 4, 6 * sizeof(QRgb)};
        // The area 1, 0, 4, 4 takes columns 1 to 3 of all four rows: '##.', '###', '.#.', '..#'.
        // '#' and '.' are passed as the dot and space strings, but only the ordinary banner shows
        // them.
        QCOMPARE(cellText(compose(view, {1, 0, 4, 4}, bannerModes[mode]), u"#"_qs, u"."_qs), bannerText(banner));
    }

    // The cells themselves, before any text: the grid's size, each cell's pattern
    // row by row, and the area that places them.
    void cellGrid_data()
    {
        QTest::addColumn<QStringList>("picture");
        QTest::addColumn<int>("mode");
        QTest::addColumn<TrimRect>("area");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("patterns");
        const QStringList picture{
            "#.#",
            "##.",
            "..#",
        };
        // Ordinary cells are single pixels, 1 for ink and 0 for blank, listed row by row.
        QTest::newRow("ordinary: a cell a pixel, its ink bit")
            << picture << int(OrdinaryMode) << TrimRect{0, 0, 3, 3} << 3 << 3 << QList<int>{1, 0, 1, 1, 1, 0, 0, 0, 1};
        // Compact bit 1 is the top pixel and bit 2 the bottom. Rows 0 and 1 give 3, 2 and 1. Row 2
        // is left over and gives 0, 0, 1 from its top pixels alone.
        QTest::newRow("compact: a leftover row's lower pixels blank")
            << picture << int(CompactMode) << TrimRect{0, 0, 3, 3} << 3 << 2 << QList<int>{3, 2, 1, 0, 0, 1};
        // Quadrant bits are 1 top-left, 2 top-right, 4 bottom-left and 8 bottom-right. The first
        // cell, '#.' over '##', is 1 + 4 + 8 = 13. The second column has only x = 2, so it gives
        // 1. The last row reads row 2 alone.
        QTest::newRow("quadrant: a cell cut by the right edge")
            << picture << int(QuadrantMode) << TrimRect{0, 0, 3, 3} << 2 << 2 << QList<int>{13, 1, 0, 1};
        // The area covers x 1 to 2 and y 1 to 2, '#.' over '.#'. These are dot 1 and dot 5, 0x01 +
        // 0x10 = 0x11, so cells index pixels from the area, not the bitmap.
        QTest::newRow("braille: the area's own pixels")
            << picture << int(BrailleMode) << TrimRect{1, 1, 3, 3} << 1 << 1 << QList<int>{0x11};
        // A zero-wide, three-high area gives ceil(3 / 2) = 2 rows of no cells, and so no patterns.
        QTest::newRow("half: no columns, rows of no cells")
            << picture << int(HalfBlockMode) << TrimRect{2, 0, 2, 3} << 0 << 2 << QList<int>();
        // Width and height are both -1. Compact mode still counts one leftover row of an odd
        // height, with zero columns.
        QTest::newRow("compact: the inverted area of no ink keeps its leftover row")
            << QStringList{"...", "...", "..."} << int(CompactMode) << TrimRect{2, 2, 1, 1} << 0 << 1 << QList<int>();
    }
    void cellGrid()
    {
        QFETCH(QStringList, picture);
        QFETCH(int, mode);
        QFETCH(TrimRect, area);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QList<int>, patterns);
        const WorkBitmap bitmap = bitmapFromPicture(picture);
        const CellGrid grid = compose(bitmap.view(), area, bannerModes[mode]);
        // The grid keeps a pointer to the bannerModes entry it used, compared here by address, and
        // keeps the area unchanged.
        QCOMPARE(grid.mode, &bannerModes[mode]);
        QCOMPARE(grid.area, area);
        QCOMPARE(grid.columns, qint64(columns));
        QCOMPARE(grid.rows, qint64(rows));
        QList<int> cells;
        // The cells are collected in reading order, row by row, to match patterns.
        for (qint64 r = 0; r < grid.rows; ++r) {
            for (qint64 x = 0; x < grid.columns; ++x)
                cells << grid.row(r)[x];
        }
        QCOMPARE(cells, patterns);
    }

    // Each of the 16 ink patterns of a 2 x 2 cell and its character.
    void quadrantPatterns_data()
    {
        QTest::addColumn<QStringList>("picture");
        QTest::addColumn<QString>("character");
        // Each row is named by its two picture rows. The calls below run through patterns 0 to 15
        // in bit order: 1 top-left, 2 top-right, 4 bottom-left, 8 bottom-right.
        const auto row = [](const char *top, const char *bottom, const char *character) {
            QTest::addRow("%s %s", top, bottom) << QStringList{top, bottom} << QString::fromUtf8(character);
        };
        row("..", "..", " ");
        row("#.", "..", "▘");
        row(".#", "..", "▝");
        row("##", "..", "▀");
        row("..", "#.", "▖");
        row("#.", "#.", "▌");
        row(".#", "#.", "▞");
        row("##", "#.", "▛");
        row("..", ".#", "▗");
        row("#.", ".#", "▚");
        row(".#", ".#", "▐");
        row("##", ".#", "▜");
        row("..", "##", "▄");
        row("#.", "##", "▙");
        row(".#", "##", "▟");
        row("##", "##", "█");
    }
    void quadrantPatterns()
    {
        QFETCH(QStringList, picture);
        QFETCH(QString, character);
        const WorkBitmap bitmap = bitmapFromPicture(picture);
        // Untrimmed, so blank pixels keep their places in the single cell. Trimming would shrink
        // the area and shift the ink.
        QCOMPARE(composed(bitmap, false, QuadrantMode), bannerText({character}));
    }

    // Dots 1, 2, 3 and 7 down the left column, 4, 5, 6 and 8 down the right.
    void braillePatterns_data()
    {
        QTest::addColumn<QStringList>("picture");
        QTest::addColumn<QString>("character");
        // The braille character is U+2800 plus the pattern, where dot n sets bit n - 1. So dot 7
        // is 0x40 and dot 8 is 0x80.
        QTest::newRow("blank: U+2800") << QStringList{"..", "..", "..", ".."} << u"\u2800"_qs;
        QTest::newRow("full") << QStringList{"##", "##", "##", "##"} << u"\u28FF"_qs;
        QTest::newRow("dot 1") << QStringList{"#.", "..", "..", ".."} << u"\u2801"_qs;
        QTest::newRow("dot 2") << QStringList{"..", "#.", "..", ".."} << u"\u2802"_qs;
        QTest::newRow("dot 3") << QStringList{"..", "..", "#.", ".."} << u"\u2804"_qs;
        QTest::newRow("dot 4") << QStringList{".#", "..", "..", ".."} << u"\u2808"_qs;
        QTest::newRow("dot 5") << QStringList{"..", ".#", "..", ".."} << u"\u2810"_qs;
        QTest::newRow("dot 6") << QStringList{"..", "..", ".#", ".."} << u"\u2820"_qs;
        QTest::newRow("dot 7") << QStringList{"..", "..", "..", "#."} << u"\u2840"_qs;
        QTest::newRow("dot 8") << QStringList{"..", "..", "..", ".#"} << u"\u2880"_qs;
        QTest::newRow("left column") << QStringList{"#.", "#.", "#.", "#."} << u"\u2847"_qs;
        QTest::newRow("right column") << QStringList{".#", ".#", ".#", ".#"} << u"\u28B8"_qs;
        QTest::newRow("bottom row") << QStringList{"..", "..", "..", "##"} << u"\u28C0"_qs;
        // The zigzag sets dots 1, 5, 3 and 8: 0x01 + 0x10 + 0x04 + 0x80 = 0x95.
        QTest::newRow("zigzag") << QStringList{"#.", ".#", "#.", ".#"} << u"\u2895"_qs;
    }
    void braillePatterns()
    {
        QFETCH(QStringList, picture);
        QFETCH(QString, character);
        const WorkBitmap bitmap = bitmapFromPicture(picture);
        // Untrimmed, so the 2 x 4 picture is exactly one cell even when it is blank.
        QCOMPARE(composed(bitmap, false, BrailleMode), bannerText({character}));
    }

    // Strings are emitted whole for every pixel, whatever their length.
    void ordinaryStrings_data()
    {
        QTest::addColumn<QString>("dotString");
        QTest::addColumn<QString>("spaceString");
        QTest::addColumn<QStringList>("expected");
        // The trimmed T gives 'ab' three times, then 'xyz', 'ab', 'xyz' for each stem row.
        QTest::newRow("two and three characters") << "ab"
                                                  << "xyz" << QStringList{"ababab", "xyzabxyz", "xyzabxyz"};
        QTest::newRow("one and two characters") << "#"
                                                << "  " << QStringList{"###", "  #  ", "  #  "};
        QTest::newRow("dot equals space") << "o"
                                          << "o" << QStringList{"ooo", "ooo", "ooo"};
        // A dot outside the BMP is two UTF-16 units and must still be emitted whole for each
        // pixel.
        QTest::newRow("a surrogate pair as dot")
            << QString::fromUcs4(U"\U0001F600") << "."
            << QStringList{QString::fromUcs4(U"\U0001F600\U0001F600\U0001F600"), QString::fromUcs4(U".\U0001F600."),
                           QString::fromUcs4(U".\U0001F600.")};
    }
    void ordinaryStrings()
    {
        QFETCH(QString, dotString);
        QFETCH(QString, spaceString);
        QFETCH(QStringList, expected);
        const WorkBitmap bitmap = bitmapFromPicture(letterT);
        // Trimmed, so letterT's blank top row and edge columns are dropped.
        QCOMPARE(composed(bitmap, true, OrdinaryMode, dotString, spaceString), bannerText(expected));
    }

    // The banner holds exactly its own length, whatever the strings' lengths: a
    // long string makes no room for itself at pixels that take the other one.
    void ordinaryHoldsItsLength_data()
    {
        QTest::addColumn<QString>("dotString");
        QTest::addColumn<QString>("spaceString");
        QTest::newRow("one character each") << "#"
                                            << ".";
        // One string is far longer than the other, which tests both directions.
        QTest::newRow("1,000-character dot") << QString(1000, u'#') << ".";
        QTest::newRow("1,000-character space") << "#" << QString(1000, u'.');
    }
    void ordinaryHoldsItsLength()
    {
        QFETCH(QString, dotString);
        QFETCH(QString, spaceString);
        const WorkBitmap bitmap = bitmapFromPicture(letterT);
        QStringList expected;
        // The expected lines are built like ordinaryLine, but with this row's strings and over all
        // of the untrimmed letterT.
        for (const QString &row : letterT) {
            QString line;
            for (const QChar c : row)
                line += c == u'#' ? dotString : spaceString;
            expected << line;
        }

        const QString banner = composed(bitmap, false, OrdinaryMode, dotString, spaceString);

        QCOMPARE(banner, bannerText(expected));
        // Capacity equal to size shows the text was allocated for its exact length, with no room
        // left over from reserving for the longer string at every pixel.
        QCOMPARE(banner.capacity(), banner.size());
    }
};

// QTEST_APPLESS_MAIN runs the slots without an application object. The .moc include supplies the
// Q_OBJECT code for a class defined in a .cpp file.
QTEST_APPLESS_MAIN(TestComposer)
#include "test_composer.moc"
