/*
 * Checks the FIGlet font reader and writer from outside. Each test builds font text, mostly
 * through the fixture's figFontText, and reads it with parsedFigFont or parseFigFont. It then
 * compares the FigFont that comes back, field by field or row by row. Each data function lists its
 * cases as rows of a QTest table, and its slot fetches one row per run, so every row is a test of
 * its own. The malformed cases call parseFigFont directly, which gives an error in place of a
 * font. writtenReadBack first writes a font with figletFontText, so the reader checks what the
 * writer made.
 */
#include "figfixture.h"
#include "figlet/figfont.h"
#include "figlet/figletfont.h"

#include <QTest>

using namespace kavelo;

namespace {

// Turns one row of sub-characters, held as UTF-32, into a QString so it can be compared with test
// data written as strings.
QString rowText(const std::u32string &row)
{
    return QString::fromStdU32String(row);
}

// Gives a character's rows in order as strings; a character with no rows gives an empty list.
QStringList rowsOf(const FigCharacter &character)
{
    QStringList rows;
    for (const std::u32string &row : character.rows)
        rows << rowText(row);
    return rows;
}

} // namespace

// Registered so a QTest data column can hold an optional full layout, which a header without one
// leaves empty.
Q_DECLARE_METATYPE(std::optional<int>)

class TestFigFont : public QObject {
    Q_OBJECT
private slots:
    // The header's fields as the font gives them; those it leaves out keep
    // their defaults.
    void header_data()
    {
        // One row per header text, with the values the parsed font should report; the height
        // column is also given to figFontText along with the header.
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<char32_t>("hardblank");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("baseline");
        QTest::addColumn<int>("oldLayout");
        QTest::addColumn<std::optional<int>>("fullLayout");
        QTest::addColumn<bool>("rightToLeft");

        // The shortest header: the signature and hardblank $, height 2, baseline 1, then the old
        // layout -1 and 0 comment lines; there is no full layout and the direction is left to
        // right.
        QTest::newRow("the five required fields")
            << QByteArray("flf2a$ 2 1 8 -1 0") << char32_t(U'$') << 2 << 1 << -1 << std::optional<int>() << false;
        // Every optional field as well: the print direction 1 sets rightToLeft, and 24463 comes
        // back as the full layout.
        QTest::newRow("every field") << QByteArray("flf2a# 3 2 10 15 0 1 24463 0") << char32_t(U'#') << 3 << 2 << 15
                                     << std::optional<int>(24463) << true;
        // A baseline of 9 in a font 2 rows high is brought down to 2.
        QTest::newRow("a baseline below the last row is the last row")
            << QByteArray("flf2a$ 2 9 8 0 0 0") << char32_t(U'$') << 2 << 2 << 0 << std::optional<int>() << false;
        // A .tlf font may take a hardblank beyond ASCII; it comes back as the single character
        // U+00A4.
        QTest::newRow("a hardblank beyond ASCII, in a .tlf font")
            << QByteArray("tlf2a\u00A4 2 1 8 -1 0") << char32_t(U'\u00A4') << 2 << 1 << -1 << std::optional<int>()
            << false;
    }
    void header()
    {
        QFETCH(QByteArray, header);
        QFETCH(char32_t, hardblank);
        QFETCH(int, height);
        QFETCH(int, baseline);
        QFETCH(int, oldLayout);
        QFETCH(std::optional<int>, fullLayout);
        QFETCH(bool, rightToLeft);

        // figFontText wraps the header in a whole font and parsedFigFont reads it; tlf is checked
        // against the signature itself, not against a column.
        const FigFont font = parsedFigFont(figFontText(header, height, {}));
        QCOMPARE(font.hardblank, hardblank);
        QCOMPARE(font.height, height);
        QCOMPARE(font.baseline, baseline);
        QCOMPARE(font.oldLayout, oldLayout);
        QCOMPARE(font.fullLayout, fullLayout);
        QCOMPARE(font.rightToLeft, rightToLeft);
        QCOMPARE(font.tlf, header.startsWith("tlf2"));
    }

    // Comment lines are the font's, not characters: the space is the first
    // character after them.
    void comments()
    {
        // The header's last field, 2, says two comment lines follow; the second keeps its leading
        // blanks, and the space's single row, $, comes right after them.
        const QByteArray text = figFontText("flf2a$ 1 1 8 -1 2\nmade by hand\n  with care", 1, {{U' ', {"$"}}});
        const FigFont font = parsedFigFont(text);
        QCOMPARE(font.comments, (QList<QString>{QStringLiteral("made by hand"), QStringLiteral("  with care")}));
        QCOMPARE(rowsOf(*font.character(U' ')), QStringList{QStringLiteral("$")});
    }

    // A row ends in its end mark, repeated as often as it is there: only the
    // last sub-character but blanks is one, and one like it inside the row is
    // part of the character. Hardblanks stay as the font writes them.
    void endMarks_data()
    {
        // Each row gives the text lines of the character tagged 65, and the rows expected once the
        // end marks are gone.
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QStringList>("character");

        // One @ ends the first row and two end the last, both leaving rows 2 wide.
        QTest::newRow("@, then @@") << QByteArray("ab@\ncd@@\n") << QStringList{"ab", "cd"};
        QTest::newRow("another end mark") << QByteArray("ab#\ncd##\n") << QStringList{"ab", "cd"};
        QTest::newRow("blanks after the end marks") << QByteArray("ab@  \ncd@@\t\n") << QStringList{"ab", "cd"};
        // In a@b@ only the final @ is the end mark, so the row is a@b, three wide.
        QTest::newRow("an end mark inside the row") << QByteArray("a@b@\nc@d@@\n") << QStringList{"a@b", "c@d"};
        QTest::newRow("CR LF line ends") << QByteArray("ab@\r\ncd@@\r\n") << QStringList{"ab", "cd"};
        // The blanks before the end mark count toward the width of 3 like any other sub-character.
        QTest::newRow("hardblanks and blanks kept") << QByteArray(" $a@\n$$ @@\n") << QStringList{" $a", "$$ "};
        // The control byte 0x01 is read as U+FFFD, so the row stays 2 wide.
        QTest::newRow("a control sub-character shows as U+FFFD")
            << QByteArray("a\x01@\nbb@@\n") << QStringList{QStringLiteral("a\uFFFD"), "bb"};
    }
    void endMarks()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QStringList, character);

        // The tagged text names code 65, which is U+0041 'A', so the rows are looked up under
        // U'A'.
        const FigFont font = parsedFigFont(figFontText("flf2a$ 2 1 8 -1 0", 2, {}, "65\n" + rows));
        QCOMPARE(rowsOf(*font.character(U'A')), character);
        // The width is the first row's length with its end marks removed, so ' $a' gives 3.
        QCOMPARE(font.character(U'A')->width, int(character.first().size()));
    }

    // A code the font lacks is drawn with its character 0 where it has one,
    // else with nothing; a negative code is no input's.
    void missingCharacter_data()
    {
        QTest::addColumn<QByteArray>("tagged");
        QTest::addColumn<QString>("drawn");

        // With nothing tagged there is no character 0, and the lookup gives a null pointer.
        QTest::newRow("no character 0") << QByteArray() << QString();
        QTest::newRow("character 0") << QByteArray("0\n?@@\n") << QStringLiteral("?");
        // 0x0 with a comment after it still tags character 0.
        QTest::newRow("character 0 in hexadecimal") << QByteArray("0x0 zero\n?@@\n") << QStringLiteral("?");
        // -2 is read as a code of its own, so U+3042 still finds nothing.
        QTest::newRow("a negative code is not character 0") << QByteArray("-2\n?@@\n") << QString();
    }
    void missingCharacter()
    {
        QFETCH(QByteArray, tagged);
        QFETCH(QString, drawn);

        // Only A is drawn, so the lookup for U+3042 shows the fallback alone.
        const FigFont font = parsedFigFont(figFontText("flf2a$ 1 1 8 -1 0", 1, {{U'A', {"A"}}}, tagged));
        QCOMPARE(rowsOf(*font.character(U'A')), QStringList{QStringLiteral("A")});
        const FigCharacter *missing = font.character(U'\u3042');
        // A null result is compared as an empty string, so the next line is needed to tell a null
        // pointer from an empty drawing.
        QCOMPARE(missing ? rowsOf(*missing).join(u'\n') : QString(), drawn);
        QCOMPARE(bool(missing), !drawn.isEmpty());
    }

    // Tagged characters by their code, decimal, octal or hexadecimal; the last of
    // a code wins.
    void codeTags_data()
    {
        QTest::addColumn<QByteArray>("tagged");
        QTest::addColumn<char32_t>("code");
        QTest::addColumn<QString>("drawn");

        // 12354 in decimal is 0x3042.
        QTest::newRow("decimal") << QByteArray("12354\nx@@\n") << char32_t(0x3042) << QStringLiteral("x");
        QTest::newRow("hexadecimal with a comment")
            << QByteArray("0x3042  HIRAGANA A\nx@@\n") << char32_t(0x3042) << QStringLiteral("x");
        // A leading 0 makes the tag octal: 0101 is 65, U+0041 'A'.
        QTest::newRow("octal") << QByteArray("0101\nx@@\n") << char32_t(U'A') << QStringLiteral("x");
        // Code 200 is tagged twice, first with x and then with y, and only y is left under that
        // code.
        QTest::newRow("the last of a code wins")
            << QByteArray("200\nx@@\n\n200\ny@@\n") << char32_t(200) << QStringLiteral("y");
    }
    void codeTags()
    {
        QFETCH(QByteArray, tagged);
        QFETCH(char32_t, code);
        QFETCH(QString, drawn);

        const FigFont font = parsedFigFont(figFontText("flf2a$ 1 1 8 -1 0", 1, {}, tagged));
        // The map is read directly, so the character-0 fallback of font.character cannot make a
        // missing code pass.
        QVERIFY(font.characters.contains(code));
        QCOMPARE(rowsOf(font.characters[code]).join(u'\n'), drawn);
    }

    // A malformed font is an error that names the file and the line at fault.
    void malformed_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");

        QTest::newRow("no signature") << QByteArray("figlet 2 1 8 -1 0\n")
                                      << "test.flf: line 1: not a FIGlet font: it does not begin with flf2a or tlf2a.";
        // The header stops after its third number, so the error names the old layout as the first
        // field missing.
        QTest::newRow("a header cut short")
            << figFontText("flf2a$ 2 1 8", 2, {}) << "test.flf: line 1: the header ends before its old layout.";
        QTest::newRow("a height that is no number") << figFontText("flf2a$ two 1 8 -1 0", 2, {})
                                                    << "test.flf: line 1: its height is 'two', not a whole number.";
        // A height below 1 is refused.
        QTest::newRow("a height of 0") << figFontText("flf2a$ 0 1 8 -1 0", 1, {})
                                       << "test.flf: line 1: a height of 0 rows; the least is 1.";
        // Two spaces after flf2a make the hardblank a blank.
        QTest::newRow("a blank hardblank")
            << figFontText("flf2a  2 1 8 -1 0", 2, {}) << "test.flf: line 1: the hardblank cannot be a blank.";
        // Five comment lines are promised, but only one line follows the header.
        QTest::newRow("more comment lines than the file")
            << QByteArray("flf2a$ 1 1 8 -1 5\nonly one\n")
            << "test.flf: line 1: 5 comment lines, and the file has 1 lines after the header.";
        QTest::newRow("a print direction of 2") << figFontText("flf2a$ 1 1 8 -1 0 2", 1, {})
                                                << "test.flf: line 1: a print direction of 2; it is 0 (left to "
                                                   "right) or 1 (right to left).";
        QTest::newRow("rows of two widths")
            << figFontText("flf2a$ 2 1 8 -1 0", 2, {{U'!', {"ab", "abc"}}})
            << "test.flf: line 5: row 2 of the character for U+0021 '!' is 3 wide and its first row, line 4, 2: "
               "an end mark missing or one too many.";
        QTest::newRow("a row with no end mark")
            << figFontText("flf2a$ 1 1 8 -1 0", 1, {}) + "66\n   \n"
            << "test.flf: line 105: row 1 of the character for U+0042 'B' is empty: no end mark.";
        QTest::newRow("a code tag that is no number")
            << figFontText("flf2a$ 1 1 8 -1 0", 1, {}) + "U+3042\nx@@\n"
            << "test.flf: line 104: 'U+3042' is not a code tag: a character code, then the end of the line or a "
               "blank.";
        QTest::newRow("the file ends among the required characters")
            << QByteArray("flf2a$ 1 1 8 -1 0\n@@\n@@\n")
            << "test.flf: line 3: the file ends after 2 of the 102 characters every font holds; the next would be "
               "U+0022 '\"'.";
    }
    void malformed()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);

        // parseFigFont is called directly so the error text can be read; a failed read carries no
        // font.
        const FigFontRead read = parseFigFont(text, QStringLiteral("test.flf"));
        QVERIFY(!read.font);
        QCOMPARE(read.error, error);
    }

    // A font written from drawn rows reads back with the same characters, in
    // either format, whatever ASCII its cells take from the hardblank and the end
    // mark.
    void writtenReadBack_data()
    {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<int>("format");

        // Each cells string has a blank at index 0 and three drawn cells after it; the third row
        // puts $, @ and # themselves into the rows.
        QTest::newRow("compact cells, .flf") << QStringLiteral(" ',;") << int(FigletFormat::Flf);
        QTest::newRow("half blocks, .tlf") << QStringLiteral(" \u2580\u2584\u2588") << int(FigletFormat::Tlf);
        QTest::newRow("cells of $, @ and #") << QStringLiteral(" $@#") << int(FigletFormat::Flf);
    }
    void writtenReadBack()
    {
        QFETCH(QString, cells);
        QFETCH(int, format);

        FigletFont made;
        made.height = 2;
        made.baseline = 1;
        // An empty comment line is among the comments and must come back as one.
        made.comments = {QStringLiteral("made in a test"), QString()};
        made.cellCharacters = cells;
        // Rows of every cell, one with blanks at its end; a required character and
        // two tagged ones, the space among those left empty.
        const QString all = cells + cells;
        // A gets a row of all eight cells and a row of eight copies of cells[1]; U+00E9's rows end
        // in blanks, so trailing blanks are covered by the read-back too; U+3042 has one cell per
        // row.
        made.characters = {{U'A', {all, QString(all.size(), cells[1])}},
                           {U'\u00E9', {cells.right(2) + u' ', QString(3, u' ')}},
                           {U'\u3042', {cells.mid(1, 1), cells.mid(3, 1)}}};
        QString problem;
        // On failure figletFontText gives no text and fills problem, which QVERIFY2 prints.
        const std::optional<QByteArray> text = figletFontText(made, FigletFormat(format), problem);
        QVERIFY2(text, qPrintable(problem));

        const FigFont read = parsedFigFont(*text);
        QCOMPARE(read.tlf, format == int(FigletFormat::Tlf));
        QCOMPARE(read.height, made.height);
        QCOMPARE(read.baseline, made.baseline);
        QCOMPARE(read.comments, made.comments);
        // Each written character must come back under its own code with the same rows.
        for (const FigletCharacter &character : made.characters) {
            QVERIFY(read.characters.contains(character.code));
            QCOMPARE(rowsOf(read.characters[character.code]), character.rows);
        }
        // The space was never given, yet it reads back with two empty rows, one per row of the
        // height.
        QCOMPARE(rowsOf(read.characters[U' ']), QStringList(2, QString()));
    }
};

// Runs the slots with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestFigFont)
#include "test_figfont.moc"
