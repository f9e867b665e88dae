/*
 * Checks four layout helpers with data-driven QTest cases: breakToFit splits text into pieces that
 * pass a fit test, terminalColumns counts the terminal cells a string takes, stackLines turns a
 * list of banner lines into rows under a Stacking, and closestFamilies picks face names like a
 * requested one. QTest runs each _data slot before its slot to build named columns of rows. The
 * slot then fetches those columns by name and compares the helper's result with the expected
 * value. The tests need no application object.
 */
#include "fontchoice.h"
#include "linebreak.h"
#include "stacking.h"
#include "terminalcolumns.h"

#include <QTest>

using namespace kavelo;

// Registers Stacking with the meta-type system, which addColumn and QFETCH need before a Stacking
// can be a column type.
Q_DECLARE_METATYPE(kavelo::Stacking)

namespace {

// A piece fits when it has at most this many UTF-16 units: a stand-in for drawing
// it, which shows where the breaks fall.
std::function<bool(const QString &)> atMost(int units)
{
    // The lambda keeps units by value, so it stays valid after atMost returns. size() counts
    // UTF-16 units, so a surrogate pair counts as two and each combining mark as one more.
    return [units](const QString &piece) { return piece.size() <= units; };
}

// Fills a Stacking from its arguments in order: justification, width, gap, blank, padRight. The
// defaults are no width, one empty row between lines, a space blank and no padding on the right.
Stacking stacking(Justification justification, std::optional<int> width = {}, int gap = 1,
                  const QString &blank = QStringLiteral(" "), bool padRight = false)
{
    return {justification, width, gap, blank, padRight};
}

} // namespace

// The layout of banner lines as plain text: breaking, measuring, stacking; and
// the face names offered instead of a missing one.
class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void breakToFit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("units");
        QTest::addColumn<QStringList>("pieces");

        QTest::newRow("fits: as it is, spaces and all")
            << QStringLiteral(" a  b ") << 6 << QStringList{QStringLiteral(" a  b ")};
        // Empty text gives one empty piece, not an empty list.
        QTest::newRow("empty") << QString() << 3 << QStringList{QString()};
        QTest::newRow("between words, as few pieces as fit")
            << QStringLiteral("aa bb cc dd") << 5 << QStringList{QStringLiteral("aa bb"), QStringLiteral("cc dd")};
        QTest::newRow("one word a piece")
            << QStringLiteral("aa bb cc") << 3
            << QStringList{QStringLiteral("aa"), QStringLiteral("bb"), QStringLiteral("cc")};
        // "a  b" is exactly four units. The four spaces after it fall at the break and are
        // dropped, while the two inside each piece are kept.
        QTest::newRow("the run of spaces at a break dropped, those inside a piece kept")
            << QStringLiteral("a  b    c  d") << 4
            << QStringList{QStringLiteral("a  b"), QStringLiteral("c  d")};
        QTest::newRow("ideographic space breaks too")
            << QStringLiteral("\u6F22\u5B57\u3000\u6F22\u5B57") << 3
            << QStringList{QStringLiteral("\u6F22\u5B57"), QStringLiteral("\u6F22\u5B57")};
        QTest::newRow("no-break space does not")
            << QStringLiteral("ab\u00A0cd ef") << 5 << QStringList{QStringLiteral("ab\u00A0cd"), QStringLiteral("ef")};
        QTest::newRow("leading spaces stay with the first word")
            << QStringLiteral("  ab cd") << 4 << QStringList{QStringLiteral("  ab"), QStringLiteral("cd")};
        // Traced at three units: the seven-letter word is cut into "abc" and "def". The rest, "g",
        // is not joined to "hi", because "g hi" is four units.
        QTest::newRow("word too wide: between characters, then on with words")
            << QStringLiteral("abcdefg hi") << 3
            << QStringList{QStringLiteral("abc"), QStringLiteral("def"), QStringLiteral("g"), QStringLiteral("hi")};
        QTest::newRow("word too wide after words that fit")
            << QStringLiteral("ab cdefgh") << 4
            << QStringList{QStringLiteral("ab"), QStringLiteral("cdef"), QStringLiteral("gh")};
        QTest::newRow("a combining mark stays with its letter")
            << QStringLiteral("ae\u0301e") << 2
            << QStringList{QStringLiteral("a"), QStringLiteral("e\u0301"), QStringLiteral("e")};
        // The pair is two units, so "a" followed by the pair is three, and each pair makes a piece
        // of its own.
        QTest::newRow("a surrogate pair stays whole")
            << QStringLiteral("a\U00020B9F\U00020B9F") << 2
            << QStringList{QStringLiteral("a"), QStringLiteral("\U00020B9F"), QStringLiteral("\U00020B9F")};
        // The cluster is four units, more than the two allowed. It is kept as a piece alone rather
        // than split.
        QTest::newRow("a cluster wider than the width: alone")
            << QStringLiteral("e\u0301\u0301\u0301x") << 2
            << QStringList{QStringLiteral("e\u0301\u0301\u0301"), QStringLiteral("x")};
    }
    void breakToFit()
    {
        QFETCH(QString, text);
        QFETCH(int, units);
        QFETCH(QStringList, pieces);
        // Qualified with the namespace because this slot's own name, breakToFit, would otherwise
        // be found first.
        QCOMPARE(kavelo::breakToFit(text, atMost(units)), pieces);
    }

    void terminalColumns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("columns");

        QTest::newRow("ASCII") << QStringLiteral(" ;,'x") << 5;
        // The ideographic space and the kanji take two columns each, and the letter takes one: 2 +
        // 2 + 1 = 5.
        QTest::newRow("ideographic space and kanji: two each") << QStringLiteral("\u3000\u6F22a") << 5;
        QTest::newRow("fullwidth letter") << QStringLiteral("\uFF21") << 2;
        QTest::newRow("ambiguous width: one") << QStringLiteral("\u25CE\u2580\u2588") << 3;
        QTest::newRow("braille: one") << QStringLiteral("\u2800\u28FF") << 2;
        // The accent adds no column, so e with its mark takes one.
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
        // Qualified because the slot shares the helper's name.
        QCOMPARE(kavelo::terminalColumns(text), columns);
    }

    void stackLines_data()
    {
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::addColumn<Stacking>("stacking");
        QTest::addColumn<QStringList>("rows");

        // Two banner lines: the first is two rows three cells wide, the second two rows one cell
        // wide. A gap of one puts one empty row between them.
        const QList<QStringList> two{{"###", "#.#"}, {"#", "#"}};
        QTest::newRow("left, gap 1: nothing padded")
            << two << stacking(Justification::Left) << QStringList{"###", "#.#", "", "#", "#"};
        QTest::newRow("right within the widest line")
            << two << stacking(Justification::Right)
            << QStringList{"###", "#.#", "", "  #", "  #"};
        // Centred in 8 columns, the three-cell rows get (8 - 3) / 2 = 2 cells on the left, rounded
        // down, and the one-cell rows get 3. Nothing follows on the right.
        QTest::newRow("centred within a width, gap 0")
            << two << stacking(Justification::Centre, 8, 0)
            << QStringList{"  ###", "  #.#", "   #", "   #"};
        // Right-aligned in 5 columns: 5 - 3 = 2 cells before the wide rows and 5 - 1 = 4 before
        // the narrow ones. The gap of two gives two empty rows.
        QTest::newRow("right within a width, gap 2")
            << two << stacking(Justification::Right, 5, 2)
            << QStringList{"  ###", "  #.#", "", "", "    #", "    #"};
        // Gap rows stay empty even with padRight.
        QTest::newRow("a blank that shows pads on the right to the widest")
            << two << stacking(Justification::Left, {}, 1, QStringLiteral("."), true)
            << QStringList{"###", "#.#", "", "#..", "#.."};
        // The right padding stops where the widest line ends, column 2 + 3 = 5, not at the width
        // of 7. So "#" gets three dots before it and one after.
        QTest::newRow("centred, padded both sides")
            << two << stacking(Justification::Centre, 7, 1, QStringLiteral("."), true)
            << QStringList{"..###", "..#.#", "", "...#.", "...#."};
        // The ambiguous-width marks take one column and the ideographic blank takes two. For the
        // three-mark row, the three columns of room hold only one whole blank, so the row ends at
        // column 5. For the one-mark row, five columns of room hold two blanks.
        QTest::newRow("a wide blank: whole cells, never past the width")
            << QList<QStringList>{{"\u25CE\u25CE\u25CE"}, {"\u25CE"}}
            << stacking(Justification::Right, 6, 1, QStringLiteral("\u3000"), true)
            << QStringList{"\u3000\u25CE\u25CE\u25CE", "", "\u3000\u3000\u25CE"};
        // The five-cell line stays as it is, and the one-cell line is still right-aligned within
        // 3.
        QTest::newRow("a line wider than the width: not shifted")
            << QList<QStringList>{{"#####"}, {"#"}} << stacking(Justification::Right, 3)
            << QStringList{"#####", "", "  #"};
        // The empty line still gives two empty rows: 2 + 1 gap + 2 = 5 rows.
        QTest::newRow("an empty line keeps its rows")
            << QList<QStringList>{{"##", "##"}, {"", ""}} << stacking(Justification::Left)
            << QStringList{"##", "##", "", "", ""};
        QTest::newRow("no lines") << QList<QStringList>() << stacking(Justification::Left) << QStringList();
    }
    void stackLines()
    {
        QFETCH(QList<QStringList>, lines);
        QFETCH(Stacking, stacking);
        QFETCH(QStringList, rows);
        QCOMPARE(kavelo::stackLines(lines, stacking), rows);
    }

    // Suggestions only among names alike enough to have been meant.
    void closestFamilies_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QStringList>("closest");

        QTest::newRow("a typo: the nearest spellings, then those a third off")
            << QStringLiteral("Liberation Sanz")
            << QStringList{"Liberation Sans", "Liberation Mono", "Liberation Serif"};
        // All three names hold "dejavu" and come by length: 11, 12, then 16 characters.
        QTest::newRow("part of names: those holding it, shortest first, any case")
            << QStringLiteral("dejavu") << QStringList{"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"};
        // Without spaces and case the face equals "DejaVu Sans Mono". "DejaVu Sans", which it
        // begins with, comes next.
        QTest::newRow("spaces and case aside") << QStringLiteral("dejavusansmono")
                                               << QStringList{"DejaVu Sans Mono", "DejaVu Sans"};
        QTest::newRow("names it begins with, the longest first; not those only inside it")
            << QStringLiteral("Liberation Sans Narrow Heavy")
            << QStringList{"Liberation Sans Narrow", "Liberation Sans"};
        QTest::newRow("a Japanese name it begins with")
            << QStringLiteral("IPAゴシック Regular") << QStringList{"IPAゴシック"};
        QTest::newRow("nothing alike: none, not even the shortest names")
            << QStringLiteral("Verdana") << QStringList();
        QTest::newRow("empty: none") << QString() << QStringList();
        QTest::newRow("punctuation only: none") << QStringLiteral("-") << QStringList();
        // "C0" begins "C059" but is too short to count.
        QTest::newRow("two letters are too few to be part of a name") << QStringLiteral("C0") << QStringList();
    }
    void closestFamilies()
    {
        QFETCH(QString, face);
        QFETCH(QStringList, closest);
        // A fixed list of families, so the results do not depend on the faces installed on the
        // machine.
        const QStringList families{"C059", "DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif", "IPAGothic",
                                   "IPAゴシック", "Liberation Mono", "Liberation Sans", "Liberation Sans Narrow",
                                   "Liberation Serif", "P052", "Z003"};
        // Qualified because the slot shares the helper's name.
        QCOMPARE(kavelo::closestFamilies(face, families), closest);
    }
};

// Builds main without an application object. The moc include compiles the meta-object code for the
// Q_OBJECT class defined in this file.
QTEST_APPLESS_MAIN(TestLayout)
#include "test_layout.moc"
