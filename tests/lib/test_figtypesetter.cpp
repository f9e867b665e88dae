/*
 * Tests the FIGlet typesetter on small fonts built in the test. It covers how fontLayout picks a
 * layout from a header, how close neighbouring characters come in each layout, each smushing rule,
 * line breaking and alignment. Fonts come from the fixture's figFontText and parsedFigFont, and
 * most tests use layoutFont: one row high, with characters chosen so each case shows in a single
 * row. typesetRows runs a FigTypesetter over the text and flattens the lines it returns into one
 * list, so a result of several lines is checked as consecutive rows.
 */
#include "figfixture.h"
#include "figlet/figtypesetter.h"

#include <QTest>

using namespace kavelo;

namespace {

// A font one row high: a to f drawn as their letter twice, the space as one
// column of blank, and the characters the layouts meet on.
FigFont layoutFont(const QByteArray &header = "flf2a$ 1 1 8 -1 0")
{
    QMap<char32_t, QStringList> drawn{{U' ', {" "}}, {U'A', {"AA "}}, {U'B', {" BB"}}, {U'H', {"H$"}}, {U'I', {"I"}}};
    // a to f, two columns each, make widths easy to count when lines are broken.
    for (char32_t c = U'a'; c <= U'f'; ++c)
        drawn[c] = QStringList{QString(2, QChar(c))};
    return parsedFigFont(figFontText(header, 1, drawn));
}

// A banner's rows, its lines one after another.
QStringList typesetRows(const FigFont &font, const FigSettings &settings, const QString &text)
{
    // The typesetter takes the font and the settings together; typeset gives one FigRows for each
    // output line.
    FigTypesetter typesetter(font, settings);
    QStringList rows;
    for (const FigRows &line : typesetter.typeset(text, false)) {
        for (const std::u32string &row : line)
            rows << QString::fromStdU32String(row);
    }
    return rows;
}

} // namespace

// Registered so these enums can be QTest data columns.
Q_DECLARE_METATYPE(FigLayoutMode)
Q_DECLARE_METATYPE(FigAlignment)
Q_DECLARE_METATYPE(FigConventions)

class TestFigTypesetter : public QObject {
    Q_OBJECT
private slots:
    // The font's layout: its full layout when it has one, else its old one.
    void fontLayout_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<FigLayoutMode>("mode");
        QTest::addColumn<int>("rules");

        // An old layout of -1 means full width, 0 fitting, and 15 smushing with 15 as its rules.
        QTest::newRow("old -1: full width") << QByteArray("flf2a$ 1 1 8 -1 0") << FigLayoutMode::FullWidth << 0;
        QTest::newRow("old 0: fitting") << QByteArray("flf2a$ 1 1 8 0 0") << FigLayoutMode::Fitting << 0;
        QTest::newRow("old 15: smushing by its rules")
            << QByteArray("flf2a$ 1 1 8 15 0") << FigLayoutMode::Smushing << 15;
        // A full layout decides even when the old layout says 15: 64 gives fitting with no rules.
        QTest::newRow("full 64: fitting") << QByteArray("flf2a$ 1 1 8 15 0 0 64") << FigLayoutMode::Fitting << 0;
        // 133 is 128 plus 5; in this row the smushing mode comes with rules 5 and nothing else.
        QTest::newRow("full 128 + 5: smushing by rules 1 and 4")
            << QByteArray("flf2a$ 1 1 8 -1 0 0 133") << FigLayoutMode::Smushing << 5;
        QTest::newRow("full 0 wins over old 15")
            << QByteArray("flf2a$ 1 1 8 15 0 0 0") << FigLayoutMode::FullWidth << 0;
    }
    void fontLayout()
    {
        QFETCH(QByteArray, header);
        QFETCH(FigLayoutMode, mode);
        QFETCH(int, rules);

        // The namespace is named because the slot has the same name and would hide the free
        // function.
        const FigLayout layout = kavelo::fontLayout(parsedFigFont(figFontText(header, 1, {})));
        QCOMPARE(layout.mode, mode);
        QCOMPARE(layout.rules, rules);
    }

    // How close two characters come in each layout: AA and BB with blanks between.
    void layouts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<FigLayoutMode>("mode");
        QTest::addColumn<int>("rules");
        QTest::addColumn<QString>("row");

        // A is 'AA ' and B is ' BB', so full width keeps both inner blanks: AA, two blanks, BB.
        QTest::newRow("full width") << "AB" << FigLayoutMode::FullWidth << 0 << "AA  BB";
        // Fitting removes the two blanks and stops where the ink touches.
        QTest::newRow("fitting: moved until they touch") << "AB" << FigLayoutMode::Fitting << 0 << "AABB";
        // Smushing goes one column further, overlapping A's last A with B's first B; with no rules
        // the later character's B stays, giving ABB.
        QTest::newRow("universal smushing: the later wins") << "AB" << FigLayoutMode::Smushing << 0 << "ABB";
        // Rule 1 merges only equal sub-characters; A and B differ, so the pair stays fitted.
        QTest::newRow("smushing with no rule for the pair: fitted") << "AB" << FigLayoutMode::Smushing << 1 << "AABB";
        QTest::newRow("a one-column character is never smushed") << "IB" << FigLayoutMode::Smushing << 0 << "IBB";
        // H's hardblank stops B like ink would, then prints as a blank.
        QTest::newRow("a hardblank keeps its column when fitted") << "HB" << FigLayoutMode::Fitting << 0 << "H BB";
        // U+3042 is not in layoutFont and adds no columns, yet A and B stay only fitted; smushed,
        // they would give ABB.
        QTest::newRow("a character the font lacks draws nothing and keeps its neighbours apart")
            << QStringLiteral("A\u3042B") << FigLayoutMode::Smushing << 0 << "AABB";
    }
    void layouts()
    {
        QFETCH(QString, text);
        QFETCH(FigLayoutMode, mode);
        QFETCH(int, rules);
        QFETCH(QString, row);

        FigSettings settings;
        // The layout comes from the settings, not from the font, whose header asks for full width.
        settings.layout = {mode, rules};
        QCOMPARE(typesetRows(layoutFont(), settings, text), QStringList{row});
    }

    // Each smushing rule on the pairs it merges, and on pairs it leaves fitted:
    // a character "a" + left, then right + "b".
    void smushingRules_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("rules");
        QTest::addColumn<QString>("row");

        // Rule 1: two equal sub-characters merge into one.
        QTest::newRow("equal") << "|"
                               << "|" << 1 << "a|b";
        // The same pair under rule 2 alone is only fitted, so both bars stay.
        QTest::newRow("equal, not asked for") << "|"
                                              << "|" << 2 << "a||b";
        QTest::newRow("underscore under a bar") << "_"
                                                << "|" << 2 << "a|b";
        QTest::newRow("underscore after a slash") << "/"
                                                  << "_" << 2 << "a/b";
        QTest::newRow("hierarchy: a slash over a bar") << "|"
                                                       << "/" << 4 << "a/b";
        QTest::newRow("hierarchy: a parenthesis over a brace") << "}"
                                                               << "(" << 4 << "a(b";
        QTest::newRow("hierarchy: one class does not merge") << "<"
                                                             << ">" << 4 << "a<>b";
        QTest::newRow("opposite brackets") << "["
                                           << "]" << 8 << "a|b";
        QTest::newRow("opposite parentheses, closing first") << ")"
                                                             << "(" << 8 << "a|b";
        QTest::newRow("opposite pair, not asked for") << "["
                                                      << "]" << 4 << "a[]b";
        QTest::newRow("big X: /\\") << "/"
                                    << "\\" << 16 << "a|b";
        QTest::newRow("big X: \\/") << "\\"
                                    << "/" << 16 << "aYb";
        QTest::newRow("big X: ><") << ">"
                                   << "<" << 16 << "aXb";
        // Rule 32 merges two hardblanks into one, which prints as a blank; under rule 1 alone both
        // stay and print as two blanks.
        QTest::newRow("two hardblanks") << "$"
                                        << "$" << 32 << "a b";
        QTest::newRow("two hardblanks, only by their rule") << "$"
                                                            << "$" << 1 << "a  b";
        // 63 is rules 1 to 32 together, and still none of them merges a hardblank with a bar.
        QTest::newRow("a hardblank and a bar, by every rule") << "$"
                                                              << "|" << 63 << "a |b";
        QTest::newRow("universal: the later wins") << "x"
                                                   << "y" << 0 << "ayb";
        // Universal smushing keeps the later sub-character unless that one is a hardblank; from
        // either side, the hardblank gives way.
        QTest::newRow("universal: a hardblank loses, left") << "$"
                                                            << "y" << 0 << "ayb";
        QTest::newRow("universal: a hardblank loses, right") << "x"
                                                             << "$" << 0 << "axb";
    }
    void smushingRules()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(int, rules);
        QFETCH(QString, row);

        // L is 'a' followed by left and R is right followed by 'b', so only the inner columns
        // meet.
        const FigFont font =
            parsedFigFont(figFontText("flf2a$ 1 1 8 -1 0", 1, {{U'L', {u'a' + left}}, {U'R', {right + u'b'}}}));
        FigSettings settings;
        settings.layout = {FigLayoutMode::Smushing, rules};
        QCOMPARE(typesetRows(font, settings, QStringLiteral("LR")), QStringList{row});
    }

    // Lines broken to the width: figlet's within width - 1 columns at blanks,
    // dropping those at the break, a word too wide where it reaches the width;
    // toilet's within width, before the character that does not fit, every row
    // as wide as the widest.
    void lineBreaking_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<FigConventions>("conventions");
        QTest::addColumn<QStringList>("rows");

        // With figlet conventions, width 10 allows 9 columns, and aabb ccdd is exactly 9.
        QTest::newRow("fits") << "ab cd" << 10 << FigConventions::Figlet << QStringList{"aabb ccdd"};
        QTest::newRow("broken at the last blank that fits")
            << "ab cd ef" << 10 << FigConventions::Figlet << QStringList{"aabb ccdd", "eeff"};
        // Width 9 allows 8, so the 9-column line breaks at the blank.
        QTest::newRow("one column short of the width")
            << "ab cd" << 9 << FigConventions::Figlet << QStringList{"aabb", "ccdd"};
        // Width 6 allows 5; all three blanks fall at the break and none of them is kept.
        QTest::newRow("blanks at the break dropped")
            << "ab   cd" << 6 << FigConventions::Figlet << QStringList{"aabb", "ccdd"};
        // At width 6, aabb is 4 wide and adding cc would make 6, so each line takes two letters.
        QTest::newRow("a word too wide, broken at the width")
            << "abcdef" << 6 << FigConventions::Figlet << QStringList{"aabb", "ccdd", "eeff"};
        QTest::newRow("a line feed") << "ab\ncd" << 80 << FigConventions::Figlet << QStringList{"aabb", "ccdd"};
        // Toilet conventions use the whole width: aabbcc is 6 and fits in 6.
        QTest::newRow("toilet: the whole width") << "abc" << 6 << FigConventions::Toilet << QStringList{"aabbcc"};
        // Width 5 breaks before c, and the second line is padded with two blanks to match the 4
        // columns of the first.
        QTest::newRow("toilet: broken before a character, rows as wide as the widest")
            << "abc" << 5 << FigConventions::Toilet << QStringList{"aabb", "cc  "};
    }
    void lineBreaking()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(FigConventions, conventions);
        QFETCH(QStringList, rows);

        FigSettings settings;
        settings.width = width;
        settings.conventions = conventions;
        QCOMPARE(typesetRows(layoutFont(), settings, text), rows);
    }

    // Rows placed in a width of 11, the blank columns left over odd: figlet keeps
    // its last column free on the right, toilet does not; a right-to-left font
    // sets from the right.
    void alignment_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<FigAlignment>("alignment");
        QTest::addColumn<FigConventions>("conventions");
        QTest::addColumn<QString>("row");

        const QByteArray leftToRight = "flf2a$ 1 1 8 -1 0";
        // Width 11 under figlet leaves 10 usable columns and aabb is 4: centre puts 3 of the 6
        // spare columns on the left, and right puts all 6 there.
        QTest::newRow("left") << leftToRight << FigAlignment::Left << FigConventions::Figlet << "aabb";
        QTest::newRow("centre") << leftToRight << FigAlignment::Centre << FigConventions::Figlet << "   aabb";
        QTest::newRow("right") << leftToRight << FigAlignment::Right << FigConventions::Figlet << "      aabb";
        // Toilet uses all 11 columns, so right alignment puts 7 blanks before aabb.
        QTest::newRow("toilet: right") << leftToRight << FigAlignment::Right << FigConventions::Toilet << "       aabb";
        // Print direction 1 in the header sets from the right: b's drawing comes first, then a's,
        // with nothing before them.
        QTest::newRow("right to left") << QByteArray("flf2a$ 1 1 8 -1 0 1") << FigAlignment::Left
                                       << FigConventions::Figlet << "bbaa";
    }
    void alignment()
    {
        QFETCH(QByteArray, header);
        QFETCH(FigAlignment, alignment);
        QFETCH(FigConventions, conventions);
        QFETCH(QString, row);

        FigSettings settings;
        settings.width = 11;
        settings.alignment = alignment;
        settings.conventions = conventions;
        // layoutFont takes each row's header, so only the print direction changes between rows.
        QCOMPARE(typesetRows(layoutFont(header), settings, QStringLiteral("ab")), QStringList{row});
    }
};

QTEST_GUILESS_MAIN(TestFigTypesetter)
#include "test_figtypesetter.moc"
