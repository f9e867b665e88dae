/*
 * Runs the banner program end to end and checks what it writes as SVG, as HTML and inside comment
 * marks against its plain text banner. Most test slots pair with a _data slot that lists cases.
 * Each case runs the program through runBanner, once plainly and once exported, and reads the
 * result back: an SVG through parseSvg into a bitmap of '#' and '.', an HTML document through
 * parsePre into the <pre>'s text and style, and a comment by taking the marks off each row. Some
 * slots hand the documents to outside programs (headless Chromium, xmllint, rsvg-convert and
 * ImageMagick's convert) through runTool, and skip when that program is not on the path. The
 * helpers in the anonymous namespace split output into rows, measure rows in a browser and count a
 * picture's pixels by colour.
 */
#include "encode/commentstyles.h"
#include "encode/svgexport.h"
#include "layout/columns.h"
#include "tests/cli/runbanner.h"
#include "tests/support/htmlpre.h"
#include "tests/support/svgpixels.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// Liberation Mono at 10 px, fully hinted, draws without grey edges.
const QStringList mono{QStringLiteral("-f"), QStringLiteral("Liberation Mono"), QStringLiteral("--pixel-size"),
                       QStringLiteral("10")};
// Ordinary mode with '#' for each ink cell and '.' for each blank one. Appended after a case's own
// options, it turns any banner into rows of these two characters, the form the parsed SVG bitmap
// is compared with.
const QStringList ordinaryDots{QStringLiteral("-m"), QStringLiteral("ordinary"), QStringLiteral("--dot"),
                               QStringLiteral("#"),  QStringLiteral("--space"),  QStringLiteral(".")};

// Splits output into rows and expects it to end in a newline, so that split leaves one empty
// string after the last row. For "ab\ncd\n" the split gives ab, cd and an empty string, and the
// result is ab, cd. Empty output gives an empty list, and a final row with no newline after it
// would be dropped.
QStringList lines(const QByteArray &output)
{
    QStringList rows = QString::fromUtf8(output).split(u'\n');
    rows.removeLast(); // after the last row's end
    return rows;
}

// Runs a tool to its end; its exit code, -1 when it did not end normally.
int runTool(const QString &program, const QStringList &arguments, QByteArray *out = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    // Waits at most 120000 ms, two minutes. A timeout and a crash both give -1, and in those cases
    // out is left as it was.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    // Only standard output is kept; standard error is never read.
    if (out)
        *out = process.readAllStandardOutput();
    return process.exitCode();
}

// Put into a page before </body>: the right edge of each of the <pre>'s rows that
// holds anything, in CSS pixels, each box of a cell taken whole, written into a
// <p id="edges">.
const QByteArray rowEdgesScript = R"(<script>
const edges = [-Infinity];
function add(rect) { if (rect.width > 0) edges[edges.length - 1] = Math.max(edges[edges.length - 1], rect.right); }
function walk(node) {
  for (const child of node.childNodes) {
    if (child.nodeType === Node.TEXT_NODE) {
      let start = 0;
      for (let i = 0; i <= child.data.length; ++i) {
        if (i < child.data.length && child.data[i] !== '\n') continue;
        if (i > start) {
          const range = document.createRange();
          range.setStart(child, start);
          range.setEnd(child, i);
          add(range.getBoundingClientRect());
        }
        if (i < child.data.length) edges.push(-Infinity);
        start = i + 1;
      }
    } else if (getComputedStyle(child).display === 'inline-block') {
      add(child.getBoundingClientRect());
    } else {
      walk(child);
    }
  }
}
walk(document.querySelector('pre'));
document.body.insertAdjacentHTML('beforeend', '<p id="edges">' + edges.filter(isFinite).join(' ') + '</p>');
</script>
)";

// The pixels of a picture drawn from a file that differ from the background
// (without one, that are not transparent), by colour.
QHash<QRgb, int> inkOf(const QImage &picture, const QString &background)
{
    // Keys are whole ARGB values, so a pixel blended at an edge is counted under a colour of its
    // own, and the caller can spot it.
    QHash<QRgb, int> ink;
    // Converting first means pixel() gives plain, non-premultiplied ARGB, whatever format the file
    // was loaded in.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb under = QColor(background).rgb();
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            // With no background named, only fully transparent pixels are left out. With one, only
            // pixels exactly equal to that opaque colour are left out, so a partly covered
            // background pixel still counts as ink.
            if (background.isEmpty() ? qAlpha(pixel) != 0 : pixel != under)
                ++ink[pixel];
        }
    }
    return ink;
}

} // namespace

// kavelo-banner's documents and comments, read back: the SVG's shapes drawn anew,
// the HTML's <pre> through an XML parser, the comment marks taken off again.
class TestBannerExport : public QObject {
    Q_OBJECT
private slots:
    // Whatever the mode draws with, the SVG's pixels are the ordinary banner's
    // dots; stacked lines, which move by cells, in ordinary mode.
    void svgIsTheOrdinaryBitmap_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        // The title the SVG must carry.
        QTest::addColumn<QString>("title");
        const QString text = QStringLiteral("Hi!");
        // Each mode gets one case with trimmed rows and one with --no-trim, ten cases in all.
        for (const char *mode : {"compact", "ordinary", "half", "quadrant", "braille"}) {
            QTest::addRow("%s, trimmed", mode)
                << QStringList{QStringLiteral("-m"), QString::fromLatin1(mode), text} << QByteArray() << text;
            QTest::addRow("%s, untrimmed", mode)
                << QStringList{QStringLiteral("-m"), QString::fromLatin1(mode), QStringLiteral("--no-trim"), text}
                << QByteArray() << text;
        }
        // No text argument is given here, so the text comes from the input bytes, line by line;
        // the empty line gives a blank band between the banners.
        QTest::newRow("ordinary, lines of input centred, gap 2")
            << (ordinaryDots + QStringList{QStringLiteral("-c"), QStringLiteral("--gap"), QStringLiteral("2")})
            << QByteArray("Hi\nT\n\nwide\n") << QStringLiteral("Hi"); // the first line stands for them all
        // -w 20 breaks the words to a width of 20, and -r sets them to the right.
        QTest::newRow("ordinary, broken to a width, right")
            << (ordinaryDots
                + QStringList{QStringLiteral("-r"), QStringLiteral("-w"), QStringLiteral("20"),
                              QStringLiteral("ab cd e")})
            << QByteArray() << QStringLiteral("ab cd e");
    }
    // Runs each case twice, once as '#'/'.' text and once as SVG, and compares the SVG's pixels
    // with the text cell by cell. The SVG run must write nothing to standard error.
    void svgIsTheOrdinaryBitmap()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QString, title);
        // The ordinary banner's options come last, so they win over the case's mode.
        const Finished plain = runBanner(mono + arguments + ordinaryDots, input);
        QCOMPARE(plain.exitCode, 0);
        const Finished svg =
            runBanner(mono + arguments + QStringList{QStringLiteral("-E"), QStringLiteral("svg")}, input);
        QCOMPARE(svg.err, QByteArray());
        QCOMPARE(svg.exitCode, 0);

        const std::optional<kavelo::test::ParsedSvg> parsed = kavelo::test::parseSvg(QString::fromUtf8(svg.out));
        // If parsing fails, the whole SVG is printed as the failure message.
        QVERIFY2(parsed, svg.out.constData());
        QStringList dots;
        // Trimmed text rows stop at their last ink cell while the SVG keeps its full width, so
        // each row is padded with '.' to the viewBox width. For example, "#.#" under a width of 5
        // becomes "#.#..".
        for (const QString &row : lines(plain.out))
            dots << row.leftJustified(parsed->viewBox.width(), u'.');
        QCOMPARE(parsed->bitmap(), dots);
        QCOMPARE(parsed->title, title);
        QVERIFY(!parsed->fills().contains(QStringList{QStringLiteral("overlap")}));
    }

    // A colour source colours the documents as it colours terminal rows; the ink
    // stays the plain banner's, whatever colour it takes.
    void documentsTakeTheColourSource_data()
    {
        QTest::addColumn<QStringList>("source");
        // fills lists the exact SVG fill colours expected. An empty list stands for the gradient,
        // which is checked by counting colours instead.
        QTest::addColumn<QStringList>("fills");
        QTest::newRow("text colour") << QStringList{QStringLiteral("--text-color"), QStringLiteral("#ff0000")}
                                     << QStringList{QStringLiteral("#ff0000")};
        QTest::newRow("gradient, vertical")
            << QStringList{QStringLiteral("--gradient"), QStringLiteral("#ff0000,#0000ff"),
                           QStringLiteral("--gradient-direction"), QStringLiteral("vertical")}
            << QStringList();
    }
    void documentsTakeTheColourSource()
    {
        QFETCH(QStringList, source);
        QFETCH(QStringList, fills);
        // Half mode puts two pixels in each cell, which the full-block check further down relies
        // on.
        const QStringList text{QStringLiteral("-m"), QStringLiteral("half"), QStringLiteral("Hi!")};
        const Finished plain = runBanner(mono + text + ordinaryDots);
        QCOMPARE(plain.exitCode, 0);

        // The colour options sit between the text and -E, and they must leave the bitmap exactly
        // as it was.
        const Finished svg = runBanner(mono + text + source + QStringList{QStringLiteral("-E"), QStringLiteral("svg")});
        QCOMPARE(svg.exitCode, 0);
        const std::optional<kavelo::test::ParsedSvg> parsed = kavelo::test::parseSvg(QString::fromUtf8(svg.out));
        QVERIFY2(parsed, svg.out.constData());
        QStringList dots;
        for (const QString &row : lines(plain.out))
            dots << row.leftJustified(parsed->viewBox.width(), u'.');
        QCOMPARE(parsed->bitmap(), dots);
        QStringList used;
        // Collects each distinct fill string, rect.second, in the order of first use.
        for (const auto &rect : parsed->rects) {
            if (!used.contains(rect.second))
                used << rect.second;
        }
        if (fills.isEmpty()) // a gradient from top to bottom: a colour for each band of rows
            QVERIFY2(used.size() > 2 && !used.contains(QStringLiteral("#000000")), qPrintable(used.join(u' ')));
        else
            QCOMPARE(used, fills);

        const Finished html =
            runBanner(mono + text + source + QStringList{QStringLiteral("-E"), QStringLiteral("html")});
        QCOMPARE(html.exitCode, 0);
        const std::optional<kavelo::test::ParsedPre> pre = kavelo::test::parsePre(QString::fromUtf8(html.out));
        QVERIFY2(pre, html.out.constData());
        // Where a cell's two pixels differ in colour, its full block is an upper half on the lower's colour.
        const auto halves = [](QString rows) { return rows.replace(u'\u2588', u'\u2580'); };
        // The reference is the half-mode banner with no colour at all. Mapping every full block to
        // an upper half in both texts makes them equal wherever only that choice differs.
        QCOMPARE(halves(pre->text), halves(QString::fromUtf8(runBanner(mono + text).out)));
        // Any colour source must put inline colour spans into the HTML.
        QVERIFY2(html.out.contains("<span style=\"color:#"), html.out.constData());
        // For a single colour, that very hex value must appear after color:.
        if (!fills.isEmpty())
            QVERIFY2(html.out.contains("color:" + fills.first().toLatin1()), html.out.constData());
    }

    // The <pre>'s text, as an XML parser reads it, is the text banner.
    void htmlTextIsThePlainBanner_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        const QString text = QStringLiteral("Hi!");
        for (const char *mode : {"compact", "half", "braille"}) {
            QTest::addRow("%s", mode) << QStringList{QStringLiteral("-m"), QString::fromLatin1(mode), text}
                                      << QByteArray();
        }
        // Dot and space strings made of <, &, >, a quote and an apostrophe: the HTML must escape
        // them, and the XML parser turns them back.
        QTest::newRow("ordinary, strings that HTML escapes")
            << QStringList{QStringLiteral("-m"),  QStringLiteral("ordinary"), QStringLiteral("--dot"),
                           QStringLiteral("<&>"), QStringLiteral("--space"),  QStringLiteral("\"'"),
                           QStringLiteral("H")}
            << QByteArray();
        QTest::newRow("lines of input, right, padded with ideographic spaces")
            << QStringList{QStringLiteral("-m"), QStringLiteral("ordinary"), QStringLiteral("-r")}
            << QByteArray("Hi\nT\n");
        // --crlf ends the rows in CR LF, in the plain banner as well as in the HTML.
        QTest::newRow("broken to a width, centred, CR LF")
            << QStringList{QStringLiteral("-c"), QStringLiteral("-w"), QStringLiteral("14"), QStringLiteral("--crlf"),
                           QStringLiteral("ab cd ef")}
            << QByteArray();
        // No options beyond mono, and a middle line of input holding only a space.
        QTest::newRow("a line of input without ink") << QStringList() << QByteArray("a\n \nb\n");
    }
    void htmlTextIsThePlainBanner()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        const Finished plain = runBanner(mono + arguments, input);
        QCOMPARE(plain.exitCode, 0);
        // Each case is checked twice, as a fragment and as a whole page made with --standalone.
        for (const char *page : {"fragment", "page"}) {
            QStringList html = mono + arguments + QStringList{QStringLiteral("-E"), QStringLiteral("html")};
            // QByteArrayView compares the characters, not the pointers.
            if (page == QByteArrayView("page"))
                html << QStringLiteral("--standalone");
            const Finished written = runBanner(html, input);
            QCOMPARE(written.exitCode, 0);
            const std::optional<kavelo::test::ParsedPre> pre = kavelo::test::parsePre(QString::fromUtf8(written.out));
            QVERIFY2(pre, written.out.constData());
            // An XML parser reads CR LF as LF, so the plain banner is normalised the same way
            // before the two are compared.
            QCOMPARE(pre->text, QString::fromUtf8(plain.out).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            // The <pre>'s inline style must name a monospace family.
            QVERIFY2(pre->style.contains(QStringLiteral("monospace")), qPrintable(pre->style));
            // Only a page starts with the doctype, and CR LF appears in the raw document exactly
            // when --crlf was given.
            QCOMPARE(written.out.startsWith("<!DOCTYPE html>"), page == QByteArrayView("page"));
            QCOMPARE(written.out.contains("\r\n"), arguments.contains(QStringLiteral("--crlf")));
        }
    }

    // The width counts the marks: the rows inside them are the banner made for the
    // rest of the width, filled to it where a closing mark follows.
    void commentWithinTheWidth_data()
    {
        // start and end are the exact marks, spaces included, and end is empty for a line comment.
        // layout holds the width and alignment options.
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("layout");
        const QStringList width{QStringLiteral("-w"), QStringLiteral("24")};
        QTest::newRow("c, left") << "c"
                                 << "/* "
                                 << " */" << width;
        QTest::newRow("c, centred") << "c"
                                    << "/* "
                                    << " */" << width + QStringList{QStringLiteral("-c")};
        QTest::newRow("html, right") << "html"
                                     << "<!-- "
                                     << " -->" << width + QStringList{QStringLiteral("-r")};
        // A line comment has no closing mark, so its rows are not padded.
        QTest::newRow("shell, left") << "shell"
                                     << "# " << QString() << width;
        QTest::newRow("lisp, centred") << "lisp"
                                       << ";; " << QString() << width + QStringList{QStringLiteral("-c")};
        // Without -w the banner keeps its own width, and the closing marks line up after its
        // widest row.
        QTest::newRow("c, no width: closing marks line up at the widest row") << "c"
                                                                              << "/* "
                                                                              << " */" << QStringList();
    }
    void commentWithinTheWidth()
    {
        QFETCH(QString, style);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, layout);
        const QStringList banner = mono + QStringList{QStringLiteral("ab cd ef")};
        const Finished commented = runBanner(banner + layout + QStringList{QStringLiteral("--comment"), style});
        QCOMPARE(commented.err, QByteArray());
        QCOMPARE(commented.exitCode, 0);

        // A line comment's columns count its closing mark, which a row ending in a
        // backslash would need.
        const int marks = kavelo::commentColumns(*kavelo::commentStyleNamed(style));
        // The same layout, with -w lowered by the marks' columns, gives the expected inner banner.
        // If the marks took 6 columns, -w 24 would become -w 18.
        QStringList inner = layout;
        const qsizetype at = inner.indexOf(QStringLiteral("-w"));
        if (at >= 0)
            inner[at + 1] = QString::number(24 - marks);
        const QStringList plain = lines(runBanner(banner + inner).out);
        // At least four rows are required, so the comparison covers a banner of several rows.
        QVERIFY(plain.size() >= 4);
        // The inner width is that lowered width or, without -w, the widest plain row as widestRow
        // measures it.
        const int innerColumns = at >= 0 ? 24 - marks : kavelo::widestRow(plain);

        QStringList unwrapped;
        for (const QString &row : lines(commented.out)) {
            // Each whole row, marks included, must fit in 24 terminal columns, or without a width
            // in the inner width plus 6.
            QVERIFY2(kavelo::terminalColumns(row) <= (at >= 0 ? 24 : innerColumns + 6), qPrintable(row));
            const QString bare = QString(start).trimmed();
            // A line comment may write an empty banner row as the bare mark with its trailing
            // space dropped, for shell a lone '#'. That row unwraps to an empty string.
            if (end.isEmpty() && row == bare) {
                unwrapped << QString();
                continue;
            }
            QVERIFY2(row.startsWith(start) && row.endsWith(end), qPrintable(row));
            // The marks are taken off by their lengths in UTF-16 units, which match their
            // characters because the marks are ASCII.
            unwrapped << row.mid(start.size(), row.size() - start.size() - end.size());
        }
        QStringList expected;
        for (const QString &row : plain)
            expected << (end.isEmpty() ? row : row.leftJustified(innerColumns));
        QCOMPARE(unwrapped, expected);
    }

    // What cannot be written: a width with no room inside the marks, a banner that
    // would end its comment early; and the options that do not go together.
    void refused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Cases here expect 1 where the banner cannot be put in the comment and 2 for a usage
        // error. err is the exact standard error expected.
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("err");
        // html marks take 9 columns, so -w 9 leaves none for the banner.
        QTest::newRow("no room inside the marks")
            << QStringList{QStringLiteral("--comment"), QStringLiteral("html"), QStringLiteral("-w"),
                           QStringLiteral("9"), QStringLiteral("H")}
            << 1
            << QByteArray("kavelo-banner: a width of 9 columns leaves no room for a banner between the html comment "
                          "marks, which take 9.\n");
        // With -f term, the message shows row 1 as the text "(*" itself.
        QTest::newRow("a row that would open a comment inside the comment")
            << QStringList{QStringLiteral("--comment"), QStringLiteral("ocaml"), QStringLiteral("-f"),
                           QStringLiteral("term"), QStringLiteral("(*")}
            << 1
            << QByteArray("kavelo-banner: --comment ocaml: row 1 of the banner, \"(*\", holds \"(*\": it would open "
                          "a comment inside it, as OCaml's nest.\n");
        QTest::newRow("the closing mark in the banner")
            << QStringList{QStringLiteral("--comment"), QStringLiteral("c"),     QStringLiteral("-m"),
                           QStringLiteral("ordinary"),  QStringLiteral("--dot"), QStringLiteral("*/"),
                           QStringLiteral("--space"),   QStringLiteral("."),     QStringLiteral("-")}
            << 1
            << QByteArray("kavelo-banner: --comment c: row 1 of the banner, \"*/*/*/*/\", holds \"*/\": it "
                          "would end the comment early.\n");
        // U+2028 in a string is refused as a line break, just as a newline is.
        QTest::newRow("a line separator in the dot string")
            << QStringList{QStringLiteral("--comment"), QStringLiteral("cpp"),   QStringLiteral("-m"),
                           QStringLiteral("ordinary"),  QStringLiteral("--dot"), QStringLiteral("x\u2028"),
                           QStringLiteral("H")}
            << 2 << usageError("--dot: the string holds a line break (U+2028), which would split the rows.");
        QTest::newRow("a newline in the space string, with no comment")
            << QStringList{QStringLiteral("-m"), QStringLiteral("ordinary"), QStringLiteral("--space"),
                           QStringLiteral("\n"), QStringLiteral("H")}
            << 2 << usageError("--space: the string holds a line break (U+000A), which would split the rows.");
        QTest::newRow("an unknown format")
            << QStringList{QStringLiteral("-E"), QStringLiteral("png"), QStringLiteral("H")} << 2
            << usageError("--export: 'png' is not one of text, ansi, html, svg or irc.");
        QTest::newRow("a page of SVG") << QStringList{QStringLiteral("-E"), QStringLiteral("svg"),
                                                      QStringLiteral("--standalone"), QStringLiteral("H")}
                                       << 2 << usageError("--standalone: only -E html makes a page.");
        QTest::newRow("a background for text")
            << QStringList{QStringLiteral("--background"), QStringLiteral("white"), QStringLiteral("H")} << 2
            << usageError("--background: only -E html and -E svg have a background.");
        // #12345 has five hex digits, so it is neither #rrggbb nor a colour name.
        QTest::newRow("a background that is no colour")
            << QStringList{QStringLiteral("-E"), QStringLiteral("svg"), QStringLiteral("--background"),
                           QStringLiteral("#12345"), QStringLiteral("H")}
            << 2 << usageError("--background: '#12345' is not a colour; use a CSS colour name or #rrggbb.");
        QTest::newRow("comments around HTML")
            << QStringList{QStringLiteral("-E"), QStringLiteral("html"), QStringLiteral("--comment"),
                           QStringLiteral("c"), QStringLiteral("H")}
            << 2 << usageError("--comment: only text rows go in comments, not -E html.");
        QTest::newRow("comments in colour")
            << QStringList{QStringLiteral("--comment"), QStringLiteral("c"), QStringLiteral("--text-color"),
                           QStringLiteral("red"), QStringLiteral("H")}
            << 2
            << usageError("--comment: rows in comment marks are not coloured; leave out --text-color and --gradient.");
        QTest::newRow("an unknown comment style")
            << QStringList{QStringLiteral("--comment"), QStringLiteral("cobol"), QStringLiteral("H")} << 2
            << usageError("--comment: 'cobol' is not a comment style; use c, cpp, shell, python, html, sql, lua, "
                          "haskell, lisp, ini, tex, ocaml, vim, fortran, batch.");
    }
    void refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, err);
        // mono comes first, so an -f in a case, like the ocaml one, overrides it.
        const Finished finished = runBanner(mono + arguments);
        QCOMPARE(finished.err, err);
        QCOMPARE(finished.exitCode, exitCode);
        // A refused run writes nothing to standard output.
        QCOMPARE(finished.out, QByteArray());
    }

    // Whichever faces the browser takes the characters from, a page's rows end
    // together, to a pixel: measured in headless Chromium.
    void htmlRowsLineUpInABrowser_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        const QString text = QStringLiteral("Kavelo");
        QTest::newRow("ordinary, \u25CE and U+3000") << QStringList{"-m", "ordinary", text} << QByteArray();
        QTest::newRow("ordinary, ## and .")
            << QStringList{"-m", "ordinary", "--dot", "##", "--space", ".", text} << QByteArray();
        QTest::newRow("half") << QStringList{"-m", "half", text} << QByteArray();
        QTest::newRow("half, a long line")
            << QStringList{"-m", "half", "Kavelo banners line up in every browser"} << QByteArray();
        QTest::newRow("braille") << QStringList{"-m", "braille", text} << QByteArray();
        QTest::newRow("sextant") << QStringList{"-m", "sextant", text} << QByteArray();
        QTest::newRow("FIGlet font standard") << QStringList{"-f", "standard", text} << QByteArray();
        // Input lines set to the right in a gradient, so the rows carry colour spans.
        QTest::newRow("ordinary, lines of input right, in a gradient")
            << QStringList{"-m", "ordinary", "-r", "--gradient", "rainbow"} << QByteArray("Kav\nelo\n");
    }
    void htmlRowsLineUpInABrowser()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        // Without chromium on the path the case is skipped, not failed.
        if (chromium.isEmpty())
            QSKIP("chromium is not installed (tools/setup-debian.sh test installs it): no browser to lay the page out");
        // No mono here: the browser picks the faces itself, and that is what this check is about.
        const Finished html = runBanner(arguments + QStringList{"-E", "html", "--standalone"}, input);
        QCOMPARE(html.exitCode, 0);
        // The script is spliced in just before </body>, which the check expects a --standalone
        // page to have.
        QVERIFY(html.out.contains("</body>"));
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile page(folder.filePath(QStringLiteral("page.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        // A copy is made because html is const and replace changes a byte array in place.
        page.write(QByteArray(html.out).replace("</body>", rowEdgesScript + "</body>"));
        page.close();

        QByteArray dom;
        // --dump-dom prints the DOM after the page's scripts have run, so the <p id="edges"> the
        // script appended comes back in dom. The browser profile is kept in the temporary folder.
        QCOMPARE(
            runTool(chromium,
                    {"--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + folder.filePath("profile"),
                     "--dump-dom", QUrl::fromLocalFile(page.fileName()).toString()},
                    &dom),
            0);
        // The pattern accepts only digits, minus signs, points and spaces, the numbers the script
        // joined.
        const QRegularExpressionMatch found =
            QRegularExpression(QStringLiteral("<p id=\"edges\">([-0-9. ]*)</p>")).match(QString::fromUtf8(dom));
        QVERIFY2(found.hasMatch(), dom.constData());
        QList<double> edges;
        for (const QString &edge : found.captured(1).split(u' ', Qt::SkipEmptyParts))
            edges << edge.toDouble();
        const std::optional<kavelo::test::ParsedPre> pre = kavelo::test::parsePre(QString::fromUtf8(html.out));
        QVERIFY(pre);
        // There is one edge per row that holds anything. The script drops rows whose edge stayed
        // -Infinity, and SkipEmptyParts drops the empty rows of the text.
        QCOMPARE(edges.size(), pre->text.split(u'\n', Qt::SkipEmptyParts).size());
        const auto [left, right] = std::minmax_element(edges.begin(), edges.end());
        // All rows must end within one CSS pixel of each other. Edges of 480.2 and 480.9 pass;
        // 480.0 and 481.0 fail.
        QVERIFY2(*right - *left < 1.0, qPrintable(found.captured(1)));
    }

    // A page's background is its <pre>'s, with black for the ink that has no
    // colour of its own, as in an SVG; without one the page's own colours stay.
    void htmlBackground()
    {
        const Finished on = runBanner(mono + QStringList{"-E", "html", "--background", "#123456", "H"});
        QCOMPARE(on.exitCode, 0);
        const std::optional<kavelo::test::ParsedPre> pre = kavelo::test::parsePre(QString::fromUtf8(on.out));
        QVERIFY2(pre, on.out.constData());
        // endsWith leaves the font part of the style free. Only the two trailing declarations are
        // fixed, and in this order.
        QVERIFY2(pre->style.endsWith(QStringLiteral(";color:#000000;background-color:#123456")),
                 qPrintable(pre->style));
        const Finished without = runBanner(mono + QStringList{"-E", "html", "H"});
        // Without a background there is no color: anywhere in the output, which also rules out
        // background-color.
        QVERIFY2(!without.out.contains("color:"), without.out.constData());
    }

    // Cells go in boxes only where some cell the mode draws is not plain ASCII of
    // its width: the dot and space strings count only in the mode that draws them.
    void htmlBoxesByMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("boxed");
        QTest::newRow("compact, default strings: plain") << QStringLiteral("compact") << false;
        QTest::newRow("ordinary, default strings: boxed") << QStringLiteral("ordinary") << true;
        QTest::newRow("half: boxed") << QStringLiteral("half") << true;
    }
    void htmlBoxesByMode()
    {
        QFETCH(QString, mode);
        QFETCH(bool, boxed);
        const Finished run = runBanner(mono + QStringList{"-E", "html", "-m", mode, "H"});
        QCOMPARE(run.exitCode, 0);
        // A box shows in the markup as inline-block, and its presence must match boxed exactly.
        QCOMPARE(run.out.contains("inline-block"), boxed);
    }

    // No control character, from the text or the strings, goes into a document:
    // each is U+FFFD, said as bytes of input that are not UTF-8 are, and the run
    // ends in 3. XML parsers read the documents: Qt's, and xmllint.
    void controlCharactersReplaced_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("err");
        // The tails of the expected standard error. Each case puts its sources in front: --dot,
        // the text, or the text and --space.
        const QByteArray html = " control characters, which HTML cannot hold; each is written as U+FFFD.\n";
        const QByteArray svg = " control characters, which SVG cannot hold; each is written as U+FFFD.\n";
        QTest::newRow("HTML, terminal escapes in --dot")
            << QStringList{"-E", "html", "-m", "ordinary", "--dot", "\x1b[31m#\x01", "I"} << QByteArray()
            << "kavelo-banner: --dot:" + html;
        QTest::newRow("HTML page, a coloured line of input")
            << QStringList{"-E", "html", "--standalone"} << QByteArray("\x1b[31mred\x1b[0m\nok\n")
            << "kavelo-banner: the text:" + html;
        // The row name puts the only use of these bytes in the title, which a fragment does not
        // write. So nothing is replaced: standard error is empty and the exit code is 0.
        QTest::newRow("HTML without a page: the title is not written")
            << QStringList{"-E", "html"} << QByteArray("\x1b[31mred\x1b[0m\n") << QByteArray();
        // A tab is a control character too, so even a tab given as --space is replaced.
        QTest::newRow("HTML page, DEL in the text and a tab as --space")
            << QStringList{"-E", "html", "--standalone", "-m", "ordinary", "--space", "\t", "a\x7f"} << QByteArray()
            << "kavelo-banner: the text and --space:" + html;
        QTest::newRow("SVG, an escape in the title")
            << QStringList{"-E", "svg", "Hi\x1b[0m"} << QByteArray() << "kavelo-banner: the text:" + svg;
        QTest::newRow("SVG of a FIGlet font, a C1 control in the text")
            << QStringList{"-E", "svg", "-f", "standard", "Hi\u009B"} << QByteArray()
            << "kavelo-banner: the text:" + svg;
    }
    void controlCharactersReplaced()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, err);
        const Finished finished = runBanner(mono + arguments, input);
        QCOMPARE(finished.err, err);
        // An empty err means a clean run ending in 0; any replacement must end in 3.
        QCOMPARE(finished.exitCode, err.isEmpty() ? 0 : 3);
        const QString document = QString::fromUtf8(finished.out);
        // Every character but the newline must be outside Other_Control, which also rules out tab
        // and CR.
        for (QChar c : document)
            QVERIFY2(c == u'\n' || c.category() != QChar::Other_Control, finished.out.constData());
        // U+FFFD must appear exactly when something was reported.
        QCOMPARE(document.contains(QChar(QChar::ReplacementCharacter)), !err.isEmpty());
        // Reading to the end with QXmlStreamReader checks that the document is well-formed XML, a
        // fragment as well as a page.
        QXmlStreamReader xml(document);
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));

        const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        // This skip comes after the Qt checks, which have passed by this point.
        if (xmllint.isEmpty())
            QSKIP("xmllint is not installed (tools/setup-debian.sh test installs libxml2-utils)");
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("document.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(finished.out);
        file.close();
        // xmllint --noout prints nothing and exits 0 only for a well-formed document.
        QCOMPARE(runTool(xmllint, {"--noout", file.fileName()}), 0);
    }

    // rsvg and ImageMagick draw an SVG's pixels as the banner has them, nothing
    // stroked: as many ink pixels, each 8 by 8, in the colours of its rectangles;
    // on a background, everything else is the background.
    void svgRenderersAgree_data()
    {
        QTest::addColumn<QStringList>("colours");
        // background is the hex value the SVG must name, empty when none was asked for. The colour
        // names white and navy appear here as #ffffff and #000080.
        QTest::addColumn<QString>("background");
        QTest::newRow("black on nothing") << QStringList() << QString();
        QTest::newRow("rainbow on nothing") << QStringList{"--gradient", "rainbow"} << QString();
        QTest::newRow("black on white") << QStringList{"--background", "white"} << "#ffffff";
        QTest::newRow("white on navy") << QStringList{"--text-color", "white", "--background", "navy"} << "#000080";
    }
    void svgRenderersAgree()
    {
        QFETCH(QStringList, colours);
        QFETCH(QString, background);
        const Finished svg = runBanner(mono + colours + QStringList{"-E", "svg", "Hi!"});
        QCOMPARE(svg.exitCode, 0);
        const std::optional<kavelo::test::ParsedSvg> parsed = kavelo::test::parseSvg(QString::fromUtf8(svg.out));
        QVERIFY(parsed);
        QCOMPARE(parsed->background, background);
        // inkPixels counts the '#' cells of the redrawn bitmap, one for each SVG pixel.
        const int inkPixels = int(parsed->bitmap().join(QString()).count(u'#'));
        QVERIFY(inkPixels > 0);
        QSet<QRgb> fills;
        for (const auto &rect : parsed->rects)
            fills << QColor(rect.second).rgb();

        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("banner.svg")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(svg.out);
        file.close();
        const QString png = folder.filePath(QStringLiteral("banner.png"));
        // The renderers are checked in turn. If either is missing, QSKIP ends the whole function,
        // including the other renderer's checks.
        for (const char *renderer : {"rsvg-convert", "convert"}) {
            const QString program = QStandardPaths::findExecutable(QLatin1String(renderer));
            if (program.isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed (tools/setup-debian.sh test installs it)")
                                     .arg(QLatin1String(renderer))));
            // Removing the old PNG means a file left by the previous renderer cannot be read if
            // this one writes nothing.
            QFile::remove(png);
            // rsvg-convert takes the output file after -o; convert takes the input file and then
            // the output file.
            const QStringList arguments = program.endsWith(QLatin1String("rsvg-convert"))
                                              ? QStringList{"-o", png, file.fileName()}
                                              : QStringList{file.fileName(), png};
            QCOMPARE(runTool(program, arguments), 0);
            const QImage picture(png);
            // The picture must be exactly the size the parsed SVG gives.
            QCOMPARE(picture.size(), parsed->size);
            const QHash<QRgb, int> ink = inkOf(picture, background);
            int drawn = 0;
            for (auto colour = ink.begin(); colour != ink.end(); ++colour) {
                // Alpha is forced to full before the lookup, so a pixel matches a fill by its RGB
                // alone. Any pixel of a new RGB, such as a blend of two colours, fails here.
                QVERIFY2(fills.contains(colour.key() | 0xFF000000u),
                         qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(renderer)).arg(colour.key(), 8, 16)));
                drawn += colour.value();
            }
            // Together, the ink pixels must cover exactly svgPixelSize squared for each bitmap
            // pixel. With a size of 8, for example, 10 ink cells make 640 pixels.
            QCOMPARE(drawn, inkPixels * kavelo::svgPixelSize * kavelo::svgPixelSize);
        }
    }

    // --comment-list prints one style per line with its name first, and eight common names must be
    // among them.
    void commentList()
    {
        const Finished finished = runBanner({QStringLiteral("--comment-list")});
        QCOMPARE(finished.exitCode, 0);
        QStringList names;
        for (const QString &line : lines(finished.out))
            names << line.section(u' ', 0, 0);
        for (const char *name : {"c", "cpp", "shell", "python", "html", "sql", "lua", "lisp"})
            QVERIFY2(names.contains(QLatin1String(name)), name);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestBannerExport)
#include "test_bannerexport.moc"
