/*
 * Tests how banner lines are laid out without a font. breakToWidth cuts text into pieces no wider
 * than a width under a measure the caller gives. terminalColumns and characterColumns count
 * columns. placeColumns, placedRows and LineStacker place drawn lines one above another, and
 * stackedLineArea finds a drawing's area. The breaking tests measure with units, one column per
 * UTF-16 unit, so breaks can be counted by hand, and several count what the measure is handed to
 * bound the work. The placing tests take each line's width from widestRow, then place its rows
 * either all at once or through a LineStacker as lines arrive.
 */
#include "layout/columns.h"
#include "layout/layout.h"
#include "tests/support/pictures.h"

#include <QFile>
#include <QSet>
#include <QTest>
#include <QTextBoundaryFinder>

#include <clocale>
#include <cmath>
#include <cwchar>

using namespace kavelo;

// Registered so these types can be QTest data columns.
Q_DECLARE_METATYPE(kavelo::Stacking)
Q_DECLARE_METATYPE(kavelo::AmbiguousWidth)

namespace {

// A piece's banner takes one column for each UTF-16 unit: a stand-in for the
// font's measure, which shows where the breaks fall.
qint64 units(const QString &piece)
{
    return piece.size();
}

// Fills the Stacking fields in order: justification, optional width, gap rows between lines, the
// blank used for padding, right padding, and how ambiguous-width characters count. The defaults
// give no width, one gap row, a single space, no right padding and narrow ambiguous characters.
Stacking stacking(Justification justification, std::optional<int> width = {}, int gap = 1,
                  const QString &blank = QStringLiteral(" "), bool padRight = false,
                  AmbiguousWidth ambiguous = AmbiguousWidth::Narrow)
{
    return {justification, width, gap, blank, padRight, ambiguous};
}

} // namespace

// The layout of banner lines, with no font: breaking, columns, stacking.
class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void breakToWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("pieces");

        // Width 6 holds all 6 units of ' a  b ', so even the outer spaces stay.
        QTest::newRow("fits: as it is, spaces and all")
            << QStringLiteral(" a  b ") << 6 << QStringList{QStringLiteral(" a  b ")};
        // Empty text still gives one piece, the empty string.
        QTest::newRow("empty") << QString() << 3 << QStringList{QString()};
        // aa bb is 5 units and fits; adding cc would make 8.
        QTest::newRow("between words, as few pieces as fit")
            << QStringLiteral("aa bb cc dd") << 5 << QStringList{QStringLiteral("aa bb"), QStringLiteral("cc dd")};
        QTest::newRow("one word a piece")
            << QStringLiteral("aa bb cc") << 3
            << QStringList{QStringLiteral("aa"), QStringLiteral("bb"), QStringLiteral("cc")};
        // The two spaces inside each piece stay; the four at the break go.
        QTest::newRow("the run of spaces at a break dropped, those inside a piece kept")
            << QStringLiteral("a  b    c  d") << 4 << QStringList{QStringLiteral("a  b"), QStringLiteral("c  d")};
        // The two kanji and the ideographic space make 5 units; the ideographic space is dropped
        // at the break as an ASCII one would be.
        QTest::newRow("ideographic space breaks too")
            << QStringLiteral("\u6F22\u5B57\u3000\u6F22\u5B57") << 3
            << QStringList{QStringLiteral("\u6F22\u5B57"), QStringLiteral("\u6F22\u5B57")};
        // ab, a no-break space and cd make 5 units and stay whole; the break comes at the ordinary
        // space.
        QTest::newRow("no-break space does not")
            << QStringLiteral("ab\u00A0cd ef") << 5 << QStringList{QStringLiteral("ab\u00A0cd"), QStringLiteral("ef")};
        QTest::newRow("leading spaces stay with the first word")
            << QStringLiteral("  ab cd") << 4 << QStringList{QStringLiteral("  ab"), QStringLiteral("cd")};
        // abcdefg is 7 units, so it is cut every 3; g and hi together would be 4, so they stay
        // apart.
        QTest::newRow("word too wide: between characters, then on with words")
            << QStringLiteral("abcdefg hi") << 3
            << QStringList{QStringLiteral("abc"), QStringLiteral("def"), QStringLiteral("g"), QStringLiteral("hi")};
        // ab with cdef would be 7 units, so ab stands alone, and the 6 units of cdefgh are cut
        // after 4.
        QTest::newRow("word too wide after words that fit")
            << QStringLiteral("ab cdefgh") << 4
            << QStringList{QStringLiteral("ab"), QStringLiteral("cdef"), QStringLiteral("gh")};
        // e and U+0301 make one cluster of 2 units; with a before it that is 3, so a goes alone.
        QTest::newRow("a combining mark stays with its letter")
            << QStringLiteral("ae\u0301e") << 2
            << QStringList{QStringLiteral("a"), QStringLiteral("e\u0301"), QStringLiteral("e")};
        // Each surrogate pair is 2 units and is never split, so a stands alone before them.
        QTest::newRow("a surrogate pair stays whole")
            << QStringLiteral("a\U00020B9F\U00020B9F") << 2
            << QStringList{QStringLiteral("a"), QStringLiteral("\U00020B9F"), QStringLiteral("\U00020B9F")};
        // The cluster is 4 units, over the width of 2, and gets a piece of its own rather than
        // being split.
        QTest::newRow("a cluster wider than the width: alone")
            << QStringLiteral("e\u0301\u0301\u0301x") << 2
            << QStringList{QStringLiteral("e\u0301\u0301\u0301"), QStringLiteral("x")};
        // Text of spaces only comes back whole.
        QTest::newRow("spaces alone: kept") << QStringLiteral("   ") << 5 << QStringList{QStringLiteral("   ")};
        // well-known is 10 units; the break falls after the hyphen, which stays with well.
        QTest::newRow("a hyphen is a break opportunity")
            << QStringLiteral("well-known fact") << 6
            << QStringList{QStringLiteral("well-"), QStringLiteral("known"), QStringLiteral("fact")};
        // Japanese breaks between most characters, but never puts closing
        // punctuation or a small kana at the start of a line.
        QTest::newRow("Japanese: between characters")
            << QStringLiteral("日本語の文") << 2
            << QStringList{QStringLiteral("日本"), QStringLiteral("語の"), QStringLiteral("文")};
        // The first three characters would fill 3 units, but the full stop must not begin the next
        // line, so the character before it moves down with it.
        QTest::newRow("Japanese: a full stop stays with the character before it")
            << QStringLiteral("本です。次") << 3 << QStringList{QStringLiteral("本で"), QStringLiteral("す。次")};
        // The bracketed character is 3 units and fits whole, so the closing bracket does not start
        // the next line.
        QTest::newRow("Japanese: a closing bracket too")
            << QStringLiteral("「本」だ") << 3 << QStringList{QStringLiteral("「本」"), QStringLiteral("だ")};
    }
    void breakToWidth()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QStringList, pieces);
        // The namespace is named because the slot has the same name.
        QCOMPARE(kavelo::breakToWidth(text, width, units), pieces);
    }

    // Taken one by one, the same pieces, each as soon as it is found: the last
    // piece measured is the one taken, unless not even a cluster fitted.
    void piecesTakenAsFound_data() { breakToWidth_data(); }
    void piecesTakenAsFound()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QStringList, pieces);
        QString lastMeasured;
        QStringList taken;
        kavelo::breakToWidth(
            text, width,
            [&](const QString &piece) {
                // Records the last piece the measure was asked about, to compare with the next
                // piece taken.
                lastMeasured = piece;
                return units(piece);
            },
            [](const QString &piece) { return std::max<qint64>(piece.size() - 1, 0); },
            [&](const QString &piece) {
                // A piece wider than the width, the lone oversized cluster, is not checked against
                // the last piece measured.
                if (units(piece) <= width)
                    QCOMPARE(lastMeasured, piece);
                taken << piece;
            });
        QCOMPARE(taken, pieces);
    }

    // Each line of a long text measures a few pieces no longer than about twice
    // the line, however many break opportunities the text has: the time is
    // linear in its length.
    void breakingMeasuresLittle_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 20;
        QTest::newRow("wide") << 5000;
    }
    void breakingMeasuresLittle()
    {
        QFETCH(int, width);
        QString text;
        // Words of 1 to 7 letters, cycling through a to z, each followed by one space, until the
        // text reaches 200000 units.
        for (int word = 0; text.size() < 200'000; ++word)
            text += QString(1 + word % 7, QChar(u'a' + word % 26)) + u' ';
        qint64 measured = 0;
        int measures = 0;
        const QStringList pieces = kavelo::breakToWidth(text, width, [&](const QString &piece) {
            measured += piece.size();
            ++measures;
            return units(piece);
        });
        QCOMPARE(pieces.join(u' '), text); // single spaces between words, the last kept at the end
        // perLine grows with the log of the width: 2 * 4 + 4 = 12 at width 20, and 2 * 12 + 4 = 28
        // at width 5000.
        const int perLine = 2 * int(std::log2(width)) + 4;
        QVERIFY2(measures <= pieces.size() * perLine, qPrintable(QString::number(measures)));
        // The total length handed to the measure stays within twice perLine times the text's
        // length.
        QVERIFY2(measured <= text.size() * qint64(perLine) * 2, qPrintable(QString::number(measured)));

        // With a cheaper measure that is never more, the same pieces, and the
        // full measure only for the few pieces the cheap one cannot tell apart.
        int fullMeasures = 0;
        const QStringList narrowed = kavelo::breakToWidth(
            text, width,
            [&](const QString &piece) {
                ++fullMeasures;
                return units(piece);
            },
            [](const QString &piece) { return std::max<qint64>(piece.size() - 2, 0); });
        QCOMPARE(narrowed, pieces);
        // At most four full measures for each piece.
        QVERIFY2(fullMeasures <= pieces.size() * 4, qPrintable(QString::number(fullMeasures)));
    }

    // A line with no break opportunity is cut between grapheme clusters, each
    // piece as many as fit, and measured a stretch at a time: the characters
    // measured stay a few times the line's, however long it is.
    void unbreakableLine_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("cheaperMeasure");
        QTest::newRow("letters") << QStringLiteral("a") << false;
        QTest::newRow("letters, with a cheaper measure") << QStringLiteral("a") << true;
        QTest::newRow("letters with a combining mark") << QStringLiteral("a\u0301") << false;
        QTest::newRow("bidi controls between letters")
            << QStringLiteral("a\u202Ab\u202Bc\u202Cd\u202De\u202Ef\u2066g\u2067h\u2068i\u2069") << true;
        QTest::newRow("a surrogate pair") << QStringLiteral("\U00020B9F") << false;
    }
    void unbreakableLine()
    {
        QFETCH(QString, unit);
        QFETCH(bool, cheaperMeasure);
        constexpr int width = 25;
        // The unit repeated to at most 60000 UTF-16 units; a unit of several units repeats fewer
        // times.
        const QString text = unit.repeated(60'000 / unit.size());
        qint64 measured = 0;
        const auto counted = [&](const QString &piece) {
            measured += piece.size();
            return units(piece);
        };
        // With cheaperMeasure set, the second measure is two under the full one and also goes
        // through counted, so its work is included in measured.
        const QStringList pieces = kavelo::breakToWidth(text, width, counted,
                                                        cheaperMeasure ? MeasureColumns([&](const QString &piece) {
                                                            return std::max<qint64>(counted(piece) - 2, 0);
                                                        })
                                                                       : MeasureColumns());
        QCOMPARE(pieces.join(QString()), text);
        // Everything handed to either measure stays within 30 times the text's length.
        QVERIFY2(measured <= 30 * text.size(), qPrintable(QString::number(measured)));

        // A grapheme boundary finder checks that every cut falls between clusters.
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
        qsizetype at = 0;
        for (const QString &piece : pieces) {
            QVERIFY2(piece.size() <= width, qPrintable(piece));
            at += piece.size();
            clusters.setPosition(at);
            QVERIFY(clusters.isAtBoundary());
            // As many as fit: the next cluster would not.
            if (at < text.size())
                QVERIFY(piece.size() + clusters.toNextBoundary() - at > width);
        }
    }

    void terminalColumns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("columns");

        // ASCII takes one column per character.
        QTest::newRow("ASCII") << QStringLiteral(" ;,'x") << 5;
        // The ideographic space and the kanji take two each and a takes one, making 5.
        QTest::newRow("ideographic space and kanji: two each") << QStringLiteral("\u3000\u6F22a") << 5;
        QTest::newRow("fullwidth letter") << QStringLiteral("\uFF21") << 2;
        // Without an ambiguous setting given, these ambiguous-width characters count one each.
        QTest::newRow("ambiguous width: one") << QStringLiteral("\u25CE\u2580\u2588") << 3;
        QTest::newRow("braille: one") << QStringLiteral("\u2800\u28FF") << 2;
        // The combining mark adds nothing to the e.
        QTest::newRow("combining mark: none") << QStringLiteral("e\u0301") << 1;
        QTest::newRow("zero width space and joiner: none") << QStringLiteral("a\u200B\u200Db") << 2;
        QTest::newRow("kanji beyond the BMP: two") << QStringLiteral("\U00020B9F") << 2;
        QTest::newRow("emoji: two") << QStringLiteral("\U0001F600") << 2;
        QTest::newRow("empty") << QString() << 0;
    }
    void terminalColumns()
    {
        QFETCH(QString, text);
        QFETCH(int, columns);
        QCOMPARE(kavelo::terminalColumns(text), columns);
    }

    // Every code point of the Unicode data's East Asian widths, counted as its
    // class says, in a text and alone: wide and fullwidth two columns, ambiguous
    // one or two as the terminal draws them, every other one; those that take no
    // column aside.
    void eastAsianWidths_data()
    {
        QTest::addColumn<AmbiguousWidth>("ambiguous");
        QTest::newRow("ambiguous narrow") << AmbiguousWidth::Narrow;
        QTest::newRow("ambiguous wide") << AmbiguousWidth::Wide;
    }
    void eastAsianWidths()
    {
        QFETCH(AmbiguousWidth, ambiguous);
        // wcwidth answers by the LC_CTYPE locale, so a UTF-8 locale is set before any code point
        // is asked about.
        QVERIFY(std::setlocale(LC_CTYPE, "C.UTF-8"));
        QFile data(QStringLiteral("/usr/share/unicode/EastAsianWidth.txt"));
        // The Unicode data file is read from the system; without it the test fails rather than
        // being skipped.
        QVERIFY2(data.open(QIODevice::ReadOnly),
                 "no /usr/share/unicode/EastAsianWidth.txt: tools/setup-debian.sh test installs unicode-data");
        QSet<QByteArray> classes;
        while (!data.atEnd()) {
            const QByteArray line = data.readLine();
            // Drops the comment after # and splits 'range;class' into two fields; lines with
            // anything else, blank ones included, are skipped.
            const QList<QByteArray> fields = line.left(line.indexOf('#')).trimmed().split(';');
            if (fields.size() != 2)
                continue;
            // A range 'first..last' splits on '.' into first, an empty part and last; a single
            // code point gives one part, so first and last are the same.
            const QList<QByteArray> span = fields[0].split('.');
            const char32_t first = span.first().toUInt(nullptr, 16);
            const char32_t last = span.last().toUInt(nullptr, 16);
            const QByteArray widthClass = fields[1].trimmed();
            classes << widthClass;
            // Wide and fullwidth take two columns; ambiguous takes two only in the wide setting.
            const bool wide =
                widthClass == "W" || widthClass == "F" || (widthClass == "A" && ambiguous == AmbiguousWidth::Wide);
            for (char32_t c = first; c <= last; ++c) {
                if (QChar::isSurrogate(c))
                    continue; // not characters: a lone one shows as a replacement
                // glibc's wcwidth tells the characters that take no column
                // whatever their class: 0, or -1 for a control or a separator;
                // for an unassigned one -1 tells nothing.
                const int glibc = wcwidth(wchar_t(c));
                const bool assigned = QChar::category(c) != QChar::Other_NotAssigned;
                // A zero from wcwidth, or a negative result for an assigned character, means no
                // column; an unassigned code point falls back to its class.
                const int expected = glibc == 0 || (glibc < 0 && assigned) ? 0 : wide ? 2 : 1;
                const int columns = kavelo::terminalColumns(QString::fromUcs4(&c, 1), ambiguous);
                const int alone = kavelo::characterColumns(c, ambiguous);
                // One failure per code point that differs, giving both counts and the expected
                // one.
                if (columns != expected || alone != expected)
                    QFAIL(qPrintable(QStringLiteral("U+%1 (%2): %3 columns as text, %4 alone, not %5")
                                         .arg(quint32(c), 4, 16, QLatin1Char('0'))
                                         .arg(QString::fromLatin1(widthClass))
                                         .arg(columns)
                                         .arg(alone)
                                         .arg(expected)));
            }
        }
        // Exactly these six classes must have been listed, so a class that this test does not
        // handle makes it fail.
        QCOMPARE(classes, (QSet<QByteArray>{"A", "F", "H", "N", "Na", "W"}));
    }

    void placedAtOnce_data()
    {
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::addColumn<Stacking>("stacking");
        QTest::addColumn<QStringList>("rows");

        // Two lines, each two rows high: one 3 wide and one 1 wide.
        const QList<QStringList> two{{"###", "#.#"}, {"#", "#"}};
        // Left alignment with a blank space: no padding at all, and one empty gap row between the
        // lines.
        QTest::newRow("left, gap 1: nothing padded")
            << two << stacking(Justification::Left) << QStringList{"###", "#.#", "", "#", "#"};
        // With no width, right alignment works within the widest line, 3, so the second line moves
        // 2 columns.
        QTest::newRow("right within the widest line")
            << two << stacking(Justification::Right) << QStringList{"###", "#.#", "", "  #", "  #"};
        // Centred in 8: (8 - 3) / 2 = 2 blanks before ###, and (8 - 1) / 2 = 3 before #; no gap
        // row.
        QTest::newRow("centred within a width, gap 0")
            << two << stacking(Justification::Centre, 8, 0) << QStringList{"  ###", "  #.#", "   #", "   #"};
        QTest::newRow("right within a width, gap 2")
            << two << stacking(Justification::Right, 5, 2) << QStringList{"  ###", "  #.#", "", "", "    #", "    #"};
        QTest::newRow("a blank that shows, left: each line as wide as it is")
            << two << stacking(Justification::Left, {}, 1, QStringLiteral("."), true)
            << QStringList{"###", "#.#", "", "#", "#"};
        QTest::newRow("a blank that shows, right: padded on the left only, ending together")
            << two << stacking(Justification::Right, {}, 1, QStringLiteral("."), true)
            << QStringList{"###", "#.#", "", "..#", "..#"};
        QTest::newRow("a blank that shows, centred: padded to the widest")
            << two << stacking(Justification::Centre, {}, 1, QStringLiteral("."), true)
            << QStringList{"###", "#.#", "", ".#.", ".#."};
        // Centred in 7, the first line starts at column 2 and the second at column 3, and right
        // padding reaches only column 5, where the widest line ends.
        QTest::newRow("centred, padded both sides")
            << two << stacking(Justification::Centre, 7, 1, QStringLiteral("."), true)
            << QStringList{"..###", "..#.#", "", "...#.", "...#."};
        // ◎ counts one column and U+3000 two. The first line has 3 columns to fill and gets one
        // blank of 2; the second has 5 and gets two, 4 columns.
        QTest::newRow("a wide blank: whole cells, never past the width")
            << QList<QStringList>{{"\u25CE\u25CE\u25CE"}, {"\u25CE"}}
            << stacking(Justification::Right, 6, 1, QStringLiteral("\u3000"), true)
            << QStringList{"\u3000\u25CE\u25CE\u25CE", "", "\u3000\u3000\u25CE"};
        // With ambiguous characters wide, ▀▀ is 4 columns and ▄ is 2; the 2 spare columns take one
        // blank of two spaces.
        QTest::newRow("ambiguous wide: half blocks count two, shifted by a blank of two spaces")
            << QList<QStringList>{{"\u2580\u2580"}, {"\u2584"}}
            << stacking(Justification::Right, {}, 1, QStringLiteral("  "), false, AmbiguousWidth::Wide)
            << QStringList{"\u2580\u2580", "", "  \u2584"};
        // ##### is wider than 3 and stays in place, while # is still set right within 3.
        QTest::newRow("a line wider than the width: not shifted")
            << QList<QStringList>{{"#####"}, {"#"}} << stacking(Justification::Right, 3)
            << QStringList{"#####", "", "  #"};
        // The empty second line still gives its two empty rows after the gap row.
        QTest::newRow("an empty line keeps its rows")
            << QList<QStringList>{{"##", "##"}, {"", ""}} << stacking(Justification::Left)
            << QStringList{"##", "##", "", "", ""};
        QTest::newRow("no lines") << QList<QStringList>() << stacking(Justification::Left) << QStringList();
    }
    void placedAtOnce()
    {
        QFETCH(QList<QStringList>, lines);
        QFETCH(Stacking, stacking);
        QFETCH(QStringList, rows);
        QList<int> columns;
        // Each line's width is its widest row, counted with the stacking's ambiguous setting.
        for (const QStringList &line : lines)
            columns << widestRow(line, stacking.ambiguous);
        // placeColumns sees only the widths and gives one placement per line.
        const QList<LinePlacement> places = placeColumns(columns, stacking);
        QStringList out;
        for (qsizetype i = 0; i < lines.size(); ++i)
            out << placedRows(lines[i], {i > 0 ? stacking.gap : 0, places[i]}, stacking);
        QCOMPARE(out, rows);
    }

    // Lines placed as they come where nothing to come can move them; else held
    // to the end and placed as placeColumns places them.
    void lineStacker_data()
    {
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::addColumn<Stacking>("stacking");
        QTest::addColumn<bool>("streams");
        QTest::addColumn<QStringList>("rows");

        const QList<QStringList> two{{"###", "#.#"}, {"#", "#"}};
        QTest::newRow("left: each line at once, gap rows before all but the first")
            << two << stacking(Justification::Left) << true << QStringList{"###", "#.#", "", "#", "#"};
        QTest::newRow("right within a width: at once") << two << stacking(Justification::Right, 5, 2) << true
                                                       << QStringList{"  ###", "  #.#", "", "", "    #", "    #"};
        // Placed as it comes and centred in 7, each line is padded on the right out to the width:
        // ..###.. and ...#... .
        QTest::newRow("a blank that shows, within a width: padded to it")
            << two << stacking(Justification::Centre, 7, 1, QStringLiteral("."), true) << true
            << QStringList{"..###..", "..#.#..", "", "...#...", "...#..."};
        // U+3000 fills only whole two-column cells: ◎◎◎ gets none on the left and one on the
        // right, ◎ one on each side, never past 6.
        QTest::newRow("a wide blank within a width: whole cells, never past it")
            << QList<QStringList>{{"\u25CE\u25CE\u25CE"}, {"\u25CE"}}
            << stacking(Justification::Centre, 6, 1, QStringLiteral("\u3000"), true) << true
            << QStringList{"\u25CE\u25CE\u25CE\u3000", "", "\u3000\u25CE\u3000"};
        QTest::newRow("a blank that shows, left within a width: at once, each line as wide as it is")
            << two << stacking(Justification::Left, 7, 1, QStringLiteral("."), true) << true
            << QStringList{"###", "#.#", "", "#", "#"};
        // ▀▀ counts 4 and ▄ counts 2, so within 6 they get one and two blanks of two spaces.
        QTest::newRow("ambiguous wide, within a width: half blocks count two")
            << QList<QStringList>{{"\u2580\u2580"}, {"\u2584"}}
            << stacking(Justification::Right, 6, 1, QStringLiteral("  "), false, AmbiguousWidth::Wide) << true
            << QStringList{"  \u2580\u2580", "", "    \u2584"};
        // Centring with no width depends on lines still to come, so the stacker holds them; # is
        // centred within 3 with one blank.
        QTest::newRow("centred without a width: held, within the widest")
            << two << stacking(Justification::Centre) << false << QStringList{"###", "#.#", "", " #", " #"};
        QTest::newRow("a blank that shows, left, no width: at once, each line as wide as it is")
            << two << stacking(Justification::Left, {}, 0, QStringLiteral("."), true) << true
            << QStringList{"###", "#.#", "#", "#"};
        // Right alignment with no width also waits for the widest line, so the lines are held; #
        // gets two dots.
        QTest::newRow("a blank that shows, right, no width: held, ending together")
            << two << stacking(Justification::Right, {}, 0, QStringLiteral("."), true) << false
            << QStringList{"###", "#.#", "..#", "..#"};
    }
    void lineStacker()
    {
        QFETCH(QList<QStringList>, lines);
        QFETCH(Stacking, stacking);
        QFETCH(bool, streams);
        QFETCH(QStringList, rows);
        // streams() tells up front whether add hands lines back as they come or holds them all for
        // finish.
        LineStacker stacker(stacking);
        QCOMPARE(stacker.streams(), streams);
        QList<QStringList> held;
        QStringList out;
        const auto write = [&](const QList<PlacedLine> &placed) {
            for (const PlacedLine &line : placed)
                out << placedRows(held.takeFirst(), line, stacking);
        };
        for (const QStringList &line : lines) {
            held << line;
            const QList<PlacedLine> now = stacker.add(widestRow(line, stacking.ambiguous));
            // A stacker that streams places each line at once; one that holds gives nothing until
            // finish.
            QCOMPARE(now.isEmpty(), !streams);
            write(now);
        }
        write(stacker.finish());
        // Every line was placed, and none twice.
        QVERIFY(held.isEmpty());
        QCOMPARE(out, rows);
    }

    // A stacked line keeps every row of its drawing, and its own columns.
    void stackedLineArea_data()
    {
        QTest::addColumn<QStringList>("picture");
        QTest::addColumn<bool>("trim");
        QTest::addColumn<TrimRect>("area");
        // Ink in columns 1 to 3 of the middle two rows; the top and bottom rows are empty.
        const QStringList x{
            ".....",
            ".#.#.",
            "..#..",
            ".....",
        };
        // Trimming keeps all four rows but only columns 1 to 3, so the area runs from 1 to 4, one
        // past the last inked column.
        QTest::newRow("trimmed: the ink's columns, all rows") << x << true << TrimRect{1, 0, 4, 4};
        QTest::newRow("untrimmed: everything") << x << false << TrimRect{0, 0, 5, 4};
        // With no ink, the area keeps its rows and has no columns.
        QTest::newRow("no ink: no columns") << QStringList(3, "...") << true << TrimRect{0, 0, 0, 3};
        QTest::newRow("no ink, 1 x 1") << QStringList{"."} << true << TrimRect{0, 0, 0, 1};
        QTest::newRow("ink, 1 x 1") << QStringList{"#"} << true << TrimRect{0, 0, 1, 1};
        // Rows of zero width give a zero-wide area with both rows kept.
        QTest::newRow("0 wide") << QStringList(2, "") << true << TrimRect{0, 0, 0, 2};
    }
    void stackedLineArea()
    {
        QFETCH(QStringList, picture);
        QFETCH(bool, trim);
        QFETCH(TrimRect, area);
        // The picture becomes a bitmap, and stackedLineArea reads its view.
        QCOMPARE(kavelo::stackedLineArea(test::bitmapFromPicture(picture).view(), trim), area);
    }
};

// These tests need no application object, so none is created.
QTEST_APPLESS_MAIN(TestLayout)
#include "test_layout.moc"
