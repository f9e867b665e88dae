#include "banner/columns.h"
#include "tests/cli/runbanner.h"
#include "tests/support/htmlpre.h"
#include "tests/support/svgpixels.h"

#include <QTest>

#include <algorithm>

namespace {

// Liberation Mono at 10 px, fully hinted, draws without grey edges.
const QStringList mono{QStringLiteral("-f"), QStringLiteral("Liberation Mono"), QStringLiteral("--pixel-size"),
                       QStringLiteral("10")};
const QStringList ordinaryDots{QStringLiteral("-m"), QStringLiteral("ordinary"), QStringLiteral("--dot"),
                               QStringLiteral("#"),  QStringLiteral("--space"),  QStringLiteral(".")};

QStringList lines(const QByteArray &output)
{
    QStringList rows = QString::fromUtf8(output).split(u'\n');
    rows.removeLast(); // after the last row's end
    return rows;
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
        QTest::addColumn<QString>("title");
        const QString text = QStringLiteral("Hi!");
        for (const char *mode : {"compact", "ordinary", "half", "quadrant", "braille"}) {
            QTest::addRow("%s, trimmed", mode)
                << QStringList{QStringLiteral("-m"), QString::fromLatin1(mode), text} << QByteArray() << text;
            QTest::addRow("%s, untrimmed", mode)
                << QStringList{QStringLiteral("-m"), QString::fromLatin1(mode), QStringLiteral("--no-trim"), text}
                << QByteArray() << text;
        }
        QTest::newRow("ordinary, lines of input centred, gap 2")
            << (ordinaryDots + QStringList{QStringLiteral("-c"), QStringLiteral("--gap"), QStringLiteral("2")})
            << QByteArray("Hi\nT\n\nwide\n") << QStringLiteral("Hi"); // the first line stands for them all
        QTest::newRow("ordinary, broken to a width, right")
            << (ordinaryDots
                + QStringList{QStringLiteral("-r"), QStringLiteral("-w"), QStringLiteral("20"),
                              QStringLiteral("ab cd e")})
            << QByteArray() << QStringLiteral("ab cd e");
    }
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
        QVERIFY2(parsed, svg.out.constData());
        QStringList dots;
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
        const QStringList text{QStringLiteral("-m"), QStringLiteral("half"), QStringLiteral("Hi!")};
        const Finished plain = runBanner(mono + text + ordinaryDots);
        QCOMPARE(plain.exitCode, 0);

        const Finished svg = runBanner(mono + text + source + QStringList{QStringLiteral("-E"), QStringLiteral("svg")});
        QCOMPARE(svg.exitCode, 0);
        const std::optional<kavelo::test::ParsedSvg> parsed = kavelo::test::parseSvg(QString::fromUtf8(svg.out));
        QVERIFY2(parsed, svg.out.constData());
        QStringList dots;
        for (const QString &row : lines(plain.out))
            dots << row.leftJustified(parsed->viewBox.width(), u'.');
        QCOMPARE(parsed->bitmap(), dots);
        QStringList used;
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
        QCOMPARE(halves(pre->text), halves(QString::fromUtf8(runBanner(mono + text).out)));
        QVERIFY2(html.out.contains("<span style=\"color:#"), html.out.constData());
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
        QTest::newRow("ordinary, strings that HTML escapes")
            << QStringList{QStringLiteral("-m"),  QStringLiteral("ordinary"), QStringLiteral("--dot"),
                           QStringLiteral("<&>"), QStringLiteral("--space"),  QStringLiteral("\"'"),
                           QStringLiteral("H")}
            << QByteArray();
        QTest::newRow("lines of input, right, padded with ideographic spaces")
            << QStringList{QStringLiteral("-m"), QStringLiteral("ordinary"), QStringLiteral("-r")}
            << QByteArray("Hi\nT\n");
        QTest::newRow("broken to a width, centred, CR LF")
            << QStringList{QStringLiteral("-c"), QStringLiteral("-w"), QStringLiteral("14"), QStringLiteral("--crlf"),
                           QStringLiteral("ab cd ef")}
            << QByteArray();
        QTest::newRow("a line of input without ink") << QStringList() << QByteArray("a\n \nb\n");
    }
    void htmlTextIsThePlainBanner()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        const Finished plain = runBanner(mono + arguments, input);
        QCOMPARE(plain.exitCode, 0);
        for (const char *page : {"fragment", "page"}) {
            QStringList html = mono + arguments + QStringList{QStringLiteral("-E"), QStringLiteral("html")};
            if (page == QByteArrayView("page"))
                html << QStringLiteral("--standalone");
            const Finished written = runBanner(html, input);
            QCOMPARE(written.exitCode, 0);
            const std::optional<kavelo::test::ParsedPre> pre = kavelo::test::parsePre(QString::fromUtf8(written.out));
            QVERIFY2(pre, written.out.constData());
            QCOMPARE(pre->text, QString::fromUtf8(plain.out).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            QVERIFY2(pre->style.contains(QStringLiteral("monospace")), qPrintable(pre->style));
            QCOMPARE(written.out.startsWith("<!DOCTYPE html>"), page == QByteArrayView("page"));
            QCOMPARE(written.out.contains("\r\n"), arguments.contains(QStringLiteral("--crlf")));
        }
    }

    // The width counts the marks: the rows inside them are the banner made for the
    // rest of the width, filled to it where a closing mark follows.
    void commentWithinTheWidth_data()
    {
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
        QTest::newRow("shell, left") << "shell"
                                     << "# " << QString() << width;
        QTest::newRow("lisp, centred") << "lisp"
                                       << ";; " << QString() << width + QStringList{QStringLiteral("-c")};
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

        QStringList inner = layout;
        const qsizetype at = inner.indexOf(QStringLiteral("-w"));
        if (at >= 0)
            inner[at + 1] = QString::number(24 - kavelo::terminalColumns(start + end));
        const QStringList plain = lines(runBanner(banner + inner).out);
        QVERIFY(plain.size() >= 4);
        const int innerColumns = at >= 0 ? 24 - kavelo::terminalColumns(start + end) : kavelo::widestRow(plain);

        QStringList unwrapped;
        for (const QString &row : lines(commented.out)) {
            QVERIFY2(kavelo::terminalColumns(row) <= (at >= 0 ? 24 : innerColumns + 6), qPrintable(row));
            const QString bare = QString(start).trimmed();
            if (end.isEmpty() && row == bare) {
                unwrapped << QString();
                continue;
            }
            QVERIFY2(row.startsWith(start) && row.endsWith(end), qPrintable(row));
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
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("no room inside the marks")
            << QStringList{QStringLiteral("--comment"), QStringLiteral("html"), QStringLiteral("-w"),
                           QStringLiteral("9"), QStringLiteral("H")}
            << 1
            << QByteArray("kavelo-banner: a width of 9 columns leaves no room for a banner between the html comment "
                          "marks, which take 9.\n");
        QTest::newRow("the closing mark in the banner")
            << QStringList{QStringLiteral("--comment"), QStringLiteral("c"),     QStringLiteral("-m"),
                           QStringLiteral("ordinary"),  QStringLiteral("--dot"), QStringLiteral("*/"),
                           QStringLiteral("H")}
            << 1
            << QByteArray("kavelo-banner: a row of the banner holds \"*/\", which would end its c comment early.\n");
        QTest::newRow("an unknown format")
            << QStringList{QStringLiteral("-E"), QStringLiteral("png"), QStringLiteral("H")} << 2
            << usageError("--export: 'png' is not one of text, ansi, html, svg or irc.");
        QTest::newRow("a page of SVG") << QStringList{QStringLiteral("-E"), QStringLiteral("svg"),
                                                      QStringLiteral("--standalone"), QStringLiteral("H")}
                                       << 2 << usageError("--standalone: only -E html makes a page.");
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
        const Finished finished = runBanner(mono + arguments);
        QCOMPARE(finished.err, err);
        QCOMPARE(finished.exitCode, exitCode);
        QCOMPARE(finished.out, QByteArray());
    }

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

QTEST_GUILESS_MAIN(TestBannerExport)
#include "test_bannerexport.moc"
