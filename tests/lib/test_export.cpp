/*
 * Tests that check how a banner is written out as SVG, as HTML and as comment-wrapped text. Each
 * test builds a ColouredBanner, either from a picture of '#' and '.' composed in ordinary mode or
 * by filling its rows and ink directly. It then encodes the banner and reads the result back
 * through the support parsers (parseSvg, parsePre) or QXmlStreamReader, comparing rows, colours
 * and attributes. The streaming tests feed every line to HtmlStream, SvgStream and a LineStacker
 * in the same order, then call finish on each, and compare the documents with the stacker's placed
 * rows. The comment-style tests look a style up by name and check the wrapped rows, the columns
 * the marks add, and the problem text for rows that would break out of the comment.
 */
#include "colour/colouredlines.h"
#include "compose/composer.h"
#include "encode/celltext.h"
#include "encode/commentstyles.h"
#include "encode/documentstream.h"
#include "encode/encode.h"
#include "encode/htmlexport.h"
#include "encode/svgexport.h"
#include "layout/layout.h"
#include "tests/support/htmlpre.h"
#include "tests/support/pictures.h"
#include "tests/support/svgpixels.h"

#include <QTest>
#include <QXmlStreamReader>

using namespace kavelo;

// Lets QTest::addColumn<Stacking> and QFETCH carry Stacking values in the data table of
// streamedDocumentsFollowTheText.
Q_DECLARE_METATYPE(kavelo::Stacking)

namespace {

// A reference into bannerModes, shared by pictureBanner and the ordinary-mode streaming test.
const ModeSpec &ordinary = bannerModes[OrdinaryMode];

// The picture's banner without colour, over the area, in ordinary mode with '#'
// and '.': its text rows are the picture's rows within the area.
ColouredBanner pictureBanner(const QStringList &picture, const TrimRect &area)
{
    // The bitmap stays in scope until the return, so both view() calls below read a live bitmap.
    const WorkBitmap bitmap = test::bitmapFromPicture(picture);
    // The second text given to givenCells is the blank cell, as the streaming test shows by
    // passing stacking.blank in that place, so ink cells read "#" and blanks ".".
    return uncolouredBanner(bitmap.view(), compose(bitmap.view(), area, ordinary),
                            givenCells(ordinary, QStringLiteral("#"), QStringLiteral(".")));
}

// The rows of an ARGB picture: '.' transparent, 'r' red, 'b' blue.
QImage colouredInk(const QStringList &rows)
{
    // Width comes from the first row, so every row must be at least that long; an empty list gives
    // a 0 by 0 image and neither loop runs.
    QImage ink(rows.isEmpty() ? 0 : int(rows.first().size()), int(rows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            const QChar c = rows[y][x];
            // Any character other than 'r' or 'b', '.' included, becomes fully transparent black.
            ink.setPixel(x, y, c == u'r' ? qRgb(255, 0, 0) : c == u'b' ? qRgb(0, 0, 255) : qRgba(0, 0, 0, 0));
        }
    }
    return ink;
}

// Colours default to 0, which has alpha 0 and so counts as no colour: cell("c") is written with no
// span in htmlRuns.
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
        // Each row gives a picture, the TrimRect to encode (left, top, right, bottom, as the
        // viewBox check shows) and the most rectangles allowed.
        QTest::addColumn<QStringList>("picture");
        QTest::addColumn<TrimRect>("area");
        QTest::addColumn<int>("mostRects");
        const QStringList letterH{"##..##", "##..##", "##..##", "######", "##..##", "##..##", "##..##"};
        // Worked count: each bar is a 2-wide run repeated on rows 0 to 2 and again on rows 4 to 6,
        // giving four rectangles, plus one for the full crossbar on row 3, making 5.
        QTest::newRow("H: bars and a crossbar") << letterH << TrimRect{0, 0, 6, 7} << 5;
        QTest::newRow("a solid block is one rectangle")
            << QStringList{"####", "####", "####"} << TrimRect{0, 0, 4, 3} << 1;
        // No two ink pixels touch in a row or column, so each of the 2 pixels on each of 3 rows is
        // its own rectangle: 6.
        QTest::newRow("a checkerboard has no runs") << QStringList{"#.#.", ".#.#", "#.#."} << TrimRect{0, 0, 4, 3} << 6;
        // Columns 2 and 3 of rows 1 and 2 hold "##" and "#.", so the viewBox is 2 by 2 and two
        // rectangles suffice.
        QTest::newRow("trimmed: the area's corner is the picture's origin")
            << QStringList{"......", "..##..", "..#...", "......"} << TrimRect{2, 1, 4, 3} << 2;
        // The middle row's run is wider than the rows around it, so the top and bottom runs cannot
        // join through it, giving 3 rectangles.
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
        // The title holds '&' and '<' so the parse shows that it is escaped and comes back as the
        // same text.
        const QString svg = encodeSvg(banner, QStringLiteral("H & <i>"));

        const std::optional<test::ParsedSvg> parsed = test::parseSvg(svg);
        QVERIFY2(parsed, qPrintable(svg));
        // parsed->bitmap() draws the SVG's ink as '#' and the rest as '.', the same characters
        // textRows gives for this banner.
        QCOMPARE(parsed->bitmap(), textRows(banner));
        // The viewBox is the area's size in pixels, not the picture's: the trimmed row gives 2 by
        // 2 from a 6 by 4 picture.
        QCOMPARE(parsed->viewBox, QSize(area.Right - area.Left, area.Bottom - area.Top));
        // Square pixels, each as large as a terminal cell.
        QCOMPARE(parsed->size, parsed->viewBox * svgPixelSize);
        QCOMPARE(parsed->title, QStringLiteral("H & <i>"));
        // An upper bound, so any encoder that merges at least this well passes.
        QVERIFY2(parsed->rects.size() <= mostRects, qPrintable(svg));
        for (const auto &[rect, fill] : parsed->rects)
            QCOMPARE(fill, QStringLiteral("#000000"));
        QVERIFY(svg.contains(QStringLiteral("shape-rendering=\"crispEdges\"")));
    }

    // Each pixel in its own colour: runs and rectangles never join two colours.
    void svgKeepsColours()
    {
        // Only ink is set and rows stay empty, so the SVG draws from the ink image alone.
        ColouredBanner banner;
        banner.ink = colouredInk({"rrbb.", "rrbbr", "bb.rr"});
        const std::optional<test::ParsedSvg> parsed = test::parseSvg(encodeSvg(banner, QString()));
        QVERIFY(parsed);
        const QString r = QStringLiteral("#ff0000");
        const QString b = QStringLiteral("#0000ff");
        // fills() gives one entry per pixel, empty where the pixel is transparent.
        QCOMPARE(parsed->fills(),
                 QList<QStringList>({{r, r, b, b, QString()}, {r, r, b, b, r}, {b, b, QString(), r, r}}));
        // Worked count: rr and bb each span rows 0 and 1 (2 rectangles), the lone r at the end of
        // row 1 is one, and row 2's bb and rr are two more, making 5.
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
            {cell("<&>\"'"), cell("@", red, qRgb(0, 0x80, 0))}};
        // Row 0 checks a run of two red cells, a plain cell, an alpha-0 colour and a background
        // only; row 1 is empty; row 2 checks escaping and both colours on one cell.
        const QString html = encodeHtml(banner);
        // section(u'>', 1) drops everything up to the first '>', the opening <pre> tag, so only
        // the body and closing tag are compared. The apostrophe stays unescaped while <, &, > and
        // the double quote are escaped.
        QCOMPARE(html.section(u'>', 1),
                 QStringLiteral("<span style=\"color:#ff0000\">ab</span>cd"
                                "<span style=\"background-color:#0000ff\">e</span>\n"
                                "\n"
                                "&lt;&amp;&gt;&quot;'<span style=\"color:#ff0000;background-color:#008000\">@</span>\n"
                                "</pre>\n"));
        const std::optional<test::ParsedPre> pre = test::parsePre(html);
        QVERIFY2(pre, qPrintable(html));
        QCOMPARE(pre->text, QStringLiteral("abcde\n\n<&>\"'@\n"));
        // With default options the style holds only the font stack and line height, with no colour
        // or background.
        QCOMPARE(pre->style, QStringLiteral("font-family:%1;line-height:1").arg(monospaceFontStack));
    }

    // Where a cell may be drawn at another width than a terminal's, every cell is
    // a box of the terminal's columns: in a mode as wide as the widest, a character
    // of text as its own. Plain ASCII as wide as its box everywhere is left as it
    // is: a monospace face draws it so.
    void htmlCellBoxes_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("cellColumns");
        // Each entry is a box's text, a space and its width in ch; an empty list means no boxes
        // were written.
        QTest::addColumn<QStringList>("boxes"); // each box's text and width
        QTest::newRow("ordinary, \u25CE and U+3000: both two columns")
            << QStringList{"\u25CE", "\u3000", "\u25CE"} << 2 << QStringList{"\u25CE 2ch", "\u3000 2ch", "\u25CE 2ch"};
        QTest::newRow("ordinary, # and .: no boxes") << QStringList{"#", ".", "#"} << 1 << QStringList();
        QTest::newRow("ordinary, ## and .: the narrower as wide as the wider")
            << QStringList{"##", ".", "##"} << 2 << QStringList{"## 2ch", ". 2ch", "## 2ch"};
        QTest::newRow("half: blanks in boxes too")
            << QStringList{"\u2580", " ", "\u2588"} << 1 << QStringList{"\u2580 1ch", "  1ch", "\u2588 1ch"};
        QTest::newRow("a sextant outside the BMP: one box")
            << QStringList{"\U0001FB00", " "} << 1 << QStringList{"\U0001FB00 1ch", "  1ch"};
        QTest::newRow("characters: each its own columns") << QStringList{"a", "\u65E5", "b", "\u2588"} << 0
                                                          << QStringList{"a 1ch", "\u65E5 2ch", "b 1ch", "\u2588 1ch"};
    }
    void htmlCellBoxes()
    {
        QFETCH(QStringList, cells);
        QFETCH(int, cellColumns);
        QFETCH(QStringList, boxes);
        ColouredBanner banner;
        // The second row stays empty, so the <pre> text ends in two line feeds.
        banner.rows.resize(2);
        for (const QString &text : cells)
            banner.rows.front().push_back({text, qRgb(255, 0, 0)});
        HtmlOptions options;
        // 0 means each character is given its own columns, as the last data row shows; 1 or 2 is
        // the mode's cell width.
        options.cellColumns = cellColumns;
        const QString html = encodeHtml(banner, options);

        const std::optional<test::ParsedPre> pre = test::parsePre(html);
        QVERIFY2(pre, qPrintable(html));
        QCOMPARE(pre->text, cells.join(QString()) + QStringLiteral("\n\n"));
        QStringList found;
        for (const auto &[text, width] : pre->boxes)
            found << text + u' ' + width;
        QCOMPARE(found, boxes);
    }

    // No control character reaches a document, wherever it was: each is U+FFFD,
    // and the line feeds between a title's texts stay.
    void documentsHoldNoControlCharacters_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("replaced");
        QTest::addColumn<bool>("titled");
        // Five in the cells, two in the title.
        QTest::newRow("HTML, the <pre> alone: cells") << "html" << 5 << false;
        QTest::newRow("HTML page: cells and title") << "page" << 7 << true;
        QTest::newRow("SVG of pixels: the title") << "svg" << 2 << true;
        QTest::newRow("SVG of text: cells and title") << "svg text" << 7 << true;
    }
    void documentsHoldNoControlCharacters()
    {
        QFETCH(QString, document);
        QFETCH(int, replaced);
        QFETCH(bool, titled);
        ColouredBanner banner;
        banner.rows = {{cell("\x1b[31m#\x01"), cell("\t")}, {cell("\u0085", qRgb(255, 0, 0)), cell("\x7f")}};
        banner.ink = colouredInk({"r.", ".r"});
        const QString title = QStringLiteral("Hi\x1b[0m\nline 2\u009B");
        // A precondition of the test: the banner really holds control characters before it is
        // encoded.
        QVERIFY(holdsControlCharacters(banner));
        HtmlOptions page;
        // Only the "page" row writes a standalone document, so only it has a <title> among the
        // HTML rows.
        page.standalone = document == QLatin1String("page");
        page.title = title;
        const QString written =
            document.startsWith(QLatin1String("svg"))
                ? (document == QLatin1String("svg") ? encodeSvg(banner, title) : encodeSvgText(banner, title))
                : encodeHtml(banner, page);

        // The line feed is the one control character allowed, since the <pre> rows and the title's
        // line break need it.
        for (QChar c : written)
            QVERIFY2(c == u'\n' || c.category() != QChar::Other_Control, qPrintable(written));
        QCOMPARE(written.count(QChar(QChar::ReplacementCharacter)), replaced);
        // Reads the whole document as XML, both to find the last <title> and to show the escaping
        // kept it well formed.
        QXmlStreamReader xml(written);
        QString readTitle;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("title"))
                readTitle = xml.readElementText();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString() + u'\n' + written));
        // Only the ESC and U+009B are replaced; the "[0m" after the ESC and the line feed stay as
        // they were.
        QCOMPARE(readTitle, titled ? QStringLiteral("Hi\uFFFD[0m\nline 2\uFFFD") : QString());
    }

    // Nothing is stroked; a background is one rectangle under everything, as large
    // as the picture, and a page's background is the <pre>'s.
    void documentBackgrounds_data()
    {
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<QString>("fill");
        // A background of 0 means none: no background rectangle in the SVGs and no
        // background-color in the <pre>.
        QTest::newRow("none") << QRgb(0) << QString();
        QTest::newRow("white") << qRgb(255, 255, 255) << "#ffffff";
        QTest::newRow("navy") << qRgb(0, 0, 0x80) << "#000080";
    }
    void documentBackgrounds()
    {
        QFETCH(QRgb, background);
        QFETCH(QString, fill);
        ColouredBanner banner;
        banner.rows = {{cell("#"), cell(" ")}, {cell(" "), cell("#")}};
        banner.ink = colouredInk({"r.", ".b"});
        for (const QString &svg :
             {encodeSvg(banner, QString(), background), encodeSvgText(banner, QString(), background)}) {
            const std::optional<test::ParsedSvg> parsed = test::parseSvg(svg);
            QVERIFY2(parsed, qPrintable(svg));
            QCOMPARE(parsed->stroke, QStringLiteral("none"));
            QCOMPARE(parsed->background, fill);
            // First after the title, so under everything drawn.
            QCOMPARE(svg.section(QStringLiteral("</title>\n"), 1).startsWith(QStringLiteral("<rect x=\"0\" y=\"0\"")),
                     !fill.isEmpty());
        }
        HtmlOptions options;
        options.background = background;
        const std::optional<test::ParsedPre> pre = test::parsePre(encodeHtml(banner, options));
        QVERIFY(pre);
        // When there is no background the separator is absent, section returns an empty string,
        // and that matches the empty fill.
        QCOMPARE(pre->style.section(QStringLiteral(";background-color:"), 1), fill);
    }

    // A page: the title escaped, the same <pre> in its body, the <pre>'s own colour.
    void htmlPage()
    {
        ColouredBanner banner;
        banner.rows = {{cell(";;"), cell("''")}};
        HtmlOptions options;
        options.colour = qRgb(0x12, 0x34, 0x56);
        // The fragment is written with the same colour as the page, so the page must hold it byte
        // for byte.
        const QString fragment = encodeHtml(banner, options);
        options.standalone = true;
        options.title = QStringLiteral("a<b");
        const QString page = encodeHtml(banner, options);
        QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>\n")));
        QVERIFY(page.contains(QStringLiteral("<title>a&lt;b</title>")));
        QVERIFY(page.contains(QStringLiteral("<meta charset=\"utf-8\" />")));
        QVERIFY(page.contains(fragment));
        const std::optional<test::ParsedPre> pre = test::parsePre(page);
        QVERIFY2(pre, qPrintable(page));
        QCOMPARE(pre->text, QStringLiteral(";;''\n"));
        // The colour option adds a colour declaration at the end of the <pre>'s style.
        QVERIFY2(pre->style.endsWith(QStringLiteral(";color:#123456")), qPrintable(pre->style));
    }

    // Lines written as they come: the HTML's text is the text stacker's, and the
    // SVG's ink sits under the dots of the ordinary banner, whatever the placement,
    // whether the lines stream or wait for the widest.
    void streamedDocumentsFollowTheText_data()
    {
        QTest::addColumn<Stacking>("stacking");
        const QString dotBlank = QStringLiteral(".");
        // The rows vary justification, an optional width, the gap, the blank text and padding, as
        // their names say.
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
        // Three lines of widths 3, 5 and 1, so centring and right placement within the widest move
        // the narrower ones.
        const QList<QStringList> pictures{{"#.#", "###"}, {"#####", "#...#", "#####"}, {"#"}};
        QString html;
        QString svg;
        // Each stream writes its document in pieces through the callback; the lambdas gather them
        // into html and svg.
        HtmlStream htmlStream({}, stacking, [&](const QString &piece) { html += piece; });
        SvgStream svgStream(QString(), 0, stacking, ordinary, [&](const QString &piece) { svg += piece; });
        LineStacker stacker(stacking);
        // The cell rows of each line wait here until the stacker places that line; write takes
        // them first in, first out, so placed lines must come back in the order they were added.
        QList<QStringList> held;
        QStringList text;
        // stacker.add may return no lines, when they wait for the widest, or several at once;
        // finish returns the rest.
        const auto write = [&](const QList<PlacedLine> &placed) {
            for (const PlacedLine &line : placed)
                text << placedRows(held.takeFirst(), line, stacking);
        };
        const CellStrings cells = givenCells(ordinary, QStringLiteral("#"), stacking.blank);
        for (const QStringList &picture : pictures) {
            const WorkBitmap bitmap = test::bitmapFromPicture(picture);
            const CellGrid grid = compose(bitmap.view(), {0, 0, bitmap.width(), bitmap.height()}, ordinary);
            const ColouredBanner line = uncolouredBanner(bitmap.view(), grid, cells);
            // Columns are measured with the stacking's ambiguous setting, the same value given to
            // both streams and to the stacker.
            const int columns = CellColumns(*grid.mode, cells, stacking.ambiguous).of(grid);
            htmlStream.add(line, columns, false);
            svgStream.add(line, columns, false);
            held << cellRows(grid, cells);
            write(stacker.add(columns));
        }
        // The streams and the stacker are each finished after the last add, so lines held back for
        // the widest are written too.
        write(stacker.finish());
        htmlStream.finish();
        svgStream.finish();
        QVERIFY(!svgStream.problem());

        const std::optional<test::ParsedPre> pre = test::parsePre(html);
        QVERIFY2(pre, qPrintable(html));
        QCOMPARE(pre->text, text.join(u'\n') + u'\n');
        const std::optional<test::ParsedSvg> parsed = test::parseSvg(svg);
        QVERIFY2(parsed, qPrintable(svg));
        QStringList dots;
        // The blank text becomes a space to match bitmap(u'#', u' '), and each row is filled out
        // to the SVG's width because unpadded rows are shorter than the picture.
        for (const QString &row : text)
            dots << QString(row).replace(stacking.blank, QStringLiteral(" ")).leftJustified(parsed->viewBox.width());
        QCOMPARE(parsed->bitmap(u'#', u' '), dots);
    }

    // A mode whose cells hold several pixels moves the ink by whole cells: a gap
    // row is a cell high, a blank cell a cell wide.
    void streamedInkMovesByCells()
    {
        const ModeSpec &quadrant = bannerModes[QuadrantMode];
        // Right justification within the widest, a gap of 1 and no padding.
        const Stacking stacking{Justification::Right, {}, 1, QStringLiteral(" "), false};
        QString html;
        QString svg;
        HtmlStream htmlStream({}, stacking, [&](const QString &piece) { html += piece; });
        SvgStream svgStream(QString(), 0, stacking, quadrant, [&](const QString &piece) { svg += piece; });
        // Worked example: a 2 by 3 block makes one column of two quadrant cells (full block, upper
        // half), and a 6 by 1 bar makes three upper halves, so the widest line is 3 columns.
        for (const QStringList &picture : {QStringList{"##", "##", "##"}, QStringList{"######"}}) {
            const WorkBitmap bitmap = test::bitmapFromPicture(picture);
            const CellGrid grid = compose(bitmap.view(), {0, 0, bitmap.width(), bitmap.height()}, quadrant);
            const CellStrings cells = givenCells(quadrant, QString(), QString());
            const ColouredBanner line = uncolouredBanner(bitmap.view(), grid, cells);
            const int columns = CellColumns(*grid.mode, cells, stacking.ambiguous).of(grid);
            htmlStream.add(line, columns, false);
            svgStream.add(line, columns, false);
        }
        htmlStream.finish();
        svgStream.finish();
        const std::optional<test::ParsedPre> pre = test::parsePre(html);
        QVERIFY2(pre, qPrintable(html));
        // The first line is moved right by two cells to line up with the 3-column line, and the
        // gap is one empty row.
        QCOMPARE(pre->text, QStringLiteral("  \u2588\n  \u2580\n\n\u2580\u2580\u2580\n"));
        const std::optional<test::ParsedSvg> parsed = test::parseSvg(svg);
        QVERIFY2(parsed, qPrintable(svg));
        // Two blank cells move the first picture 4 pixels right; its two cell rows take pixel rows
        // 0 to 3, the gap cell rows 4 and 5, and the bar starts at row 6.
        QCOMPARE(parsed->bitmap(), QStringList({"....##", "....##", "....##", "......", "......", "......", "######"}));
    }

    // Each style around a row, an empty row and a narrower row, filled to three
    // columns where a closing mark follows.
    void commentStyles_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QStringList>("commented");
        QTest::addColumn<int>("columns");
        // Block styles fill every row to the 3 columns given so the closing marks line up; line
        // styles leave the empty row as the mark alone with no trailing space.
        QTest::newRow("c") << "c" << QStringList{"/* ;;' */", "/*     */", "/* ,   */"} << 6;
        QTest::newRow("cpp") << "cpp" << QStringList{"// ;;'", "//", "// ,"} << 6;
        // cpp counts 6 and shell 4, as much as when the mark is repeated after each row (see
        // commentCarriedOn), while python counts only its 2-column opener.
        QTest::newRow("shell") << "shell" << QStringList{"# ;;'", "#", "# ,"} << 4;
        QTest::newRow("python") << "python" << QStringList{"# ;;'", "#", "# ,"} << 2;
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
        // A 3-column row, an empty row and a 1-column row.
        const QStringList rows{QStringLiteral(";;'"), QString(), QStringLiteral(",")};
        QCOMPARE(kavelo::commented(rows, *found, 3), commented);
        QCOMPARE(commentColumns(*found), columns);
        // None of these rows holds anything the style reports as a problem.
        QVERIFY(!commentProblem(rows, *found));
        // The style's name appears in the list either first or after a line feed, in each case
        // followed by a space.
        QVERIFY(commentStyleList().contains(u'\n' + style + u' ') || commentStyleList().startsWith(style + u' '));
    }

    // An unknown name gives a null style rather than a fallback.
    void unknownCommentStyle() { QVERIFY(!commentStyleNamed(QStringLiteral("cobol"))); }

    // Rows that would end the comment they stand in, open one or a string inside
    // it, or that its languages refuse; and neighbours of them that do no harm.
    void commentProblems_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("held");
        // An empty held text means no problem is expected for that row.
        const QString none;
        QTest::newRow("c: the closing mark") << "c"
                                             << "#*/#"
                                             << "\"*/\"";
        QTest::newRow("c: an opening mark, which nests in Rust") << "c"
                                                                 << "#/*#"
                                                                 << "\"/*\"";
        QTest::newRow("c: a Java escape") << "c"
                                          << "\\u002a\\u002f"
                                          << "\"\\u\"";
        // An escaped backslash before u does not start an escape, so nothing is reported.
        QTest::newRow("c: an escaped backslash before u") << "c"
                                                          << "\\\\u" << none;
        QTest::newRow("c: a line break does not end a block") << "c"
                                                              << "a\u2028b" << none;
        QTest::newRow("c: a tab") << "c"
                                  << "a\tb" << none;
        QTest::newRow("cpp: a Java escape of a newline") << "cpp"
                                                         << "\\u000a"
                                                         << "\"\\u\"";
        // A trailing backslash is no problem for cpp, because commented() repeats the mark after
        // such rows (see commentCarriedOn).
        QTest::newRow("cpp: a backslash at the end is mended") << "cpp"
                                                               << "##\\" << none;
        QTest::newRow("cpp: U+2028, which ends it in JavaScript") << "cpp"
                                                                  << "a\u2028b"
                                                                  << "U+2028, a line break";
        // A line style does not care about the C block's closing mark.
        QTest::newRow("cpp: c's closing mark") << "cpp"
                                               << "*/" << none;
        QTest::newRow("shell: a carriage return") << "shell"
                                                  << "a\rb"
                                                  << "U+000D, a line break";
        QTest::newRow("python: NEL") << "python"
                                     << "a\u0085b"
                                     << "U+0085, a line break";
        QTest::newRow("python: an escape character") << "python"
                                                     << "a\u001bb"
                                                     << "U+001B, a control character";
        QTest::newRow("sql: U+2029") << "sql"
                                     << "a\u2029b"
                                     << "U+2029, a line break";
        // haskell is not in the commentStyles table, yet commentProblems dereferences its lookup
        // unchecked, so every style named here must be known to commentStyleNamed.
        QTest::newRow("haskell: a form feed") << "haskell"
                                              << "a\fb"
                                              << "U+000C, a line break";
        QTest::newRow("haskell: nesting marks in a line comment") << "haskell"
                                                                  << "{- -}" << none;
        QTest::newRow("lua: long brackets after the space") << "lua"
                                                            << "[[ ]] --[==[" << none;
        QTest::newRow("lisp: a block mark in a line comment") << "lisp"
                                                              << "#| |#" << none;
        QTest::newRow("html: the closing mark") << "html"
                                                << "a-->b"
                                                << "\"--\"";
        QTest::newRow("html: HTML's other closing mark") << "html"
                                                         << "x --!> <b>"
                                                         << "\"--\"";
        QTest::newRow("html: two dashes") << "html"
                                          << "/--\\"
                                          << "\"--\"";
        // Dashes reported only when two stand together, so spaced ones pass.
        QTest::newRow("html: dashes apart") << "html"
                                            << "- - -" << none;
        QTest::newRow("ocaml: the closing mark") << "ocaml"
                                                 << "*)"
                                                 << "\"*)\"";
        QTest::newRow("ocaml: an opening mark, which nests") << "ocaml"
                                                             << "(*"
                                                             << "\"(*\"";
        QTest::newRow("ocaml: a string") << "ocaml"
                                         << "_\"_"
                                         << "'\"'";
        QTest::newRow("ocaml: a quoted string") << "ocaml"
                                                << "{|"
                                                << "\"{|\"";
        QTest::newRow("ocaml: a quoted string with an id") << "ocaml"
                                                           << "{id|"
                                                           << "\"{id|\"";
        QTest::newRow("ocaml: an extension's quoted string") << "ocaml"
                                                             << "{%ext.x id|"
                                                             << "\"{%ext.x id|\"";
        // Braces and bars that do not touch are not the opening of a quoted string.
        QTest::newRow("ocaml: braces and bars apart") << "ocaml"
                                                      << "{ | } |}" << none;
        QTest::newRow("batch: a path parameter") << "batch"
                                                 << "%~"
                                                 << "\"%~\"";
        QTest::newRow("batch: a caret at the end") << "batch"
                                                   << "__^ "
                                                   << "\"^\"";
        QTest::newRow("batch: help") << "batch"
                                     << "/?"
                                     << "\"/?\"";
        QTest::newRow("batch: a caret inside") << "batch"
                                               << "^_" << none;
    }
    void commentProblems()
    {
        QFETCH(QString, style);
        QFETCH(QString, row);
        QFETCH(QString, held);
        // The row under test comes second, after a harmless "ok", so the message must name row 2.
        const std::optional<QString> problem = commentProblem({QStringLiteral("ok"), row}, *commentStyleNamed(style));
        QCOMPARE(problem.has_value(), !held.isEmpty());
        if (problem) {
            QVERIFY2(problem->startsWith(QStringLiteral("--comment %1: row 2 of the banner, \"").arg(style)),
                     qPrintable(*problem));
            QVERIFY2(problem->contains(QStringLiteral("\", holds %1: ").arg(held)), qPrintable(*problem));
        }
    }

    // A backslash at the end of a row joins the next line to a C++ or Make line
    // comment; the mark again after every row of that banner ends each before the
    // line does, lined up past the widest row or at the width.
    void commentCarriedOn_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("commented");
        QTest::newRow("cpp, a backslash")
            << "cpp" << QStringList{"/\\", "", "\\"} << 0 << QStringList{"// /\\ //", "//    //", "// \\  //"};
        // A backslash followed only by blanks still carries the line on, and with 4 columns every
        // row is filled to 4 before the closing mark.
        QTest::newRow("cpp, blanks after it")
            << "cpp" << QStringList{"\\  ", "a"} << 4 << QStringList{"// \\    //", "// a    //"};
        // The trigraph for a backslash counts as one.
        QTest::newRow("cpp, a trigraph for it") << "cpp" << QStringList{"?\?/"} << 0 << QStringList{"// ?\?/ //"};
        QTest::newRow("cpp, two") << "cpp" << QStringList{"\\\\"} << 0 << QStringList{"// \\\\ //"};
        QTest::newRow("shell") << "shell" << QStringList{"x\\", "yy"} << 0 << QStringList{"# x\\ #", "# yy #"};
        // No row ends in a backslash, so no mark is repeated, the 9 columns give no filling, and
        // the empty row is the bare mark.
        QTest::newRow("cpp, none") << "cpp" << QStringList{"\\x", ""} << 9 << QStringList{"// \\x", "//"};
        QTest::newRow("python, where it does no harm") << "python" << QStringList{"x\\"} << 0 << QStringList{"# x\\"};
    }
    void commentCarriedOn()
    {
        QFETCH(QString, style);
        QFETCH(QStringList, rows);
        QFETCH(int, columns);
        QFETCH(QStringList, commented);
        QCOMPARE(kavelo::commented(rows, *commentStyleNamed(style), columns), commented);
        // Rows that commented() mends are not reported by commentProblem either.
        QVERIFY(!commentProblem(rows, *commentStyleNamed(style)));
    }
};

// Expands to the main() that runs every private slot of TestExport.
QTEST_MAIN(TestExport)
#include "test_export.moc"
