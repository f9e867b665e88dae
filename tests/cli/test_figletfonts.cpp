/*
 * Runs the kavelo-banner program against FIGlet and TOIlet fonts. Where figlet or toilet is
 * installed, its output for every font in the system folder must match byte for byte. Small fonts
 * that smallFont writes into temporary folders test parse errors, control characters, code tags,
 * lookup order, listing and line gaps. inputsWithinLimits runs the program under a memory limit
 * against pipes, devices, oversized files and ZIP archives that a Python script builds. Each test
 * checks the exact standard output, standard error or exit status of its run.
 */
#include "tests/cli/runbanner.h"
#include "tests/support/sanitizers.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <sys/stat.h>

namespace {

// Fonts in this folder are compared with figlet and toilet, and a font that is not found is
// reported as missing from it.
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
// Passed as one command-line word with runs of blanks and a word wider than 80 columns, so both
// breaking between words and cutting a single word are compared.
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
    // After 60 seconds, on a crash or on a nonzero exit it returns "exit", the code and the
    // program's standard error, so a failed comparison shows why the reference program failed.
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
        // A character not in drawn has empty rows; the space draws the $ hardblank so it still has
        // a width of one.
        const QByteArray row = drawn.value(char(code), code == ' ' ? "$" : "");
        // Row 1 ends in one end mark, and row 2, the character's last, in two.
        font += row + "@\n" + row + "@@\n";
    }
    return font + tagged;
}

// Writes bytes as the whole file, failing the test if it cannot be opened or is written short.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Runs python3 on a script with the arguments; whether it ended well.
bool runPython(const QString &script, const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script} + arguments);
    // Allows two minutes; a python3 that cannot start, a timeout or any error in the script all
    // count as failure.
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A ZIP archive of a font of over 100 MiB in about 100 KiB: its header, then
// row after row of one character. With a size, both of the archive's records of
// the font's unpacked size say that instead.
bool writeZipBomb(const QString &path, std::optional<quint32> claimedSize = std::nullopt)
{
    // 36 rounds of 2^20 copies of "x@\n" are 108 MiB of one-row characters after the header,
    // compressed at level 9 so that the archive itself stays small.
    const QString script =
        QStringLiteral("import struct, sys, zipfile\n"
                       "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as z:\n"
                       "    with z.open('bomb.flf', 'w') as f:\n"
                       "        f.write(b'flf2a$ 1 1 2 -1 0\\n')\n"
                       "        for i in range(36): f.write(b'x@\\n' * (1 << 20))\n"
                       "if len(sys.argv) > 2:\n"
                       "    b = bytearray(open(sys.argv[1], 'rb').read())\n"
                       "    struct.pack_into('<I', b, 22, int(sys.argv[2]))\n"
                       "    struct.pack_into('<I', b, b.rfind(b'PK\\x01\\x02') + 24, int(sys.argv[2]))\n"
                       "    open(sys.argv[1], 'wb').write(b)\n");
    // A second argument makes the script overwrite the unpacked-size field at offset 22 of the
    // local header and the one 24 bytes into the last central directory entry, found by its
    // PK\x01\x02 signature.
    QStringList arguments{path};
    if (claimedSize)
        arguments << QString::number(*claimedSize);
    return runPython(script, arguments);
}

// Whether text holds code points that act on a terminal but for the line ends
// and the colour codes of ANSI (ESC [) and IRC (^C, ^O).
bool holdsControls(const QString &text)
{
    // ESC followed by ] starts an operating system command, which can retitle the terminal, so it
    // counts even though ESC alone is allowed for colour codes.
    if (text.contains(QStringLiteral("\x1B]")))
        return true;
    for (const char32_t c : text.toUcs4()) {
        // Flags C0 controls other than LF, CR, ESC, ^C and ^O, then DEL and the C1 range 0x7F to
        // 0x9F, then the bidirectional embeddings and overrides U+202A to U+202E and the isolates
        // U+2066 to U+2069.
        if ((c < 0x20 && c != u'\n' && c != u'\r' && c != 0x1B && c != 0x03 && c != 0x0F) || (c >= 0x7F && c <= 0x9F)
            || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069))
            return true;
    }
    return false;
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
        // Pairs of kavelo-banner's options and the reference program's own; those in shared are
        // the same for both programs.
        const QList<std::pair<QStringList, QStringList>> shared = {
            {{}, {}},
            {{QStringLiteral("-w"), QStringLiteral("80")}, {QStringLiteral("-w"), QStringLiteral("80")}},
            {{QStringLiteral("-w"), QStringLiteral("33")}, {QStringLiteral("-w"), QStringLiteral("33")}},
        };
        // Alignment and layout options are compared with figlet only; kavelo-banner's --layout
        // full, fit and smush match figlet's -W, -k and -S.
        const QList<std::pair<QStringList, QStringList>> figletOnly = {
            {{QStringLiteral("-c")}, {QStringLiteral("-c")}},
            {{QStringLiteral("-r")}, {QStringLiteral("-r")}},
            {{QStringLiteral("-l")}, {QStringLiteral("-l")}},
            {{QStringLiteral("--layout"), QStringLiteral("full")}, {QStringLiteral("-W")}},
            {{QStringLiteral("--layout"), QStringLiteral("fit")}, {QStringLiteral("-k")}},
            {{QStringLiteral("--layout"), QStringLiteral("smush")}, {QStringLiteral("-S")}},
        };
        // Only names ending .flf or .tlf become rows; if the folder does not exist the list is
        // empty and no row is made.
        const QStringList fonts = QDir(systemFolder).entryList({QStringLiteral("*.flf"), QStringLiteral("*.tlf")});
        for (const QString &file : fonts) {
            const bool tlf = file.endsWith(QStringLiteral(".tlf"));
            const QString program = tlf ? QStringLiteral("toilet") : QStringLiteral("figlet");
            // completeBaseName drops only the last extension, giving the name figlet and toilet
            // take with -f.
            const QString font = QFileInfo(file).completeBaseName();
            // A TOIlet font gets the shared pairs alone; a FIGlet font gets those and the
            // figlet-only ones.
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
        // The reference program is looked up on PATH; without it the row is skipped, not failed.
        const QString oracle = QStandardPaths::findExecutable(program);
        if (oracle.isEmpty())
            QSKIP(qPrintable(program + QStringLiteral(" is not installed: nothing to compare with")));
        const QStringList fontOption{QStringLiteral("-f"), font};
        // Three comparisons follow: the texts as standard input, the sentence as one word with no
        // input, and the lacking characters as one word.
        const Finished fromInput = runBanner(fontOption + options, texts);
        QCOMPARE(fromInput.err, QByteArray());
        QCOMPARE(fromInput.out, output(oracle, fontOption + theirs, texts));
        const Finished fromWords = runBanner(fontOption + options + QStringList{sentence});
        QCOMPARE(fromWords.err, QByteArray());
        QCOMPARE(fromWords.out, output(oracle, fontOption + theirs + QStringList{sentence}, {}));
        // figlet reads UTF-8 only when told; toilet always does.
        const QStringList utf8 =
            program == u"figlet"_qs ? QStringList{QStringLiteral("-C"), QStringLiteral("utf8")} : QStringList{};
        // Only figlet's own call gets -C utf8; kavelo-banner reads the word as UTF-8 with no
        // option.
        const Finished withLacking = runBanner(fontOption + options + QStringList{lacking});
        QCOMPARE(withLacking.err, QByteArray());
        QCOMPARE(withLacking.out, output(oracle, fontOption + theirs + utf8 + QStringList{lacking}, {}));
    }

    // Lines that start with characters the font lacks, before one wider than the
    // width: the line counts as empty, and the wide character is cut alone.
    void lackingBeforeTooWide_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // U+1F980 has no character in the standard font and W is wider than the given width, so
        // the run must cut W on its own as figlet does.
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
        // figlet is told -C utf8 so that it reads U+1F980 as one code point, as kavelo-banner
        // does.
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
        // Each message is only the start of the one-line error that follows the file's path.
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
        // The file stops just after the first "@@\n" found from byte 100, that is after 17 whole
        // characters of the 102.
        QTest::newRow("file ends before the required characters")
            << good.left(good.indexOf("@@\n", 100) + 3) << QByteArray("line 35: the file ends after 17 of the 102");
        QTest::newRow("code tag out of range") << good + "99999999999 TOO LARGE\nx@\nx@@\n"
                                               << QByteArray("line 206: the code tag '99999999999");
        QTest::newRow("code tag -1") << good + "-1\nx@\nx@@\n" << QByteArray("line 206: the code tag -1");
        QTest::newRow("code tag not a number") << good + "x41\nx@\nx@@\n" << QByteArray("line 206: 'x41' is not");
        // A sixth header field of 2 is a print direction the reader refuses.
        QTest::newRow("print direction 2")
            << smallFont("flf2a$ 2 2 8 -1 0 2", {}) << QByteArray("line 1: a print direction of 2");
        // Bytes that start with the ZIP local header signature are taken as an archive and fail as
        // one.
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
        // The whole error must be one line: the program's name, the path, then the message, ending
        // in a full stop.
        const QByteArray start = "kavelo-banner: " + QFile::encodeName(path) + ": ";
        QVERIFY2(run.err.startsWith(start + message) && run.err.endsWith(".\n") && run.err.count('\n') == 1,
                 run.err.constData());
    }

    // Files that are no font to read, whatever their names say, and fonts larger
    // than one can be: each ends at once, under a limit of memory that reading
    // them whole would pass, with the file and why, and exit status 1.
    void inputsWithinLimits_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("err");
        // %1 is the folder, which holds fifo.flf (a named pipe), zero.flf (a link to
        // /dev/zero), large.flf (a file of 65 MiB), bomb.flf and liar.flf (ZIP
        // archives of a font of over 100 MiB, liar.flf saying it is 1000 bytes).
        const QStringList make{QStringLiteral("--make-figlet-font"), QStringLiteral("%1/made.flf"),
                               QStringLiteral("--charset")};
        QTest::newRow("-f a named pipe named .flf")
            << QStringList{QStringLiteral("-f"), QStringLiteral("%1/fifo.flf"), QStringLiteral("AB")}
            << QByteArray("kavelo-banner: %1/fifo.flf: a named pipe, not a regular file.\n");
        QTest::newRow("-f a link to /dev/zero named .flf")
            << QStringList{QStringLiteral("-f"), QStringLiteral("%1/zero.flf"), QStringLiteral("AB")}
            << QByteArray("kavelo-banner: %1/zero.flf: a device, not a regular file.\n");
        QTest::newRow("--list-fonts a link to /dev/zero named .flf")
            << QStringList{QStringLiteral("--list-fonts"), QStringLiteral("%1/zero.flf")}
            << QByteArray("kavelo-banner: %1/zero.flf: a device, not a regular file.\n");
        QTest::newRow("-f a font file larger than 64 MiB")
            << QStringList{QStringLiteral("-f"), QStringLiteral("%1/large.flf"), QStringLiteral("AB")}
            << QByteArray("kavelo-banner: %1/large.flf: larger than 64 MiB.\n");
        QTest::newRow("-f a ZIP bomb")
            << QStringList{QStringLiteral("-f"), QStringLiteral("%1/bomb.flf"), QStringLiteral("AB")}
            << QByteArray("kavelo-banner: %1/bomb.flf: a ZIP archive that cannot be read: its font is larger "
                          "than 64 MiB.\n");
        QTest::newRow("-f a ZIP bomb that says its font is small")
            << QStringList{QStringLiteral("-f"), QStringLiteral("%1/liar.flf"), QStringLiteral("AB")}
            << QByteArray("kavelo-banner: %1/liar.flf: a ZIP archive that cannot be read: its font is larger "
                          "than 64 MiB.\n");
        QTest::newRow("--charset @/dev/zero")
            << make + QStringList{QStringLiteral("@/dev/zero")}
            << QByteArray("kavelo-banner: --charset: /dev/zero: cannot read it: a device, not a regular file.\n");
        QTest::newRow("--charset @ a named pipe")
            << make + QStringList{QStringLiteral("@%1/fifo.flf")}
            << QByteArray("kavelo-banner: --charset: %1/fifo.flf: cannot read it: a named pipe, not a regular "
                          "file.\n");
    }
    void inputsWithinLimits()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, err);
        QTemporaryDir folder;
        // Every row gets a named pipe and a link to /dev/zero, neither a regular file, and a 65
        // MiB file.
        QCOMPARE(mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("fifo.flf"))).constData(), 0600), 0);
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), folder.filePath(QStringLiteral("zero.flf"))));
        QFile large(folder.filePath(QStringLiteral("large.flf")));
        QVERIFY(large.open(QIODevice::WriteOnly) && large.write("flf2a$ 1 1 2 -1 0\n") > 0);
        // resize takes the file past 64 MiB without writing the bytes; the header line makes its
        // start look like a font.
        QVERIFY(large.resize(qint64(65) << 20));
        large.close();
        const QString test = QString::fromLatin1(QTest::currentDataTag());
        // The archives need python3 and take time, so only rows whose tag contains ZIP build them.
        if (test.contains(QStringLiteral("ZIP"))) {
            QVERIFY(writeZipBomb(folder.filePath(QStringLiteral("bomb.flf"))));
            QVERIFY(writeZipBomb(folder.filePath(QStringLiteral("liar.flf")), 1000));
            // The bomb must stay under 1 MiB on disk, so only its unpacked size is over the 64 MiB
            // limit.
            QCOMPARE_LT(QFileInfo(folder.filePath(QStringLiteral("bomb.flf"))).size(), 1 << 20);
        }

        // %1 in the arguments, and below in the expected error, becomes the temporary folder's
        // path.
        for (QString &argument : arguments)
            argument.replace(QLatin1String("%1"), folder.path());
        // Room for the program and a font of 64 MiB, not for 100 MiB of font nor
        // an endless one. AddressSanitizer's own reservations need more address
        // space than that: there the time limit alone stands.
        constexpr rlim_t memory = rlim_t(1536) << 20;
        // The limit is 1536 MiB of address space; under AddressSanitizer no limit is set at all.
        const QList<ResourceLimit> limits =
            addressSanitizer ? QList<ResourceLimit>() : QList<ResourceLimit>{{RLIMIT_AS, memory}};
        // 30 is the time limit, the only bound left under AddressSanitizer; a run that kept
        // reading a pipe or /dev/zero would reach it.
        const Finished run = runBannerLimited(arguments, limits, 30);
        QCOMPARE(run.err, err.replace("%1", folder.path().toUtf8()));
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        // For --make-figlet-font, the font file must not be created when its character set cannot
        // be read.
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("made.flf"))));
    }

    // The sub-characters of a font that would act on a terminal rather than show
    // are drawn as U+FFFD, said with the file and line, exit status 3; but only
    // in the characters drawn, and never the hardblank, which is a blank.
    void controlSubCharacters_data()
    {
        QTest::addColumn<QByteArray>("font");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        const QByteArray header = "flf2a$ 2 2 8 -1 0";
        const auto withA = [&](const QByteArray &row) { return smallFont(header, {{'A', row}}); };
        const QByteArray said = "kavelo-banner: %1: line 68: the font draws U+0041 with control characters; each is "
                                "drawn as U+FFFD.\n";
        const QByteArray fffd = "\xEF\xBF\xBD";
        // ESC and BEL each become U+FFFD, while "]0;T" between them is kept, on both rows.
        QTest::newRow("a title change, OSC")
            << withA("\x1B]0;T\x07") << QStringLiteral("A") << fffd + "]0;T" + fffd + "\n" + fffd + "]0;T" + fffd + "\n"
            << said;
        QTest::newRow("erase the screen, CSI 2J")
            << withA("\x1B[2J") << QStringLiteral("A") << fffd + "[2J\n" + fffd + "[2J\n"
            << said;
        // U+009B written in UTF-8 is a C1 control and is replaced like ESC.
        QTest::newRow("CSI as U+009B") << withA("\xC2\x9B"
                                                "2J")
                                       << QStringLiteral("A") << fffd + "2J\n" + fffd + "2J\n"
                                       << said;
        // Bytes that are not valid UTF-8 are read as Latin-1: 0x9B becomes a C1 control and is
        // replaced, and 0xE9 comes out as the two UTF-8 bytes of U+00E9.
        QTest::newRow("C1 of a Latin-1 font") << withA("\x9B"
                                                       "2J\xE9")
                                              << QStringLiteral("A") << fffd + "2J\xC3\xA9\n" + fffd + "2J\xC3\xA9\n"
                                              << said;
        QTest::newRow("right-to-left override") << withA("a\xE2\x80\xAE"
                                                         "b")
                                                << QStringLiteral("A") << "a" + fffd + "b\na" + fffd + "b\n"
                                                << said;
        QTest::newRow("left-to-right isolate") << withA("a\xE2\x81\xA6"
                                                        "b")
                                               << QStringLiteral("A") << "a" + fffd + "b\na" + fffd + "b\n"
                                               << said;
        // Each control becomes its own U+FFFD, the NUL too, since the row is built with an
        // explicit length of 5.
        QTest::newRow("backspace, DEL and NUL") << withA(QByteArray("a\x08\x7F\0b", 5)) << QStringLiteral("A")
                                                << "a" + fffd + fffd + fffd + "b\na" + fffd + fffd + fffd + "b\n"
                                                << said;
        // A tab inside a row is replaced too, not expanded to spaces.
        QTest::newRow("tab within a row") << withA("a\tb") << QStringLiteral("A") << "a" + fffd + "b\na" + fffd + "b\n"
                                          << said;
        // A's controls go unreported when the text uses only C: no warning, exit status 0.
        QTest::newRow("a character not drawn") << smallFont(header, {{'A', "\x1B[2J"}, {'C', "C"}})
                                               << QStringLiteral("C") << QByteArray("C\nC\n") << QByteArray();
        // With DEL as the hardblank it is a blank and shows as a space, with no warning.
        QTest::newRow("DEL as the hardblank") << smallFont("flf2a\x7F 2 2 8 -1 0", {{'A', "A\x7F"}})
                                              << QStringLiteral("A") << QByteArray("A \nA \n") << QByteArray();
    }
    void controlSubCharacters()
    {
        QFETCH(QByteArray, font);
        QFETCH(QString, text);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("controls.flf"));
        writeFile(path, font);
        const Finished run = runBanner({QStringLiteral("-f"), path, text});
        // %1 in the expected error becomes the path in the local 8-bit file name encoding, as the
        // program prints it.
        QCOMPARE(run.err, err.replace("%1", QFile::encodeName(path)));
        QCOMPARE(run.out, out);
        // Exit status 3 goes with the warning and 0 with none; the drawing is written in both
        // cases.
        QCOMPARE(run.exitCode, err.isEmpty() ? 0 : 3);
    }

    // Nor do they reach coloured output or documents, which still parse.
    void controlSubCharactersInFormats_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("ansi") << QStringList{QStringLiteral("-E"), QStringLiteral("ansi"),
                                             QStringLiteral("--text-color"), QStringLiteral("red")};
        QTest::newRow("irc") << QStringList{QStringLiteral("-E"), QStringLiteral("irc"), QStringLiteral("--text-color"),
                                            QStringLiteral("red")};
        QTest::newRow("html") << QStringList{QStringLiteral("-E"), QStringLiteral("html"),
                                             QStringLiteral("--standalone")};
        QTest::newRow("svg") << QStringList{QStringLiteral("-E"), QStringLiteral("svg")};
    }
    void controlSubCharactersInFormats()
    {
        QFETCH(QStringList, options);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("controls.flf"));
        // A's one row holds six controls: ESC, BEL, backspace, DEL, U+009B and U+202E; "]0;T"
        // between ESC and BEL is plain text.
        writeFile(path, smallFont("flf2a$ 2 2 8 -1 0", {{'A', "\x1B]0;T\x07\x08\x7F\xC2\x9B\xE2\x80\xAE"}}));
        const Finished run =
            runBanner(QStringList{QStringLiteral("-f"), path} + options + QStringList{QStringLiteral("AA")});
        QCOMPARE(run.exitCode, 3);
        const QString shown = QString::fromUtf8(run.out);
        // Six in a row of A, two rows, two As.
        QVERIFY2(shown.count(QChar(0xFFFD)) == 6 * 2 * 2, run.out.constData());
        // Besides the count, the whole output may hold no control but line ends and the ANSI and
        // IRC colour codes.
        QVERIFY2(!holdsControls(shown), run.out.constData());
        if (options.contains(QStringLiteral("svg")) || options.contains(QStringLiteral("html"))) {
            // The document is read from its first "<", and parsing to the end must raise no XML
            // error, so the replacements leave the markup well formed.
            QXmlStreamReader document(run.out.mid(run.out.indexOf('<')));
            while (!document.atEnd())
                document.readNext();
            QVERIFY2(!document.hasError(), qPrintable(document.errorString()));
        }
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
        // B's rows end in the $ hardblank, which prints as a trailing space that is kept, and the
        // space itself is the hardblank alone.
        QTest::newRow("hardblank as blank, kept at the end") << QStringLiteral(" B") << QByteArray(" B \n B \n");
    }
    void codeTagsAndHardblanks()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, out);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("tags.flf"));
        // The ninth header field declares 5 code-tagged characters: 0x100 is hexadecimal 256, 0401
        // is octal 257, -0x5 is negative and dropped, 65 redraws A over its required drawing, and
        // 0 draws any code the font lacks.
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
        // Named with its extension, monospace reaches the FIGlet font in second.
        QTest::newRow("the FIGlet font when named with its extension")
            << QStringList{QStringLiteral("-f"), QStringLiteral("monospace.flf")} << QByteArray("M\nM\n");
        // -s, -b and -m leave a FIGlet or TOIlet font's output unchanged.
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
        // The -d folders are given first, then second, and searched in that order.
        const Finished run = runBanner(folders + arguments + QStringList{QStringLiteral("I")});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.out, out);
    }

    // A FIGlet font of the name comes before a face of that name, which its style
    // or its font file's path still reaches.
    void figletFontBeforeFace_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<bool>("figlet");
        QTest::newRow("a family's name") << QStringLiteral("DejaVu Sans") << true;
        QTest::newRow("a generic family's name") << QStringLiteral("monospace") << true;
        QTest::newRow("the family with its style") << QStringLiteral("DejaVu Sans Book") << false;
        QTest::newRow("the face's font file")
            << QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf") << false;
    }
    void figletFontBeforeFace()
    {
        QFETCH(QString, font);
        QFETCH(bool, figlet);
        QTemporaryDir folder;
        writeFile(folder.filePath(QStringLiteral("DejaVu Sans.flf")), smallFont("flf2a$ 2 2 8 -1 0", {{'I', "F"}}));
        writeFile(folder.filePath(QStringLiteral("monospace.flf")), smallFont("flf2a$ 2 2 8 -1 0", {{'I', "F"}}));
        const Finished run =
            runBanner({QStringLiteral("-d"), folder.path(), QStringLiteral("-f"), font, QStringLiteral("I")});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        // Through a style or a font file's path a face is drawn instead: more than two rows and no
        // F.
        if (figlet)
            QCOMPARE(run.out, QByteArray("F\nF\n"));
        else
            QVERIFY2(run.out.count('\n') > 2 && !run.out.contains('F'), run.out.constData());
    }

    void help()
    {
        const Finished run = runBanner({QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        // Each string must appear somewhere in the --help output.
        for (const char *option : {"-d, --figlet-dir <DIR>", "--layout <LAYOUT>", "FIGlet font (.flf,"})
            QVERIFY2(run.out.contains(option), option);
    }

    void notFound()
    {
        const Finished run = runBanner({QStringLiteral("-f"), QStringLiteral("nosuchfont.tlf"), QStringLiteral("A")});
        QCOMPARE(run.exitCode, 1);
        // With no -d, the message names only the system folder, and the .tlf extension stays in
        // the quoted name.
        QCOMPARE(run.err, QByteArray("kavelo-banner: no FIGlet font \"nosuchfont.tlf\" in /usr/share/figlet.\n"));
    }

    // Marked among the families, sorted with them; those of -d too.
    void listed()
    {
        QTemporaryDir folder;
        writeFile(folder.filePath(QStringLiteral("Liberation Kavelo.flf")), smallFont("flf2a$ 2 2 8 -1 0", {}));
        // The filter "liberation" matches "Liberation Kavelo", and the FIGlet font is marked and
        // sorted among the families.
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
        // Each line of input is two rows; without --gap, B's rows follow A's at once.
        QTest::newRow("no gap") << QStringList{} << QByteArray("A\nA\nB\nB\n");
        QTest::newRow("--gap 2") << QStringList{QStringLiteral("--gap"), QStringLiteral("2")}
                                 << QByteArray("A\nA\n\n\nB\nB\n");
        // --crlf ends every row with CR LF, and --gap 0 adds no blank line.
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
        // Two lines of input, A then B, each a banner line of its own.
        const Finished run = runBanner(QStringList{QStringLiteral("-f"), path} + options, "A\nB\n");
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.out, out);
    }
};

QTEST_GUILESS_MAIN(TestFigletFonts)
#include "test_figletfonts.moc"
