#include "tests/cli/runbanner.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString systemFolder = QStringLiteral("/usr/share/figlet");

// Letters, digits, punctuation and a sentence long enough to break at 80 columns,
// one a line of input.
const QByteArray texts = "Hello\n"
                         "ABCDEFGHIJKLMNOPQRSTUVWXYZ\n"
                         "abcdefghijklmnopqrstuvwxyz\n"
                         "0123456789\n"
                         "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~\n"
                         "The quick brown fox jumps over the lazy dog, then sleeps under the old oak tree "
                         "until the sun goes down.\n";
const QString sentence = QStringLiteral("A sentence too long for one line: words   with  blanks between, and "
                                        "a_word_wider_than_the_whole_width_of_eighty_columns_in_any_font_at_all.");
// Characters that fonts lack (they draw nothing) among those they have, which
// then fit together without smushing.
const QString lacking = QStringLiteral("a\U0001F980b \u20ACuro \u6F22\u5B57 x\U0001F980\U0001F980y and words enough "
                                       "to break the line");

// What a program prints for arguments and input; empty when it does not end well.
QByteArray output(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return "exit " + QByteArray::number(process.exitCode()) + ": " + process.readAllStandardError();
    return process.readAllStandardOutput();
}

// A font of two rows: every required character blank but for those given, which
// are followed by the code-tagged lines given.
QByteArray smallFont(const QByteArray &header, const QMap<char, QByteArray> &drawn, const QByteArray &tagged = {})
{
    QByteArray font = header + "\n";
    for (int code = 32; code < 127 + 7; ++code) {
        const QByteArray row = drawn.value(char(code), code == ' ' ? "$" : "");
        font += row + "@\n" + row + "@@\n";
    }
    return font + tagged;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestFigletFonts : public QObject {
    Q_OBJECT

private slots:
    // Every font figlet and toilet install, with the options kavelo-banner shares
    // with them: byte for byte what they print, from lines of input and from
    // words on the command line.
    void sameAsFigletAndToilet_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("font");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("theirs");
        const QList<std::pair<QStringList, QStringList>> shared = {
            {{}, {}},
            {{QStringLiteral("-w"), QStringLiteral("80")}, {QStringLiteral("-w"), QStringLiteral("80")}},
            {{QStringLiteral("-w"), QStringLiteral("33")}, {QStringLiteral("-w"), QStringLiteral("33")}},
        };
        const QList<std::pair<QStringList, QStringList>> figletOnly = {
            {{QStringLiteral("-c")}, {QStringLiteral("-c")}},
            {{QStringLiteral("-r")}, {QStringLiteral("-r")}},
            {{QStringLiteral("-l")}, {QStringLiteral("-l")}},
            {{QStringLiteral("--layout"), QStringLiteral("full")}, {QStringLiteral("-W")}},
            {{QStringLiteral("--layout"), QStringLiteral("fit")}, {QStringLiteral("-k")}},
            {{QStringLiteral("--layout"), QStringLiteral("smush")}, {QStringLiteral("-S")}},
        };
        const QStringList fonts = QDir(systemFolder).entryList({QStringLiteral("*.flf"), QStringLiteral("*.tlf")});
        for (const QString &file : fonts) {
            const bool tlf = file.endsWith(QStringLiteral(".tlf"));
            const QString program = tlf ? QStringLiteral("toilet") : QStringLiteral("figlet");
            const QString font = QFileInfo(file).completeBaseName();
            for (const auto &[options, theirs] : tlf ? shared : shared + figletOnly)
                QTest::addRow("%s %s", qPrintable(file), qPrintable(options.join(u' ')))
                    << program << font << options << theirs;
        }
    }
    void sameAsFigletAndToilet()
    {
        QFETCH(QString, program);
        QFETCH(QString, font);
        QFETCH(QStringList, options);
        QFETCH(QStringList, theirs);
        const QString oracle = QStandardPaths::findExecutable(program);
        if (oracle.isEmpty())
            QSKIP(qPrintable(program + QStringLiteral(" is not installed: nothing to compare with")));
        const QStringList fontOption{QStringLiteral("-f"), font};
        const Finished fromInput = runBanner(fontOption + options, texts);
        QCOMPARE(fromInput.err, QByteArray());
        QCOMPARE(fromInput.out, output(oracle, fontOption + theirs, texts));
        const Finished fromWords = runBanner(fontOption + options + QStringList{sentence});
        QCOMPARE(fromWords.err, QByteArray());
        QCOMPARE(fromWords.out, output(oracle, fontOption + theirs + QStringList{sentence}, {}));
        // figlet reads UTF-8 only when told; toilet always does.
        const QStringList utf8 =
            program == u"figlet"_qs ? QStringList{QStringLiteral("-C"), QStringLiteral("utf8")} : QStringList{};
        const Finished withLacking = runBanner(fontOption + options + QStringList{lacking});
        QCOMPARE(withLacking.err, QByteArray());
        QCOMPARE(withLacking.out, output(oracle, fontOption + theirs + utf8 + QStringList{lacking}, {}));
    }

    // Lines that start with characters the font lacks, before one wider than the
    // width: the line counts as empty, and the wide character is cut alone.
    void lackingBeforeTooWide_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("one lacking, -w 5") << QStringList{QStringLiteral("-w"), QStringLiteral("5"), u"\U0001F980W"_qs};
        QTest::newRow("between wide ones, -w 3")
            << QStringList{QStringLiteral("-w"), QStringLiteral("3"), u"\U0001F980W\U0001F980W"_qs};
    }
    void lackingBeforeTooWide()
    {
        QFETCH(QStringList, arguments);
        const QString figlet = QStandardPaths::findExecutable(QStringLiteral("figlet"));
        if (figlet.isEmpty())
            QSKIP("figlet is not installed: nothing to compare with");
        const QStringList font{QStringLiteral("-f"), QStringLiteral("standard")};
        const Finished run = runBanner(font + arguments);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.out,
                 output(figlet, font + QStringList{QStringLiteral("-C"), QStringLiteral("utf8")} + arguments, {}));
    }

    // Each malformed font stops kavelo-banner with its file and the line at fault.
    void malformedFonts_data()
    {
        QTest::addColumn<QByteArray>("font");
        QTest::addColumn<QByteArray>("message");
        const QByteArray header = "flf2a$ 2 2 8 -1 0";
        const QByteArray good = smallFont(header, {});
        QTest::newRow("not a FIGlet font") << QByteArray("Hello\n") << QByteArray("line 1: not a FIGlet font");
        QTest::newRow("header cut short") << QByteArray("flf2a$ 2 2 8\n") << QByteArray("line 1: the header ends");
        QTest::newRow("height not a number")
            << smallFont("flf2a$ two 2 8 -1 0", {}) << QByteArray("line 1: its height is 'two'");
        QTest::newRow("height 0") << smallFont("flf2a$ 0 2 8 -1 0", {}) << QByteArray("line 1: a height of 0");
        QTest::newRow("enormous height") << smallFont("flf2a$ 2000000000 2 8 -1 0", {})
                                         << QByteArray("line 1: a height of 2000000000 rows, more than");
        QTest::newRow("more comment lines than lines")
            << smallFont("flf2a$ 2 2 8 -1 900", {}) << QByteArray("line 1: 900 comment lines");
        QTest::newRow("end mark missing") << smallFont(header, {{'A', "AA"}}).replace("AA@@\n", "AA\n")
                                          << QByteArray("line 69: row 2 of the character for U+0041 'A' is 0 wide");
        QTest::newRow("row without its end mark") << smallFont(header, {}).replace("\n@@\n", "\n\n")
                                                  << QByteArray("line 5: row 2 of the character for U+0021 '!' is");
        QTest::newRow("file ends within a character")
            << good.left(good.size() - 4) << QByteArray("line 204: the file ends after row 1 of 2");
        QTest::newRow("file ends before the required characters")
            << good.left(good.indexOf("@@\n", 100) + 3) << QByteArray("line 35: the file ends after 17 of the 102");
        QTest::newRow("code tag out of range") << good + "99999999999 TOO LARGE\nx@\nx@@\n"
                                               << QByteArray("line 206: the code tag '99999999999");
        QTest::newRow("code tag -1") << good + "-1\nx@\nx@@\n" << QByteArray("line 206: the code tag -1");
        QTest::newRow("code tag not a number") << good + "x41\nx@\nx@@\n" << QByteArray("line 206: 'x41' is not");
        QTest::newRow("print direction 2")
            << smallFont("flf2a$ 2 2 8 -1 0 2", {}) << QByteArray("line 1: a print direction of 2");
        QTest::newRow("zip that is not one") << QByteArray("PK\x03\x04 broken") << QByteArray("a ZIP archive");
    }
    void malformedFonts()
    {
        QFETCH(QByteArray, font);
        QFETCH(QByteArray, message);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("bad.flf"));
        writeFile(path, font);
        const Finished run = runBanner({QStringLiteral("-f"), path, QStringLiteral("A")});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        const QByteArray start = "kavelo-banner: " + QFile::encodeName(path) + ": ";
        QVERIFY2(run.err.startsWith(start + message) && run.err.endsWith(".\n") && run.err.count('\n') == 1,
                 run.err.constData());
    }

    // Code tags in each base, the last of a code winning, negative ones kept out,
    // the missing character for any other, and hardblanks shown as blanks.
    void codeTagsAndHardblanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("hexadecimal") << QStringLiteral("\u0100") << QByteArray("h\nh\n");
        QTest::newRow("octal") << QStringLiteral("\u0101") << QByteArray("o\no\n");
        QTest::newRow("a later tag of a required code") << QStringLiteral("A") << QByteArray("L\nL\n");
        QTest::newRow("missing character for one not in the font") << QStringLiteral("\u4E00") << QByteArray("?\n?\n");
        QTest::newRow("hardblank as blank, kept at the end") << QStringLiteral(" B") << QByteArray(" B \n B \n");
    }
    void codeTagsAndHardblanks()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, out);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("tags.flf"));
        writeFile(path, smallFont("flf2a$ 2 2 8 -1 0 0 0 5", {{'A', "A"}, {'B', "B$"}},
                                  "0x100 LATIN CAPITAL A WITH MACRON\nh@\nh@@\n"
                                  "0401\no@\no@@\n"
                                  "-0x5 a table for no input\nn@\nn@@\n"
                                  "65\nL@\nL@@\n"
                                  "0\n?@\n?@@\n"));
        const Finished run = runBanner({QStringLiteral("-f"), path, text});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.out, out);
    }

    // -f finds FIGlet fonts in the folders of -d before the system's, by name with
    // or without its extension.
    void lookup_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("-d first, by name")
            << QStringList{QStringLiteral("-f"), QStringLiteral("standard")} << QByteArray("S\nS\n");
        QTest::newRow("-d first, with the extension")
            << QStringList{QStringLiteral("-f"), QStringLiteral("standard.flf")} << QByteArray("S\nS\n");
        QTest::newRow(".tlf") << QStringList{QStringLiteral("-f"), QStringLiteral("mine")} << QByteArray("T\nT\n");
        QTest::newRow("the FIGlet font when named with its extension")
            << QStringList{QStringLiteral("-f"), QStringLiteral("monospace.flf")} << QByteArray("M\nM\n");
        QTest::newRow("size, style and mode mean nothing to it")
            << QStringList{QStringLiteral("-f"),      QStringLiteral("mine"), QStringLiteral("-s"),
                           QStringLiteral("72"),      QStringLiteral("-b"),   QStringLiteral("-m"),
                           QStringLiteral("ordinary")}
            << QByteArray("T\nT\n");
    }
    void lookup()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, out);
        QTemporaryDir first;
        QTemporaryDir second;
        writeFile(first.filePath(QStringLiteral("standard.flf")), smallFont("flf2a$ 2 2 8 -1 0", {{'I', "S"}}));
        writeFile(second.filePath(QStringLiteral("mine.tlf")), smallFont("tlf2a$ 2 2 8 -1 0", {{'I', "T"}}));
        writeFile(second.filePath(QStringLiteral("monospace.flf")), smallFont("flf2a$ 2 2 8 -1 0", {{'I', "M"}}));
        const QStringList folders{QStringLiteral("-d"), first.path(), QStringLiteral("-d"), second.path()};
        const Finished run = runBanner(folders + arguments + QStringList{QStringLiteral("I")});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.out, out);
    }

    // A face of the name comes before a FIGlet font of that name.
    void faceBeforeFigletFont()
    {
        QTemporaryDir folder;
        writeFile(folder.filePath(QStringLiteral("monospace.flf")), smallFont("flf2a$ 2 2 8 -1 0", {{'I', "M"}}));
        const Finished run = runBanner({QStringLiteral("-d"), folder.path(), QStringLiteral("-f"),
                                        QStringLiteral("monospace"), QStringLiteral("I")});
        QCOMPARE(run.err, QByteArray());
        QVERIFY2(run.out.count('\n') > 2 && !run.out.contains('M'), run.out.constData());
    }

    void help()
    {
        const Finished run = runBanner({QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        for (const char *option : {"-d, --figlet-dir <DIR>", "--layout <LAYOUT>", "FIGlet font (.flf,"})
            QVERIFY2(run.out.contains(option), option);
    }

    void notFound()
    {
        const Finished run = runBanner({QStringLiteral("-f"), QStringLiteral("nosuchfont.tlf"), QStringLiteral("A")});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QByteArray("kavelo-banner: no FIGlet font \"nosuchfont.tlf\" in /usr/share/figlet.\n"));
    }

    // Marked among the families, sorted with them; those of -d too.
    void listed()
    {
        QTemporaryDir folder;
        writeFile(folder.filePath(QStringLiteral("Liberation Kavelo.flf")), smallFont("flf2a$ 2 2 8 -1 0", {}));
        const Finished run = runBanner(
            {QStringLiteral("-d"), folder.path(), QStringLiteral("--list-fonts"), QStringLiteral("liberation")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("Liberation Kavelo (FIGlet font)\nLiberation Mono\nLiberation Sans\n"
                                     "Liberation Sans Narrow\nLiberation Serif\n"));
    }

    // Lines follow each other without a gap unless --gap asks for one; -w breaks.
    void gap_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("no gap") << QStringList{} << QByteArray("A\nA\nB\nB\n");
        QTest::newRow("--gap 2") << QStringList{QStringLiteral("--gap"), QStringLiteral("2")}
                                 << QByteArray("A\nA\n\n\nB\nB\n");
        QTest::newRow("--gap 0 --crlf") << QStringList{QStringLiteral("--gap"), QStringLiteral("0"),
                                                       QStringLiteral("--crlf")}
                                        << QByteArray("A\r\nA\r\nB\r\nB\r\n");
    }
    void gap()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, out);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("ab.flf"));
        writeFile(path, smallFont("flf2a$ 2 2 8 -1 0", {{'A', "A"}, {'B', "B"}}));
        const Finished run = runBanner(QStringList{QStringLiteral("-f"), path} + options, "A\nB\n");
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.out, out);
    }
};

QTEST_GUILESS_MAIN(TestFigletFonts)
#include "test_figletfonts.moc"
