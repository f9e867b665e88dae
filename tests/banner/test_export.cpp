/*
 * Tests the SVG and HTML encoders of a banner and the comment styles that wrap banner rows.
 * Banners are built from ASCII pictures through compose and uncolouredBanner, or filled with
 * hand-made coloured cells. They are encoded, then parsed back by the test helpers, so most checks
 * look at parsed content rather than exact markup. The streamed tests feed the same lines to
 * HtmlStream, SvgStream and a LineStacker under each Stacking, and the documents must match the
 * stacker's text. Each *_data slot supplies the rows for the slot of the same name.
 */
#include "banner/colouredlines.h"
#include "banner/commentstyles.h"
#include "banner/composer.h"
#include "banner/documentstream.h"
#include "banner/encode.h"
#include "banner/htmlexport.h"
#include "banner/layout.h"
#include "banner/svgexport.h"
#include "tests/support/htmlpre.h"
#include "tests/support/pictures.h"
#include "tests/support/svgpixels.h"

#include <QTest>

using namespace kavelo;

// Needed so QFETCH and addColumn can carry Stacking values.
Q_DECLARE_METATYPE(kavelo::Stacking)

namespace {

// The ordinary mode spec, shared by the helpers and the streamed test.
const ModeSpec &ordinary = bannerModes[OrdinaryMode];

// The picture's banner without colour, over the area, in ordinary mode with '#'
// and '.': its text rows are the picture's rows within the area.
ColouredBanner pictureBanner(const QStringList &picture, const TrimRect &area)
{
    const WorkBitmap bitmap = test::bitmapFromPicture(picture);
    // The rows are composed first because uncolouredBanner takes them as an argument.
    const QStringList rows = rowsOf(compose(bitmap.view(), area, ordinary, QStringLiteral("#"), QStringLiteral(".")));
    return uncolouredBanner(bitmap.view(), area, ordinary, rows, QStringLiteral("#"), QStringLiteral("."));
}

// The rows of an ARGB picture: '.' transparent, 'r' red, 'b' blue.
QImage colouredInk(const QStringList &rows)
{
    // Every row must be as long as the first; an empty list gives a 0 by 0 image.
    QImage ink(rows.isEmpty() ? 0 : int(rows.first().size()), int(rows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            const QChar c = rows[y][x];
            // Any character other than 'r' or 'b' becomes fully transparent.
            ink.setPixel(x, y, c == u'r' ? qRgb(255, 0, 0) : c == u'b' ? qRgb(0, 0, 255) : qRgba(0, 0, 0, 0));
        }
    }
    return ink;
}

// The default colour 0 has alpha 0, which htmlRuns shows is treated as no colour.
ColouredCell cell(const char *text, QRgb foreground = 0, QRgb background = 0)
{
    return {QString::fromUtf8(text), foreground, background};
}

} // namespace

// The documents a banner is written as, read back by an XML parser, and the
// comment marks around its rows.
class TestExport : public QObject {
    Q_OBJECT
private slots:
    // The SVG's rectangles cover exactly the ink pixels of the area, each once,
    // and take fewer shapes than pixels wherever the ink has runs.
    void svgDrawsTheInk_data()
    {
        QTest::addColumn<QStringList>("picture");
        QTest::addColumn<TrimRect>("area");
        // An upper bound on the rectangle count, not an exact count.
        QTest::addColumn<int>("mostRects");
        const QStringList letterH{"##..##", "##..##", "##..##", "######", "##..##", "##..##", "##..##"};
        // The top three rows give two bars, the crossbar is one rectangle and the bottom three
        // rows give two more bars: 5.
        QTest::newRow("H: bars and a crossbar") << letterH << TrimRect{0, 0, 6, 7} << 5;
        QTest::newRow("a solid block is one rectangle")
            << QStringList{"####", "####", "####"} << TrimRect{0, 0, 4, 3} << 1;
        // Six ink pixels, none adjacent in a row or column, so each needs its own rectangle.
        QTest::newRow("a checkerboard has no runs") << QStringList{"#.#.", ".#.#", "#.#."} << TrimRect{0, 0, 4, 3} << 6;
        // Left 2, Top 1, Right 4, Bottom 3: a 2 by 2 area with ink "##" over "#.", so two
        // rectangles.
        QTest::newRow("trimmed: the area's corner is the picture's origin")
            << QStringList{"......", "..##..", "..#...", "......"} << TrimRect{2, 1, 4, 3} << 2;
        // The 2-wide rectangle can't take the 4-wide middle run, so the middle run and the last
        // row each start a new one: 3.
        QTest::newRow("a run that widens starts a new rectangle")
            << QStringList{"##..", "####", "##.."} << TrimRect{0, 0, 4, 3} << 3;
        QTest::newRow("no ink: no shapes") << QStringList{"...", "..."} << TrimRect{0, 0, 3, 2} << 0;
    }
    void svgDrawsTheInk()
    {
        QFETCH(QStringList, picture);
        QFETCH(TrimRect, area);
        QFETCH(int, mostRects);
        const ColouredBanner banner = pictureBanner(picture, area);
        // The title holds '&' and '<', so a matching parsed title shows they were escaped.
        const QString svg = encodeSvg(banner, QStringLiteral("H & <i>"));

        const std::optional<test::ParsedSvg> parsed = test::parseSvg(svg);
        QVERIFY2(parsed, qPrintable(svg));
        QCOMPARE(parsed->bitmap(), textRows(banner));
        // Right and Bottom are exclusive, so their differences give the size.
        QCOMPARE(parsed->viewBox, QSize(area.Right - area.Left, area.Bottom - area.Top));
        // Square pixels, each as large as a terminal cell.
        QCOMPARE(parsed->size, parsed->viewBox * svgPixelSize);
        QCOMPARE(parsed->title, QStringLiteral("H & <i>"));
        QVERIFY2(parsed->rects.size() <= mostRects, qPrintable(svg));
        for (const auto &[rect, fill] : parsed->rects)
            QCOMPARE(fill, QStringLiteral("#000000"));
        QVERIFY(svg.contains(QStringLiteral("shape-rendering=\"crispEdges\"")));
    }

    // Each pixel in its own colour: runs and rectangles never join two colours.
    void svgKeepsColours()
    {
        ColouredBanner banner;
        banner.ink = colouredInk({"rrbb.", "rrbbr", "bb.rr"});
        const std::optional<test::ParsedSvg> parsed = test::parseSvg(encodeSvg(banner, QString()));
        QVERIFY(parsed);
        const QString r = QStringLiteral("#ff0000");
        const QString b = QStringLiteral("#0000ff");
        QCOMPARE(parsed->fills(),
                 QList<QStringList>({{r, r, b, b, QString()}, {r, r, b, b, r}, {b, b, QString(), r, r}}));
        // rr and bb each span rows 0 and 1, the lone r at row 1's end is one, and row 2 adds bb
        // and rr: 5.
        QCOMPARE(parsed->rects.size(), 5);
    }

    // The <pre>'s text is the banner's rows; runs of cells of one colour are one
    // span, cells without colour none; a colour with alpha 0 is no colour.
    void htmlRuns()
    {
        const QRgb red = qRgb(255, 0, 0);
        ColouredBanner banner;
        banner.rows = {
            {cell("a", red), cell("b", red), cell("c"), cell("d", qRgba(9, 9, 9, 0)), cell("e", 0, qRgb(0, 0, 255))},
            {},
            {cell("<&>\"'"), cell("\u25CE", red, qRgb(0, 0x80, 0))}};
        const QString html = encodeHtml(banner);
        // section drops everything up to the first '>', i.e. the opening <pre ...> tag, leaving
        // the body and the closing tag.
        QCOMPARE(html.section(u'>', 1),
                 QStringLiteral("<span style=\"color:#ff0000\">ab</span>cd"
                                "<span style=\"background-color:#0000ff\">e</span>\n"
                                "\n"
                                "&lt;&amp;&gt;&quot;'<span style=\"color:#ff0000;background-color:#008000\">"
                                "\u25CE</span>\n"
                                "</pre>\n"));
        const std::optional<test::ParsedPre> pre = test::parsePre(html);
        QVERIFY2(pre, qPrintable(html));
        // The parser unescapes entities, so the text is back to the raw cell strings.
        QCOMPARE(pre->text, QStringLiteral("abcde\n\n<&>\"'\u25CE\n"));
        QCOMPARE(pre->style, QStringLiteral("font-family:%1;line-height:1").arg(monospaceFontStack));
    }

    // A page: the title escaped, the same <pre> in its body, the <pre>'s own colour.
    void htmlPage()
    {
        ColouredBanner banner;
        banner.rows = {{cell(";;"), cell("''")}};
        // The fragment and the page share a colour, so the page must contain the fragment
        // unchanged.
        const QString fragment = encodeHtml(banner, {false, QString(), qRgb(0x12, 0x34, 0x56)});
        const QString page = encodeHtml(banner, {true, QStringLiteral("a<b"), qRgb(0x12, 0x34, 0x56)});
        QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>\n")));
        QVERIFY(page.contains(QStringLiteral("<title>a&lt;b</title>")));
        QVERIFY(page.contains(QStringLiteral("<meta charset=\"utf-8\" />")));
        QVERIFY(page.contains(fragment));
        const std::optional<test::ParsedPre> pre = test::parsePre(page);
        QVERIFY2(pre, qPrintable(page));
        QCOMPARE(pre->text, QStringLiteral(";;''\n"));
        QVERIFY2(pre->style.endsWith(QStringLiteral(";color:#123456")), qPrintable(pre->style));
    }

    // Lines written as they come: the HTML's text is the text stacker's, and the
    // SVG's ink sits under the dots of the ordinary banner, whatever the placement,
    // whether the lines stream or wait for the widest.
    void streamedDocumentsFollowTheText_data()
    {
        QTest::addColumn<Stacking>("stacking");
        const QString dotBlank = QStringLiteral(".");
        QTest::newRow("left, no padding") << Stacking{Justification::Left, {}, 1, QStringLiteral(" "), false};
        QTest::newRow("left, padded") << Stacking{Justification::Left, {}, 1, dotBlank, true};
        QTest::newRow("centred within the widest, gap 2") << Stacking{Justification::Centre, {}, 2, dotBlank, true};
        QTest::newRow("right within the widest, no gap") << Stacking{Justification::Right, {}, 0, dotBlank, true};
        QTest::newRow("centred within a width, as streamed") << Stacking{Justification::Centre, 9, 1, dotBlank, true};
        QTest::newRow("right within a width, no padding")
            << Stacking{Justification::Right, 8, 1, QStringLiteral(" "), false};
    }
    void streamedDocumentsFollowTheText()
    {
        QFETCH(Stacking, stacking);
        // Lines of widths 3, 5 and 1 and heights 2, 3 and 1, so justification and padding matter.
        const QList<QStringList> pictures{{"#.#", "###"}, {"#####", "#...#", "#####"}, {"#"}};
        QString html;
        QString svg;
        HtmlStream htmlStream({}, stacking, [&](const QString &piece) { html += piece; });
        SvgStream svgStream(QString(), stacking, ordinary, [&](const QString &piece) { svg += piece; });
        LineStacker stacker(stacking);
        QStringList text;
        for (const QStringList &picture : pictures) {
            const WorkBitmap bitmap = test::bitmapFromPicture(picture);
            // The whole bitmap, untrimmed.
            const TrimRect area{0, 0, bitmap.width(), bitmap.height()};
            const QStringList rows =
                rowsOf(compose(bitmap.view(), area, ordinary, QStringLiteral("#"), stacking.blank));
            const ColouredBanner line =
                uncolouredBanner(bitmap.view(), area, ordinary, rows, QStringLiteral("#"), stacking.blank);
            htmlStream.add(line, lineColumns(rows, stacking), false);
            svgStream.add(line, lineColumns(rows, stacking), false);
            // A stacker that waits for the widest line may return nothing here and give every row
            // from finish.
            text << stacker.add(rows);
        }
        text << stacker.finish();
        htmlStream.finish();
        svgStream.finish();
        QVERIFY(!svgStream.problem());

        const std::optional<test::ParsedPre> pre = test::parsePre(html);
        QVERIFY2(pre, qPrintable(html));
        // Each row is followed by a newline, the last one included.
        QCOMPARE(pre->text, text.join(u'\n') + u'\n');
        const std::optional<test::ParsedSvg> parsed = test::parseSvg(svg);
        QVERIFY2(parsed, qPrintable(svg));
        QStringList dots;
        for (const QString &row : text)
            dots << QString(row).replace(stacking.blank, QStringLiteral(" ")).leftJustified(parsed->viewBox.width());
        QCOMPARE(parsed->bitmap(u'#', u' '), dots);
    }

    // A mode whose cells hold several pixels moves the ink by whole cells: a gap
    // row is a cell high, a blank cell a cell wide.
    void streamedInkMovesByCells()
    {
        // From the expected text, a cell here holds 2 by 2 pixels.
        const ModeSpec &quadrant = bannerModes[QuadrantMode];
        const Stacking stacking{Justification::Right, {}, 1, QStringLiteral(" "), false};
        QString html;
        QString svg;
        HtmlStream htmlStream({}, stacking, [&](const QString &piece) { html += piece; });
        SvgStream svgStream(QString(), stacking, quadrant, [&](const QString &piece) { svg += piece; });
        for (const QStringList &picture : {QStringList{"##", "##", "##"}, QStringList{"######"}}) {
            const WorkBitmap bitmap = test::bitmapFromPicture(picture);
            const TrimRect area{0, 0, bitmap.width(), bitmap.height()};
            const QStringList rows = rowsOf(compose(bitmap.view(), area, quadrant));
            const ColouredBanner line = uncolouredBanner(bitmap.view(), area, quadrant, rows, QString(), QString());
            htmlStream.add(line, lineColumns(rows, stacking), false);
            svgStream.add(line, lineColumns(rows, stacking), false);
        }
        htmlStream.finish();
        svgStream.finish();
        const std::optional<test::ParsedPre> pre = test::parsePre(html);
        QVERIFY2(pre, qPrintable(html));
        // The 2 by 3 drawing is one cell wide: a full block over an upper half block.
        // Right-justified against the three-cell line, it gets two spaces.
        QCOMPARE(pre->text, QStringLiteral("  \u2588\n  \u2580\n\n\u2580\u2580\u2580\n"));
        const std::optional<test::ParsedSvg> parsed = test::parseSvg(svg);
        QVERIFY2(parsed, qPrintable(svg));
        // The first drawing is shifted four pixels, i.e. two cells. Rows 3 to 5 are the empty
        // lower half of its second cell plus a one-cell gap.
        QCOMPARE(parsed->bitmap(), QStringList({"....##", "....##", "....##", "......", "......", "......", "######"}));
    }

    // Each style around a row, an empty row and a narrower row, filled to three
    // columns where a closing mark follows.
    void commentStyles_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QStringList>("commented");
        QTest::addColumn<int>("columns");
        // Styles with a closing mark pad every row to three columns before the mark. Others leave
        // rows as they are, and an empty row gets the bare mark.
        QTest::newRow("c") << "c" << QStringList{"/* ;;' */", "/*     */", "/* ,   */"} << 6;
        QTest::newRow("cpp") << "cpp" << QStringList{"// ;;'", "//", "// ,"} << 3;
        QTest::newRow("shell") << "shell" << QStringList{"# ;;'", "#", "# ,"} << 2;
        QTest::newRow("python") << "python" << QStringList{"# ;;'", "#", "# ,"} << 2;
        // The column count is the width of both marks and their spaces: "<!-- " is 5 and " -->" is
        // 4.
        QTest::newRow("html") << "html" << QStringList{"<!-- ;;' -->", "<!--     -->", "<!-- ,   -->"} << 9;
        QTest::newRow("sql") << "sql" << QStringList{"-- ;;'", "--", "-- ,"} << 3;
        QTest::newRow("lua") << "lua" << QStringList{"-- ;;'", "--", "-- ,"} << 3;
        QTest::newRow("lisp") << "lisp" << QStringList{";; ;;'", ";;", ";; ,"} << 3;
        QTest::newRow("ocaml") << "ocaml" << QStringList{"(* ;;' *)", "(*     *)", "(* ,   *)"} << 6;
        QTest::newRow("batch") << "batch" << QStringList{"REM ;;'", "REM", "REM ,"} << 4;
    }
    void commentStyles()
    {
        QFETCH(QString, style);
        QFETCH(QStringList, commented);
        QFETCH(int, columns);
        const CommentStyle *found = commentStyleNamed(style);
        QVERIFY(found);
        const QStringList rows{QStringLiteral(";;'"), QString(), QStringLiteral(",")};
        // The 3 is the column count that rows are padded to.
        QCOMPARE(kavelo::commented(rows, *found, 3), commented);
        QCOMPARE(commentColumns(*found), columns);
        QVERIFY(!commentProblem(rows, *found));
        // The list names each style at the start of a line followed by a space.
        QVERIFY(commentStyleList().contains(u'\n' + style + u' ') || commentStyleList().startsWith(style + u' '));
    }

    // An unknown name gives a null pointer, not a default style.
    void unknownCommentStyle() { QVERIFY(!commentStyleNamed(QStringLiteral("cobol"))); }

    // Rows that would end or carry on the comment they stand in.
    void commentProblems_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("problem");
        QTest::newRow("c: the closing mark inside") << "c"
                                                    << "#*/#" << true;
        QTest::newRow("c: an opening mark is harmless") << "c"
                                                        << "#/*#" << false;
        QTest::newRow("html: the closing mark inside") << "html"
                                                       << "a-->b" << true;
        QTest::newRow("ocaml: the closing mark inside") << "ocaml"
                                                        << "*)" << true;
        // A backslash at the end would carry a line comment onto the next line.
        QTest::newRow("cpp: a backslash at the end") << "cpp"
                                                     << "##\\" << true;
        QTest::newRow("cpp: a backslash inside") << "cpp"
                                                 << "#\\#" << false;
        QTest::newRow("shell: a backslash at the end") << "shell"
                                                       << "##\\" << false;
        QTest::newRow("shell: c's closing mark") << "shell"
                                                 << "*/" << false;
    }
    void commentProblems()
    {
        QFETCH(QString, style);
        QFETCH(QString, row);
        QFETCH(bool, problem);
        // Placing the row second checks that rows after the first are examined. The dereference
        // relies on every style in the table existing.
        QCOMPARE(commentProblem({QStringLiteral("ok"), row}, *commentStyleNamed(style)).has_value(), problem);
    }
};

// Generates main; the moc include is needed because the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestExport)
#include "test_export.moc"
