/*
 * Runs the kavelo-banner program through runBanner and checks which font face it draws, what it
 * refuses with which message and exit status, and what --list-fonts prints. initTestCase runs
 * first: it has a Python script write fixture fonts into a temporary directory, makes a named pipe
 * there, and checks that two installed fonts the rows name are present. drawsFace runs three
 * invocations per row and requires the first banner to equal the second and differ from the third.
 * refused and listFonts compare exact standard output, standard error and exit code. The rows
 * depend on the DejaVu, Liberation and IPA fonts and on fc-match being installed.
 */
#include "tests/cli/runbanner.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Both paths end in a slash so that a file name can be appended directly.
const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
const QString liberation = QStringLiteral("/usr/share/fonts/truetype/liberation/");

// The words of a command line, from UTF-8.
// The family fontconfig's own matching gives a name.
QByteArray preferredFamily(const char *name)
{
    // The format %{family[0]} makes fc-match print only the first family name, with no newline, so
    // the bytes can be passed on as a face name as they are.
    QProcess match;
    match.start(QStringLiteral("fc-match"),
                {QStringLiteral("-f"), QStringLiteral("%{family[0]}"), QString::fromUtf8(name)});
    match.waitForFinished();
    // An empty array results if fc-match printed nothing.
    return match.readAllStandardOutput();
}

// Each word is decoded from UTF-8 so that the Japanese names and text reach the program intact, in
// the order given.
QStringList words(std::initializer_list<const char *> list)
{
    QStringList arguments;
    for (const char *word : list)
        arguments << QString::fromUtf8(word);
    return arguments;
}

} // namespace

// Which face a font file or a face name draws, told by the banner it makes against
// that of the same face chosen another way, and what is said when there is none.
class TestFontFaces : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The fixture directory is created with the test object; without it nothing below can be
        // made.
        QVERIFY(fixtures.isValid());
        // Debian's python3, the one python3-fonttools serves.
        QProcess maker;
        // The script path comes from the build definition KAVELO_TEST_FONTS_SCRIPT, and the script
        // is given the directory to write into.
        maker.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KAVELO_TEST_FONTS_SCRIPT), fixtures.path()});
        // Building the fixtures may take up to two minutes before the test gives up.
        QVERIFY(maker.waitForFinished(120000));
        // On a failing script its standard error becomes the failure message.
        QVERIFY2(maker.exitStatus() == QProcess::NormalExit && maker.exitCode() == 0,
                 maker.readAllStandardError().constData());
        // Opening a FIFO for reading blocks until a writer appears, so the "named pipe, not read"
        // row passes only if the file is refused by its type before any read; mode 0600 lets only
        // the owner read and write.
        QCOMPARE(mkfifo(QFile::encodeName(fixture("pipe")).constData(), 0600), 0);
        // Two rows name these files directly; a missing one fails here with its path.
        for (const QString &installed : {dejavu + QStringLiteral("DejaVuSans-ExtraLight.ttf"),
                                         liberation + QStringLiteral("LiberationSerif-Italic.ttf")})
            QVERIFY2(QFileInfo::exists(installed), qPrintable(installed));
    }

    // Each banner in 14 px, compact mode. The face drawn makes the same banner as
    // the one chosen another way, and another than the face it must not be.
    void drawsFace_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("sameAs");
        QTest::addColumn<QStringList>("notAs");

        // Per the listFonts row, the collection's faces are 0 Liberation Sans Bold, 1 Liberation
        // Sans Regular and 2 Liberation Serif Italic.
        const QString collection = fixture("collection.ttc");
        const QString kavelo = QStringLiteral("Kavelo");
        // Every comparison draws the same word, Kavelo, so only the face can make the banners
        // differ.
        const auto face = [&](std::initializer_list<const char *> list) { return words(list) << kavelo; };

        QTest::newRow("file of a bold face, its family installed: bold")
            << QStringList{QStringLiteral("-f"), dejavu + QStringLiteral("DejaVuSans-Bold.ttf"), kavelo}
            << face({"-f", "DejaVu Sans", "-b"}) << face({"-f", "DejaVu Sans"});
        QTest::newRow("file of an italic face: italic")
            << QStringList{QStringLiteral("-f"), liberation + QStringLiteral("LiberationSerif-Italic.ttf"), kavelo}
            << face({"-f", "Liberation Serif", "-i"}) << face({"-f", "Liberation Serif"});
        QTest::newRow("file of a face neither bold nor italic: that face")
            << QStringList{QStringLiteral("-f"), dejavu + QStringLiteral("DejaVuSans-ExtraLight.ttf"), kavelo}
            << face({"-f", "DejaVu Sans ExtraLight"}) << face({"-f", "DejaVu Sans"});
        QTest::newRow("collection whose first face is bold")
            << QStringList{QStringLiteral("-f"), collection, kavelo} << face({"-f", "Liberation Sans", "-b"})
            << face({"-f", "Liberation Sans"});
        // Face 1 is the regular one, so it must differ from the bold that face 0 draws.
        QTest::newRow("collection, --face-index 1")
            << QStringList{QStringLiteral("-f"), collection, QStringLiteral("--face-index"), QStringLiteral("1"),
                           kavelo}
            << face({"-f", "Liberation Sans"}) << face({"-f", "Liberation Sans", "-b"});
        // The --face-index=2 form, with an equals sign, is tried here as well.
        QTest::newRow("collection, --face-index 2: a face of another family")
            << QStringList{QStringLiteral("-f"), collection, QStringLiteral("--face-index=2"), kavelo}
            << face({"-f", "Liberation Serif", "-i"}) << face({"-f", "Liberation Sans", "-i"});

        // A generic family is the face fontconfig prefers for it on this machine.
        for (const char *generic : {"sans-serif", "Sans", "serif", "monospace", "Mono"}) {
            // The family is looked up while the rows are built, so each row follows this machine's
            // fontconfig setup.
            const QByteArray family = preferredFamily(generic);
            // The printf-style name keeps each generic row distinct.
            QTest::addRow("generic family %s", generic)
                << face({"-f", generic}) << face({"-f", family.constData()}) << face({"-f", "Liberation Sans"});
        }
        QTest::newRow("family and style")
            << face({"-f", "DejaVu Sans Bold"}) << face({"-f", "DejaVu Sans", "-b"}) << face({"-f", "DejaVu Sans"});
        // Case is ignored in both family and style, and -i on top of Bold must reach the family's
        // BoldOblique file.
        QTest::newRow("family and style in other case, and -i: the family's own bold oblique")
            << face({"-f", "dejavu sans BOLD", "-i"})
            << QStringList{QStringLiteral("-f"), dejavu + QStringLiteral("DejaVuSans-BoldOblique.ttf"), kavelo}
            << face({"-f", "DejaVu Sans", "-i"});
        // Condensed is a style neither bold nor italic, so the match is checked against its own
        // file and must differ from the family with -bi.
        QTest::newRow("family and a style neither bold nor italic")
            << face({"-f", "DejaVu Sans Condensed Bold Oblique"})
            << QStringList{QStringLiteral("-f"), dejavu + QStringLiteral("DejaVuSansCondensed-BoldOblique.ttf"), kavelo}
            << face({"-f", "DejaVu Sans", "-bi"});
        QTest::newRow("metric-compatible face and style")
            << face({"-f", "Arial Bold Italic"}) << face({"-f", "Liberation Sans", "-bi"})
            << face({"-f", "Liberation Sans"});
        QTest::newRow("other name of some faces of a family: those faces")
            << face({"-f", "DejaVu Sans Light"}) << face({"-f", "DejaVu Sans ExtraLight"})
            << face({"-f", "DejaVu Sans"});
        // The text drawn is Japanese here, and the face must match IPAGothic and not the
        // proportional IPAPGothic.
        QTest::newRow("Japanese name") << words({"-f", "IPAゴシック", "漢字かな"})
                                       << words({"-f", "IPAGothic", "漢字かな"})
                                       << words({"-f", "IPAPGothic", "漢字かな"});
    }
    void drawsFace()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, sameAs);
        QFETCH(QStringList, notAs);

        // All three runs get the same pixel size, so only the face arguments differ between them.
        const QStringList size{QStringLiteral("--pixel-size"), QStringLiteral("14")};
        const Finished run = runBanner(size + arguments);
        const Finished same = runBanner(size + sameAs);
        const Finished other = runBanner(size + notAs);
        // Only the run under test must be silent on standard error; the other two need only
        // succeed.
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(same.exitCode, 0);
        QCOMPARE(other.exitCode, 0);
        // Without this check, two empty outputs would count as the same banner.
        QVERIFY(!run.out.isEmpty());
        QCOMPARE(run.out, same.out);
        // On failure, the drawn banner is printed as the message.
        QVERIFY2(run.out != other.out, run.out.constData());
    }

    // Nothing is drawn: what is said, and the exit status.
    void refused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("err");

        // The collection path as UTF-8 bytes, used to build the expected messages.
        const QByteArray collection = fixture("collection.ttc").toUtf8();
        QTest::newRow("empty face name: nothing alike")
            << words({"-f", "", "x"}) << 1
            << QByteArray("kavelo-banner: no font face \"\" here, nor one of a name like it; --list-fonts lists those "
                          "installed.\n");
        QTest::newRow("no face alike, however short the names installed")
            << words({"-f", "Verdana", "x"}) << 1
            << QByteArray("kavelo-banner: no font face \"Verdana\" here, nor one of a name like it; --list-fonts lists "
                          "those installed.\n");
        // Heavy is not a Liberation Serif style, so the family itself is the one suggestion.
        QTest::newRow("a style the family lacks: the family named first")
            << words({"-f", "Liberation Serif Heavy", "x"}) << 1
            << QByteArray("kavelo-banner: no font face \"Liberation Serif Heavy\" here; the closest installed: "
                          "\"Liberation Serif\".\n");
        // The message starts with the path exactly as it was given.
        QTest::newRow("directory") << QStringList{QStringLiteral("-f"), fixtures.path(), QStringLiteral("x")} << 1
                                   << "kavelo-banner: " + fixtures.path().toUtf8()
                                          + ": a directory, not a font file.\n";
        QTest::newRow("directory given as a name")
            << words({"-f", ".", "x"}) << 1 << QByteArray("kavelo-banner: .: a directory, not a font file.\n");
        QTest::newRow("named pipe, not read")
            << QStringList{QStringLiteral("-f"), fixture("pipe"), QStringLiteral("x")} << 1
            << "kavelo-banner: " + fixture("pipe").toUtf8() + ": a named pipe, not a font file.\n";
        QTest::newRow("device") << words({"-f", "/dev/null", "x"}) << 1
                                << QByteArray("kavelo-banner: /dev/null: a device, not a font file.\n");
        // With 3 faces numbered 0 to 2, index 3 is one past the last.
        QTest::newRow("face index beyond a collection")
            << words({"-f", collection.constData(), "--face-index", "3", "x"}) << 1
            << "kavelo-banner: " + collection + ": no face 3; the file holds 3 faces, numbered 0 to 2.\n";
        // For a single face the wording is singular: "1 face, number 0".
        QTest::newRow("face index beyond a file of one face")
            << words({"-f", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "--face-index", "1", "x"}) << 1
            << QByteArray("kavelo-banner: /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf: no face 1; the file "
                          "holds 1 face, number 0.\n");
        // Even index 0 is refused when -f names a face rather than a file.
        QTest::newRow("face index of a face name")
            << words({"-f", "DejaVu Sans", "--face-index", "0", "x"}) << 1
            << QByteArray("kavelo-banner: --face-index: \"DejaVu Sans\" is a face name; only the faces of a font "
                          "file are numbered.\n");
        // No -f is given, so the refusal rests on the option value alone; it is a usage error with
        // exit status 2, its text formed by usageError.
        QTest::newRow("face index negative") << words({"--face-index", "-1", "x"}) << 2
                                             << usageError("--face-index: -1 is too small; the first face is 0.");
    }
    void refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, err);

        const Finished run = runBanner(arguments);
        // The whole of standard error is compared, and nothing may reach standard output.
        QCOMPARE(run.err, err);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.exitCode, exitCode);
    }

    // A font file's faces, numbered; names found by any of them.
    void listFonts_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");

        // A font file lists each face as its index, a colon and the face's full name, one per
        // line.
        QTest::newRow("collection")
            << QStringList{QStringLiteral("--list-fonts"), fixture("collection.ttc")} << 0
            << QByteArray("0: Liberation Sans Bold\n1: Liberation Sans Regular\n2: Liberation Serif Italic\n")
            << QByteArray();
        QTest::newRow("file of one face")
            << words({"--list-fonts", "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"}) << 0
            << QByteArray("0: DejaVu Sans Condensed Bold\n") << QByteArray();
        // A pattern that is not a file lists the installed names containing it, one per line.
        QTest::newRow("Japanese names, found by part of them")
            << words({"--list-fonts", "ゴシック"}) << 0 << QByteArray("IPA Pゴシック\nIPAゴシック\n") << QByteArray();
        // "ipa" is matched regardless of case, and each family is listed under its own Latin name.
        QTest::newRow("a family by its own name when that contains the pattern")
            << words({"--list-fonts", "ipa"}) << 0 << QByteArray("IPAGothic\nIPAPGothic\n") << QByteArray();
        // The file exists but is not a font, and the message differs from that for a missing path.
        QTest::newRow("no font file")
            << words({"--list-fonts", "/etc/fonts/fonts.conf"}) << 1 << QByteArray()
            << QByteArray("kavelo-banner: /etc/fonts/fonts.conf: not a font file that can be read.\n");
        QTest::newRow("missing file") << words({"--list-fonts", "/no/such/font.ttc"}) << 1 << QByteArray()
                                      << QByteArray("kavelo-banner: /no/such/font.ttc: no such font file.\n");
    }
    void listFonts()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);

        const Finished run = runBanner(arguments);
        QCOMPARE(run.out, out);
        QCOMPARE(run.err, err);
        QCOMPARE(run.exitCode, exitCode);
    }

private:
    // Fixture names are ASCII, so decoding them as Latin-1 is enough.
    QString fixture(const char *name) const { return fixtures.filePath(QString::fromLatin1(name)); }

    // Created when the test object is constructed and removed with it, along with the fonts and
    // the pipe inside.
    QTemporaryDir fixtures;
};

// Builds the main function that runs initTestCase first and then every private slot with each of
// its data rows.
QTEST_MAIN(TestFontFaces)
#include "test_fontfaces.moc"
