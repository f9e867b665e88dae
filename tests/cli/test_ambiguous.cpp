/*
 * Tests how the real kavelo-banner program counts characters of ambiguous East Asian width, by
 * running it and checking its exit code, standard output and standard error. Each test slot has a
 * _data slot whose rows QTest feeds in one at a time, read back with QFETCH or compared with
 * QTEST. Output is cut into banner lines by bannerLines and measured with terminalColumns under
 * the setting in force. Many checks compare two runs: a coloured run against a plain one, a run
 * with -l against a centred one, or a run on a simulated terminal (runOnTerminal with a
 * TerminalPlay) against a run with --ambiguous given outright.
 */
#include "compose/modes.h"
#include "layout/columns.h"
#include "tests/cli/onterminal.h"
#include "tests/cli/runbanner.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace kavelo;

// QTest::addColumn and QFETCH can only carry types registered as metatypes, so both of these types
// need a declaration to be used as row data.
Q_DECLARE_METATYPE(kavelo::AmbiguousWidth)
Q_DECLARE_METATYPE(TerminalPlay)

namespace {

// Gives the spelling that the --ambiguous option takes. Any value other than Wide maps to
// "narrow".
QString settingName(AmbiguousWidth ambiguous)
{
    return ambiguous == AmbiguousWidth::Wide ? QStringLiteral("wide") : QStringLiteral("narrow");
}

// The banner lines of an output: its rows, split at the empty rows between lines.
QList<QStringList> bannerLines(const QByteArray &out)
{
    // Starts with one empty list so the first non-empty row has a line to join. Each empty row
    // then opens a new list. For example, "a\nb\n\nc\n" gives rows a, b, "", c and so lines [a, b]
    // and [c].
    QList<QStringList> lines{{}};
    QStringList rows = QString::fromUtf8(out).split(u'\n');
    // split() leaves an empty piece after the final newline, which is dropped here. An empty
    // output leaves no rows at all, so the result is an empty list.
    if (rows.last().isEmpty())
        rows.removeLast();
    for (const QString &row : rows) {
        if (row.isEmpty())
            lines << QStringList();
        else
            lines.last() << row;
    }
    // A leading empty row, or several empty rows in a row, leave empty lists behind, and they are
    // dropped here. Callers can therefore treat every returned line as having at least one row,
    // and an empty result as no banner at all.
    lines.removeAll(QStringList());
    return lines;
}

// Rows drawn with a picture's characters written as given; the others as they are.
QByteArray painted(const QStringList &picture, const QHash<QChar, QString> &as)
{
    QString text;
    for (const QString &row : picture) {
        for (QChar c : row)
            text += as.value(c, QString(c));
        text += u'\n';
    }
    return text.toUtf8();
}

} // namespace

// Banners that line up where characters of ambiguous East Asian width are one
// column wide and where they are two, counted so by -w, -c and -r; and the
// terminal asked which when nothing is given.
class TestAmbiguous : public QObject {
    Q_OBJECT
private slots:
    // Every row of a banner line takes the same columns, counted as the setting
    // says; but for the quadrant, sextant and octant modes under wide, which mix
    // characters of one and two columns and are refused.
    void linesUp_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<AmbiguousWidth>("ambiguous");
        QTest::addColumn<int>("width");

        // A width of 0 means the case gives no -w, so linesUp checks no upper bound for it.
        struct Case {
            const char *name;
            QStringList arguments;
            int width;
        };
        const Case cases[] = {
            {"Liberation Sans", {QStringLiteral("-f"), QStringLiteral("Liberation Sans"), QStringLiteral("Hg")}, 0},
            {"IPAGothic, kana and kanji, untrimmed",
             {QStringLiteral("-f"), QStringLiteral("IPAGothic"), QStringLiteral("--no-trim"),
              QStringLiteral("\u304B\u306A\u6F22\u5B57")},
             0},
            {"DejaVu Serif, broken to 60 columns, centred",
             {QStringLiteral("-f"), QStringLiteral("DejaVu Serif"), QStringLiteral("-w"), QStringLiteral("60"),
              QStringLiteral("-c"), QStringLiteral("lined up banners in every mode")},
             60},
        };
        // Builds every mode in bannerModes times both settings times the three cases. Every row's
        // arguments begin with -m, the mode and --ambiguous, which linesUp relies on when it reads
        // the mode at index 1.
        for (const ModeSpec &mode : bannerModes) {
            for (const AmbiguousWidth ambiguous : {AmbiguousWidth::Narrow, AmbiguousWidth::Wide}) {
                for (const Case &c : cases) {
                    const QString name = QStringLiteral("%1, %2, %3").arg(mode.name, settingName(ambiguous), c.name);
                    QTest::newRow(qPrintable(name))
                        << QStringList{QStringLiteral("-m"), QString(mode.name), QStringLiteral("--ambiguous"),
                                       settingName(ambiguous)}
                               + c.arguments
                        << ambiguous << c.width;
                }
            }
        }
    }
    void linesUp()
    {
        QFETCH(QStringList, arguments);
        QFETCH(AmbiguousWidth, ambiguous);
        QFETCH(int, width);

        // runBanner reports exit code -1 when the program did not end normally within two minutes,
        // so a hang fails the exit-code checks below.
        const Finished run = runBanner(arguments);
        const QString mode = arguments[1];
        const QStringList mixed{QStringLiteral("quadrant"), QStringLiteral("sextant"), QStringLiteral("octant")};
        // Under wide these three modes must be refused with exit code 2 and a message that names
        // the mode, and they must print nothing.
        if (ambiguous == AmbiguousWidth::Wide && mixed.contains(mode)) {
            QCOMPARE(run.exitCode, 2);
            QVERIFY2(run.err.startsWith("kavelo-banner: --ambiguous wide: " + mode.toUtf8() + " mode "),
                     run.err.constData());
            QCOMPARE(run.out, QByteArray());
            return;
        }
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        const QList<QStringList> lines = bannerLines(run.out);
        QVERIFY(!lines.isEmpty());
        // With -w given, each case's text is long enough that it must break into more than one
        // line; a single line would mean the width limit was never exercised.
        if (width > 0)
            QVERIFY2(lines.size() > 1, run.out.constData());
        // The first row's columns are the reference for its line. Every row of that line must
        // match it, and a non-zero width must not be exceeded.
        for (const QStringList &rows : lines) {
            const int columns = terminalColumns(rows.first(), ambiguous);
            for (const QString &row : rows) {
                QVERIFY2(terminalColumns(row, ambiguous) == columns, qPrintable(rows.join(u'\n')));
                QVERIFY2(width == 0 || columns <= width, qPrintable(row));
            }
        }
    }

    // Under wide a half block takes two columns, a square cell: its drawing is
    // made for such cells, as --cell-aspect 1:1 makes it, and letters keep their
    // shape as under narrow; a cell given still rules.
    void halfUnderWide_data()
    {
        QTest::addColumn<QStringList>("letter");
        QTest::newRow("Liberation Sans O")
            << QStringList{QStringLiteral("-f"), QStringLiteral("Liberation Sans"), QStringLiteral("--pixel-size"),
                           QStringLiteral("40"), QStringLiteral("O")};
        QTest::newRow("IPAGothic \u65E5")
            << QStringList{QStringLiteral("-f"), QStringLiteral("IPAGothic"), QStringLiteral("\u65E5")};
    }
    void halfUnderWide()
    {
        QFETCH(QStringList, letter);
        // The --ambiguous wide run must be byte for byte the run that also gives --cell-aspect
        // 1:1, that is, drawn for square cells.
        const QStringList half = QStringList{QStringLiteral("-m"), QStringLiteral("half")} + letter;
        const QStringList wide{QStringLiteral("--ambiguous"), QStringLiteral("wide")};
        const Finished narrowRun =
            runBanner(half + QStringList{QStringLiteral("--ambiguous"), QStringLiteral("narrow")});
        const Finished wideRun = runBanner(half + wide);
        QCOMPARE(wideRun.exitCode, 0);
        QCOMPARE(wideRun.out,
                 runBanner(half + wide + QStringList{QStringLiteral("--cell-aspect"), QStringLiteral("1:1")}).out);

        // Width to height in 1:2 cells, columns counted as the terminal counts them.
        const auto shape = [](const QByteArray &out, AmbiguousWidth ambiguous) {
            const QStringList rows = bannerLines(out).value(0);
            return double(widestRow(rows, ambiguous)) / (2.0 * double(rows.size()));
        };
        const double narrowShape = shape(narrowRun.out, AmbiguousWidth::Narrow);
        const double wideShape = shape(wideRun.out, AmbiguousWidth::Wide);
        // The wide drawing must keep the narrow shape to within 10 per cent.
        QVERIFY2(std::abs(wideShape / narrowShape - 1) <= 0.1,
                 qPrintable(QStringLiteral("narrow %1, wide %2").arg(narrowShape).arg(wideShape)));

        // With --cell-aspect 1:2 given, the drawing is made for narrow cells, so it must have as
        // many rows as the narrow run.
        const Finished given =
            runBanner(half + wide + QStringList{QStringLiteral("--cell-aspect"), QStringLiteral("1:2")});
        QCOMPARE(bannerLines(given.out).value(0).size(), bannerLines(narrowRun.out).value(0).size());
    }

    // The whole of small banners: "H" in Liberation Mono at 10 pixels, which has
    // no grey edges.
    void padding_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("out");

        const QStringList h{QStringLiteral("-f"), QStringLiteral("Liberation Mono"), QStringLiteral("--pixel-size"),
                            QStringLiteral("10"), QStringLiteral("H")};
        const QStringList ordinary{QStringLiteral("-m"), QStringLiteral("ordinary")};
        const QStringList half{QStringLiteral("-m"), QStringLiteral("half")};
        const QStringList narrow{QStringLiteral("--ambiguous"), QStringLiteral("narrow")};
        const QStringList wide{QStringLiteral("--ambiguous"), QStringLiteral("wide")};
        // The letter H is 7 pixel rows of 6 pixels, with # as ink and . as blank. In half mode
        // each row holds two pixel rows, so the 7 rows become 4 and the last one has only upper
        // halves. For example, pixel rows 2 and 3, "##..##" over "######", give "██▄▄██".
        const QStringList ordinaryH{"##..##", "##..##", "##..##", "######", "##..##", "##..##", "##..##"};
        const QStringList halfH{"\u2588\u2588  \u2588\u2588", "\u2588\u2588\u2584\u2584\u2588\u2588",
                                "\u2588\u2588  \u2588\u2588", "\u2580\u2580  \u2580\u2580"};
        const QString bullseye = QStringLiteral("\u25CE");
        const QString ideographic = QStringLiteral("\u3000");
        const QString full = QStringLiteral("\u2588");

        // The expected output here has the ordinary mode draw ink as U+25CE and blanks as U+3000.
        // With no setting and no terminal, neither string is padded.
        QTest::newRow("ordinary, nothing given, not a terminal: the strings as given")
            << ordinary + h << painted(ordinaryH, {{u'#', bullseye}, {u'.', ideographic}});
        // Under narrow U+25CE counts one column and U+3000 two, so the dot gains one trailing
        // space to make two.
        QTest::newRow("ordinary, narrow: the dot padded to the ideographic space's two columns")
            << ordinary + narrow + h << painted(ordinaryH, {{u'#', bullseye + u' '}, {u'.', ideographic}});
        QTest::newRow("ordinary, wide: both strings two columns already")
            << ordinary + wide + h << painted(ordinaryH, {{u'#', bullseye}, {u'.', ideographic}});
        // A dot of two full blocks is two columns and the space " " only one, so here the space is
        // the string that is padded, to "  ".
        QTest::newRow("ordinary, narrow, a two-block dot: the space string padded")
            << ordinary + narrow
                   + QStringList{QStringLiteral("--dot"), full + full, QStringLiteral("--space"), QStringLiteral(" ")}
                   + h
            << painted(ordinaryH, {{u'#', full + full}, {u'.', QStringLiteral("  ")}});
        // Under wide the ASCII "#" is still one column against U+3000's two, so it becomes "# ".
        QTest::newRow("ordinary, wide, an ASCII dot: padded to the ideographic space")
            << ordinary + wide + QStringList{QStringLiteral("--dot"), QStringLiteral("#")} + h
            << painted(ordinaryH, {{u'#', QStringLiteral("# ")}, {u'.', ideographic}});
        QTest::newRow("half, narrow: as given") << half + narrow + h << painted(halfH, {});
        // Drawn for 1:2 cells, as given, not for the square ones of half blocks under wide.
        QTest::newRow("half, wide: a blank cell is two spaces")
            << half + wide + QStringList{QStringLiteral("--cell-aspect"), QStringLiteral("1:2")} + h
            << painted(halfH, {{u' ', QStringLiteral("  ")}});
    }
    // QTEST compares the output with the row's "out" column, so each expected byte, padding spaces
    // included, must match.
    void padding()
    {
        QFETCH(QStringList, arguments);
        const Finished run = runBanner(arguments);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QTEST(run.out, "out");
    }

    // Colour codes go between the cells as they are written under the setting:
    // without the codes, a coloured banner is the plain one, widened blanks and
    // padded strings included, and centring counts what shows.
    void colouredAsWritten_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Every wide row also breaks at 70 columns and centres the lines, so the stripped output
        // checks that centring counts only visible columns.
        const QStringList wide{QStringLiteral("--ambiguous"), QStringLiteral("wide"), QStringLiteral("-w"),
                               QStringLiteral("70"), QStringLiteral("-c")};
        QTest::newRow("half, wide") << QStringList{QStringLiteral("-m"), QStringLiteral("half")} + wide;
        QTest::newRow("ordinary, wide") << QStringList{QStringLiteral("-m"), QStringLiteral("ordinary")} + wide;
        QTest::newRow("ordinary, narrow") << QStringList{
            QStringLiteral("-m"), QStringLiteral("ordinary"), QStringLiteral("--ambiguous"), QStringLiteral("narrow"),
            QStringLiteral("-r"), QStringLiteral("-w"),       QStringLiteral("60")};
    }
    void colouredAsWritten()
    {
        QFETCH(QStringList, arguments);
        const QStringList text{QStringLiteral("-f"), QStringLiteral("Liberation Sans"), QStringLiteral("Hg")};
        const Finished plain = runBanner(arguments + text);
        QCOMPARE(plain.exitCode, 0);
        const Finished coloured = runBanner(arguments + text
                                            + QStringList{QStringLiteral("-E"), QStringLiteral("ansi"),
                                                          QStringLiteral("--text-color"), QStringLiteral("red")});
        QCOMPARE(coloured.exitCode, 0);
        // This check ensures colour codes were actually written, so the comparison below is not
        // between two plain outputs. The pattern removes ESC [ digits-and-semicolons m sequences.
        QVERIFY(coloured.out.contains("\x1b["));
        QCOMPARE(QString::fromUtf8(coloured.out).remove(QRegularExpression(QStringLiteral("\x1b\\[[0-9;]*m"))),
                 QString::fromUtf8(plain.out));
    }

    // -w, -c and -r count columns as the setting says: in half mode under wide
    // every cell takes two, and in ordinary mode under narrow the padded dot two.
    void justified_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<AmbiguousWidth>("ambiguous");
        QTest::addColumn<QChar>("justification");
        QTest::addColumn<int>("width");

        const QStringList halfWide{QStringLiteral("-m"), QStringLiteral("half"), QStringLiteral("--ambiguous"),
                                   QStringLiteral("wide")};
        const QString text = QStringLiteral("wide cells count two");
        QTest::newRow("half, wide, left within 30")
            << halfWide + QStringList{QStringLiteral("-w"), QStringLiteral("30"), text} << QByteArray()
            << AmbiguousWidth::Wide << QChar(u'l') << 30;
        QTest::newRow("half, wide, right within 40")
            << halfWide + QStringList{QStringLiteral("-r"), QStringLiteral("-w"), QStringLiteral("40"), text}
            << QByteArray() << AmbiguousWidth::Wide << QChar(u'r') << 40;
        QTest::newRow("half, wide, centred within 41")
            << halfWide + QStringList{QStringLiteral("-c"), QStringLiteral("-w"), QStringLiteral("41"), text}
            << QByteArray() << AmbiguousWidth::Wide << QChar(u'c') << 41;
        // With no -w, each line of standard input becomes its own banner line, and they are
        // justified within the widest row over all of them.
        QTest::newRow("half, wide, lines of standard input to the right of the widest")
            << halfWide + QStringList{QStringLiteral("-r")} << QByteArray("Hg\nW\n") << AmbiguousWidth::Wide
            << QChar(u'r') << 0;
        // Rows with ink in every cell: none of the same columns however counted.
        QTest::newRow("half, wide, full blocks to the right of the widest")
            << halfWide + QStringList{QStringLiteral("-f"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("-r")}
            << QStringLiteral("\u2588\n\u2588\u2588\n").toUtf8() << AmbiguousWidth::Wide << QChar(u'r') << 0;
        QTest::newRow("half, wide, lines of standard input centred within the widest")
            << halfWide + QStringList{QStringLiteral("-c")} << QByteArray("Hg\nW\n") << AmbiguousWidth::Wide
            << QChar(u'c') << 0;
        QTest::newRow("ordinary, narrow, right within 50")
            << QStringList{QStringLiteral("-m"),          QStringLiteral("ordinary"),
                           QStringLiteral("--ambiguous"), QStringLiteral("narrow"),
                           QStringLiteral("-r"),          QStringLiteral("-w"),
                           QStringLiteral("50"),          text}
            << QByteArray() << AmbiguousWidth::Narrow << QChar(u'r') << 50;
    }
    void justified()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(AmbiguousWidth, ambiguous);
        QFETCH(QChar, justification);
        QFETCH(int, width);

        const Finished run = runBanner(arguments, input);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        const QList<QStringList> lines = bannerLines(run.out);
        // The check needs more than one line, or justification between lines would test nothing.
        QVERIFY2(lines.size() > 1, run.out.constData());
        int widest = 0;
        for (const QStringList &rows : lines) {
            for (const QString &row : rows) {
                QVERIFY2(width == 0 || terminalColumns(row, ambiguous) <= width, qPrintable(row));
                widest = std::max(widest, terminalColumns(row, ambiguous));
            }
        }
        // Lines are justified within the -w width when one is given, and otherwise within the
        // widest row found above.
        const int within = width > 0 ? width : widest;
        // Right justification is checked as every row, of every line, taking exactly the columns
        // it is justified within.
        if (justification == u'r') {
            for (const QStringList &rows : lines) {
                for (const QString &row : rows)
                    QVERIFY2(terminalColumns(row, ambiguous) == within, qPrintable(row));
            }
        } else if (justification == u'c') {
            // The same lines to the left show how far each was moved: by whole
            // blank cells, as near the middle as they allow.
            const Finished left = runBanner(arguments + QStringList{QStringLiteral("-l")}, input);
            const QList<QStringList> unmoved = bannerLines(left.out);
            QCOMPARE(unmoved.size(), lines.size());
            // Under wide a blank half-block cell is two columns, so a shift can only be a multiple
            // of two.
            const int cell = ambiguous == AmbiguousWidth::Wide ? 2 : 1;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const int placed = terminalColumns(lines[i].first(), ambiguous);
                const int own = terminalColumns(unmoved[i].first(), ambiguous);
                // The left shift must be whole cells and within two cells of the space left on the
                // right, which is within minus placed. For example, within 41, own 20 and placed
                // 30 gives moved 10 and 11 columns left; the difference of 1 is under 4, and 10 is
                // even, so the line passes.
                const int moved = placed - own;
                QVERIFY2(moved % cell == 0 && std::abs(moved - (within - placed)) < 2 * cell,
                         qPrintable(QStringLiteral("%1 moved %2 of %3").arg(lines[i].first()).arg(moved).arg(within)));
            }
        }
    }

    void refused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("err");

        // A value that is not a width is a usage error, followed by the --help hint. The wide-mode
        // refusal below has no hint.
        QTest::newRow("not a width") << QStringList{QStringLiteral("--ambiguous"), QStringLiteral("double"),
                                                    QStringLiteral("x")}
                                     << usageError("--ambiguous: 'double' is not a width; use narrow, wide or auto.");
        QTest::newRow("quadrant, wide: the modes that line up named")
            << QStringList{QStringLiteral("-m"), QStringLiteral("quadrant"), QStringLiteral("--ambiguous=wide"),
                           QStringLiteral("x")}
            << QByteArray("kavelo-banner: --ambiguous wide: quadrant mode mixes characters one and two columns wide "
                          "there; the modes that line up are compact, ordinary, half and braille.\n");
    }
    // Both refusals must exit with code 2 and write nothing to standard output.
    void refused()
    {
        QFETCH(QStringList, arguments);
        const Finished run = runBanner(arguments);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        QTEST(run.err, "err");
    }

    // --help names the option and the modes that suit a terminal where ambiguous
    // characters are wide, and only those.
    void help()
    {
        const Finished run = runBanner({QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        // simplified() folds the help's line breaks and indents into single spaces, so the phrases
        // match however the help text wraps.
        const QString help = QString::fromUtf8(run.out).simplified();
        QVERIFY2(help.contains(QStringLiteral("--ambiguous <WIDTH>")), run.out.constData());
        QVERIFY2(help.contains(QStringLiteral("Under wide only compact, ordinary, half and braille line up")),
                 run.out.constData());
    }

    // Nothing given and the output a terminal: the terminal is asked, and what it
    // answers decides, as if given; one that does not answer counts as narrow.
    // Either way the test character is erased and the terminal's modes restored.
    // Where the answer would change nothing, the terminal is not asked.
    void askedOfTheTerminal_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // An empty optional stands for a terminal that never answers.
        QTest::addColumn<std::optional<AmbiguousWidth>>("answering");
        QTest::addColumn<QString>("takenAs");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("asked");

        const QStringList h{QStringLiteral("-f"), QStringLiteral("Liberation Mono"), QStringLiteral("--pixel-size"),
                            QStringLiteral("10"), QStringLiteral("H")};
        const QStringList ordinary = QStringList{QStringLiteral("-m"), QStringLiteral("ordinary")} + h;
        const QStringList half = QStringList{QStringLiteral("-m"), QStringLiteral("half")} + h;
        const std::optional<AmbiguousWidth> narrow(AmbiguousWidth::Narrow);
        const std::optional<AmbiguousWidth> wide(AmbiguousWidth::Wide);
        // The terminal's answer decides how the banner is drawn, so takenAs equals what the
        // terminal answers.
        QTest::newRow("narrow terminal, ordinary") << ordinary << narrow << QStringLiteral("narrow") << 0 << true;
        QTest::newRow("narrow terminal, half") << half << narrow << QStringLiteral("narrow") << 0 << true;
        QTest::newRow("wide terminal, ordinary") << ordinary << wide << QStringLiteral("wide") << 0 << true;
        QTest::newRow("wide terminal, half") << half << wide << QStringLiteral("wide") << 0 << true;
        QTest::newRow("silent terminal, ordinary: narrow")
            << ordinary << std::optional<AmbiguousWidth>() << QStringLiteral("narrow") << 0 << true;
        // When the terminal answers wide, the quadrant mode is refused with exit code 2, just as
        // --ambiguous wide is refused.
        QTest::newRow("wide terminal, quadrant: refused")
            << QStringList{QStringLiteral("-m"), QStringLiteral("quadrant"), QStringLiteral("H")} << wide
            << QStringLiteral("wide") << 2 << true;
        // These rows carry no -m and are named compact. Like braille, the row names say the answer
        // would change nothing, so the terminal must not be asked.
        QTest::newRow("wide terminal, compact: not asked") << h << wide << QStringLiteral("wide") << 0 << false;
        QTest::newRow("wide terminal, braille: not asked")
            << QStringList{QStringLiteral("-m"), QStringLiteral("braille")} + h << wide << QStringLiteral("wide") << 0
            << false;
        // An ASCII "#" is padded beside U+3000's two columns under either setting, so the output
        // is the narrow one and asking would gain nothing.
        QTest::newRow("wide terminal, ordinary, an ASCII dot beside U+3000: not asked, padded")
            << QStringList{QStringLiteral("-m"), QStringLiteral("ordinary"), QStringLiteral("--dot"),
                           QStringLiteral("#")}
                   + h
            << wide << QStringLiteral("narrow") << 0 << false;
    }
    void askedOfTheTerminal()
    {
        QFETCH(QStringList, arguments);
        QFETCH(std::optional<AmbiguousWidth>, answering);
        QFETCH(QString, takenAs);
        QFETCH(int, exitCode);
        QFETCH(bool, asked);

        TerminalPlay play;
        play.answering = answering;
        // The terminal run is checked against a plain run given the expected setting outright.
        // Both must end with the same exit code.
        const OnTerminal run = runOnTerminal(arguments, play);
        const Finished given = runBanner(arguments + QStringList{QStringLiteral("--ambiguous"), takenAs});
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(given.exitCode, exitCode);
        QVERIFY(run.modesRestored());
        // The terminal ends rows in CR LF.
        const QByteArray banner = QByteArray(given.out).replace("\n", "\r\n");
        QVERIFY2(run.shown.endsWith(banner), run.shown.constData());
        const QByteArray before = run.shown.left(run.shown.size() - banner.size());
        // ESC [ 6 n is the standard request for the cursor position. It must appear before the
        // banner exactly when the row says the terminal is asked.
        QVERIFY2(before.contains("\x1b[6n") == asked, before.constData());
        // The probe is replayed on a line that draws ambiguous characters as the terminal
        // answered, or as narrow when it is silent. After the replay, nothing visible may remain
        // and the cursor must be back at column 0.
        TerminalLine screen(answering.value_or(AmbiguousWidth::Narrow), QString());
        QVERIFY2(screen.play(before), before.constData());
        QVERIFY2(screen.cells.trimmed().isEmpty() && screen.cursor == 0, before.constData());
        if (exitCode == 2)
            QVERIFY2(run.err.startsWith("kavelo-banner: this terminal draws ambiguous characters two columns wide"),
                     run.err.constData());
        else
            QCOMPARE(run.err, QByteArray());
    }

    // Asking harms nothing: keys typed ahead stay for the shell, as does the
    // text on the line; a late answer is waited for, not left to the shell; a
    // terminal that cannot answer, or is not the one keys come from, is not
    // asked, nor is one KAVELO_AMBIGUOUS answers for. Not asked, nothing at all
    // comes before the banner.
    void leavesTheTerminalAsFound_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<TerminalPlay>("play");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<AmbiguousWidth>("takenAs");
        QTest::addColumn<QByteArray>("err");

        const QStringList half{QStringLiteral("-m"),
                               QStringLiteral("half"),
                               QStringLiteral("-f"),
                               QStringLiteral("Liberation Mono"),
                               QStringLiteral("--pixel-size"),
                               QStringLiteral("10"),
                               QStringLiteral("H")};
        // Starts from a terminal that answers wide and applies one change to it. Rows that need a
        // narrow terminal build their TerminalPlay directly.
        const auto wideTerminal = [](auto change) {
            TerminalPlay play;
            play.answering = AmbiguousWidth::Wide;
            change(play);
            return play;
        };
        // Every row draws H in half mode. Extra arguments go after it, and the expected standard
        // error defaults to empty.
        const auto row = [&](const char *name, const TerminalPlay &play, bool asked, AmbiguousWidth takenAs,
                             const QStringList &more = {}, const QByteArray &err = {}) {
            QTest::newRow(name) << half + more << play << asked << takenAs << err;
        };
        // With keys typed ahead, the program does not ask, so the output is the narrow one even on
        // a wide terminal.
        row("a line typed ahead: not asked, the line left for the shell",
            wideTerminal([](TerminalPlay &p) { p.typedAhead = "ls -l\n"; }), false, AmbiguousWidth::Narrow);
        row("keys typed ahead without Enter: not asked, left for the shell",
            wideTerminal([](TerminalPlay &p) { p.typedAhead = "ls"; }), false, AmbiguousWidth::Narrow);
        row("text on the line: asked, the text stays",
            wideTerminal([](TerminalPlay &p) { p.lineBefore = QStringLiteral("Title: "); }), true,
            AmbiguousWidth::Wide);
        row(
            "text on a narrow terminal's line: asked, the text stays",
            [] {
                TerminalPlay play;
                play.lineBefore = QStringLiteral("Title: ");
                return play;
            }(),
            true, AmbiguousWidth::Narrow);
        // With 78 characters already on the line, the row name says no mark is drawn, and the
        // answer is taken as narrow although the terminal is wide.
        row("the cursor in the last column but one: no mark drawn, taken as narrow",
            wideTerminal([](TerminalPlay &p) { p.lineBefore = QString(78, u'x'); }), true, AmbiguousWidth::Narrow);
        // An answer 400 ms late must still be read by the program, so leftToRead holds only the
        // keys typed ahead.
        row("answers 400 ms late: waited for, none left for the shell",
            wideTerminal([](TerminalPlay &p) { p.answerAfterMs = 400; }), true, AmbiguousWidth::Wide);
        row("TERM=dumb: not asked", wideTerminal([](TerminalPlay &p) { p.term = QByteArray("dumb"); }), false,
            AmbiguousWidth::Narrow);
        row("TERM unset: not asked", wideTerminal([](TerminalPlay &p) { p.term.reset(); }), false,
            AmbiguousWidth::Narrow);
        row("standard input not the terminal: not asked",
            wideTerminal([](TerminalPlay &p) { p.inputFromTerminal = false; }), false, AmbiguousWidth::Narrow);
        row(
            "KAVELO_AMBIGUOUS=wide on a narrow terminal: not asked, wide",
            [] {
                TerminalPlay play;
                play.environment << "KAVELO_AMBIGUOUS=wide";
                return play;
            }(),
            false, AmbiguousWidth::Wide);
        row("KAVELO_AMBIGUOUS=narrow on a wide terminal: not asked, narrow",
            wideTerminal([](TerminalPlay &p) { p.environment << "KAVELO_AMBIGUOUS=narrow"; }), false,
            AmbiguousWidth::Narrow);
        row("KAVELO_AMBIGUOUS=wide, --ambiguous narrow: the option wins",
            wideTerminal([](TerminalPlay &p) { p.environment << "KAVELO_AMBIGUOUS=wide"; }), false,
            AmbiguousWidth::Narrow, {QStringLiteral("--ambiguous"), QStringLiteral("narrow")});
        // An unusable KAVELO_AMBIGUOUS value is reported on standard error and ignored. The
        // terminal is then asked, and its wide answer is used.
        row("KAVELO_AMBIGUOUS=double: said, and the terminal asked",
            wideTerminal([](TerminalPlay &p) { p.environment << "KAVELO_AMBIGUOUS=double"; }), true,
            AmbiguousWidth::Wide, {},
            "kavelo-banner: KAVELO_AMBIGUOUS: 'double' is not a width; use narrow, wide or auto. Taken as unset.\n");
    }
    void leavesTheTerminalAsFound()
    {
        QFETCH(QStringList, arguments);
        QFETCH(TerminalPlay, play);
        QFETCH(bool, asked);
        QFETCH(AmbiguousWidth, takenAs);

        const OnTerminal run = runOnTerminal(arguments, play);
        const Finished given = runBanner(arguments + QStringList{QStringLiteral("--ambiguous"), settingName(takenAs)});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(given.exitCode, 0);
        QTEST(run.err, "err");
        QVERIFY(run.modesRestored());
        // Keys typed ahead must still be unread when the program ends, so that the shell receives
        // them.
        QCOMPARE(run.leftToRead, play.typedAhead);
        // The banner, with line ends as the terminal shows them, must be the tail of the screen
        // output. The bytes before it are the probe.
        const QByteArray banner = QByteArray(given.out).replace("\n", "\r\n");
        QVERIFY2(run.shown.endsWith(banner), run.shown.constData());
        const QByteArray before = run.shown.left(run.shown.size() - banner.size());
        if (!asked)
            QCOMPARE(before, QByteArray());
        QVERIFY2(before.contains("\x1b[6n") == asked, before.constData());
        // Replaying the probe over the text already on the line must leave that text unchanged and
        // the cursor just after it. For example, "Title: " leaves the cursor at 7.
        TerminalLine screen(play.answering.value_or(AmbiguousWidth::Narrow), play.lineBefore);
        QVERIFY2(screen.play(before), before.constData());
        QCOMPARE(screen.cells.trimmed(), play.lineBefore.trimmed());
        QCOMPARE(screen.cursor, play.lineBefore.size());
    }
};

QTEST_MAIN(TestAmbiguous)
#include "test_ambiguous.moc"
