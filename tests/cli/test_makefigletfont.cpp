/*
 * Tests kavelo-banner's --make-figlet-font from outside, by running the program through runBanner
 * or runBannerLimited. It checks the font file made, its header and comments, what figlet or
 * toilet print from it, which kinds of output path are written or refused, and that failed writes
 * and bad arguments leave the folder as it was. Expected figures come from the engine itself:
 * requestOf parses the same options with CommandLine, and bannerOf draws a single character with
 * MakeBanner. This lets each printed figure be compared row by row with the engine's drawing.
 * Tests that need figlet, toilet, python3 with fontTools, mount or mknod skip when the tool is
 * absent or not permitted.
 */
#include "cli/commandline.h"
#include "compose/makebanner.h"
#include "draw/fontcontext.h"
#include "draw/workbitmap.h"
#include "encode/encode.h"
#include "figlet/charsets.h"
#include "tests/cli/runbanner.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace kavelo;

namespace {

// Faces read straight from these paths by fontTools in the comments test. When a face cannot be
// read, its names come back empty and that row is skipped.
const QString dejaVuSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
const QString liberationSans = QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
const QString ipaGothic = QStringLiteral("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf");

// Runs a program other than kavelo-banner with the input on its standard input.
Finished runProgram(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(program, arguments);
    // The input is written in full and the write channel closed, so the program sees the end of
    // its standard input. Without the close, a program reading to the end would wait until the
    // two-minute timeout.
    process.write(input);
    process.closeWriteChannel();
    // On a timeout or a crash, a default Finished is returned instead of the program's results.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// The request kavelo-banner makes of the options, as it reads them.
BannerRequest requestOf(const QStringList &options)
{
    CommandLine commandLine;
    // The program's name goes first, as argv[0] does. Options that do not parse stop the whole
    // run, since every test passes options meant to be valid.
    if (!commandLine.parse(QStringList{QStringLiteral("kavelo-banner")} + options))
        qFatal("%s", qPrintable(commandLine.usageError()));
    return commandLine.options().request;
}

// The engine's own banner of a character alone, untrimmed, row by row.
QStringList bannerOf(BannerRequest request, char32_t code)
{
    // fromUcs4 with a length of one gives one code point, as a surrogate pair when it lies beyond
    // the BMP. trim is turned off so the blank rows and columns figlet prints are kept too.
    request.text = QString::fromUcs4(&code, 1);
    request.trim = false;
    WorkBitmap bitmap;
    FontContext fonts;
    // MakeBanner ends every row with CR LF, so splitting leaves one empty string after the last
    // row.
    QStringList rows = MakeBanner(request, bitmap, fonts).split(QStringLiteral("\r\n"));
    rows.removeLast(); // after the last row's end
    return rows;
}

// The characters one a line, as figlet and toilet read a figure a line.
QByteArray linesOf(const QList<char32_t> &codes)
{
    QByteArray lines;
    for (char32_t code : codes)
        lines += QString::fromUcs4(&code, 1).toUtf8() + '\n';
    return lines;
}

QStringList rowsOfOutput(const QByteArray &out)
{
    QStringList rows = QString::fromUtf8(out).split(u'\n');
    // Only the single empty string left by the final newline is removed.
    if (rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

// The folder's files and their contents.
QMap<QString, QByteArray> filesIn(const QString &path)
{
    QMap<QString, QByteArray> files;
    // Hidden entries are included. Without QDir::System, named pipes, sockets and devices are left
    // out. A folder, or a file that cannot be opened, maps to empty contents. The map is sorted by
    // name, so comparing two of them does not depend on listing order.
    for (const QFileInfo &entry : QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        QFile file(entry.filePath());
        files[entry.fileName()] = entry.isDir() || !file.open(QIODevice::ReadOnly) ? QByteArray() : file.readAll();
    }
    return files;
}

// The comment lines of a FIGlet font file, as its header counts them.
QStringList commentsOf(const QByteArray &font)
{
    const QStringList lines = QString::fromUtf8(font).split(u'\n');
    const QStringList header = lines.first().split(u' ');
    // In a FIGlet header such as "flf2a$ 1 1 2 -1 0", the sixth field counts the comment lines
    // that follow it. A header without that field reads as zero comments.
    return lines.mid(1, header.value(5).toInt());
}

// The face's names as python3-fonttools reads them from its Windows English records.
QJsonObject namesFromFontTools(const QString &path)
{
    const QString script = QStringLiteral("import json, sys\n"
                                          "from fontTools.ttLib import TTFont\n"
                                          "name = TTFont(sys.argv[1])['name']\n"
                                          "text = lambda i: (name.getName(i, 3, 1, 0x409) or '').__str__()\n"
                                          "print(json.dumps({str(i): text(i) for i in (0, 1, 2, 13, 14)}))\n");
    const Finished run = runProgram(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path}, {});
    // A failed run, because fontTools is missing or cannot open the face, gives an empty object,
    // which comments takes as a reason to skip.
    if (run.exitCode != 0)
        return {};
    return QJsonDocument::fromJson(run.out).object();
}

// Puts the label on the first line of a notice only. For example, "A\nB" with "Font licence: "
// gives "Font licence: A" and "B". Empty text gives no lines, so a missing notice adds no comment.
QStringList labelled(const QString &label, const QString &text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    lines.first().prepend(label);
    return lines;
}

// The kind of file at path, links followed: S_IFREG, S_IFCHR and so on; 0 for none.
mode_t kindOf(const QString &path)
{
    struct stat status;
    // stat follows symbolic links, and masking with S_IFMT keeps only the type bits. A failed stat
    // gives 0, which equals none of the S_IF values.
    return stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// A small font to make, quickly: its arguments after the file's name.
const QStringList smallFontOptions{QStringLiteral("-f"), QStringLiteral("DejaVu Sans"), QStringLiteral("-s"),
                                   QStringLiteral("6")};

} // namespace

// Each slot works in its own temporary folder, which is removed when the slot returns.
class TestMakeFigletFont : public QObject {
    Q_OBJECT
private slots:
    // Every character of the set, printed by figlet (or by toilet, for a .tlf
    // font) from the made font, is the engine's banner of it alone: untrimmed,
    // at the line height every character of the font shares.
    void readBack_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("charset");
        QTest::addColumn<QString>("fileName");
        // The characters to print; empty for the whole set.
        QTest::addColumn<QString>("sample");

        // At 17 pixels, compact mode's two pixels a row leave an odd pixel over.
        const QStringList liberation{QStringLiteral("-f"), QStringLiteral("Liberation Sans"),
                                     QStringLiteral("--pixel-size"), QStringLiteral("17")};
        const QStringList ipa{QStringLiteral("-f"), QStringLiteral("IPAGothic")};
        QTest::newRow("ascii, compact, an odd height")
            << liberation << QStringLiteral("ascii") << QStringLiteral("made.flf") << QString();
        QTest::newRow("ascii, ordinary, with the usual hardblank and end marks as cells")
            << liberation + QStringList{QStringLiteral("-m"), QStringLiteral("ordinary"), QStringLiteral("--dot"),
                                        QStringLiteral("$"),  QStringLiteral("--space"),  QStringLiteral("@")}
            << QStringLiteral("ascii") << QStringLiteral("made.flf") << QString();
        QTest::newRow("latin1, braille: cells two pixels wide, the German letters in their places")
            << QStringList{QStringLiteral("-f"), QStringLiteral("DejaVu Serif"), QStringLiteral("-i"),
                           QStringLiteral("-m"), QStringLiteral("braille")}
            << QStringLiteral("latin1") << QStringLiteral("made.flf") << QString();
        QTest::newRow("ascii, quadrant, bold and underlined, in points at another dpi")
            << QStringList{QStringLiteral("-f"),      QStringLiteral("Liberation Serif"),
                           QStringLiteral("-bu"),     QStringLiteral("-s"),
                           QStringLiteral("9"),       QStringLiteral("--dpi"),
                           QStringLiteral("144"),     QStringLiteral("-m"),
                           QStringLiteral("quadrant")}
            << QStringLiteral("ascii") << QStringLiteral("made.flf") << QString();
        QTest::newRow("kana, half blocks") << ipa + QStringList{QStringLiteral("-m"), QStringLiteral("half")}
                                           << QStringLiteral("kana") << QStringLiteral("made.flf") << QString();
        // Only the six sample characters are printed, not the whole set.
        QTest::newRow("jis-level1, ordinary with wide strings")
            << ipa
                   + QStringList{QStringLiteral("-s"), QStringLiteral("9"), QStringLiteral("-m"),
                                 QStringLiteral("ordinary")}
            << QStringLiteral("jis-level1") << QStringLiteral("made.flf")
            << QStringLiteral("\u4E00\u4E9C\u65E5\u672C\u8155\u9F8D");
        // The .tlf ending makes readBack print with toilet rather than figlet.
        QTest::newRow("kana as a TOIlet font")
            << ipa << QStringLiteral("kana") << QStringLiteral("made.tlf") << QString();
        QTest::newRow("ascii as a TOIlet font, braille")
            << liberation + QStringList{QStringLiteral("-m"), QStringLiteral("braille")} << QStringLiteral("ascii")
            << QStringLiteral("made.tlf") << QString();
    }
    void readBack()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, charset);
        QFETCH(QString, fileName);
        QFETCH(QString, sample);

        const bool toilet = fileName.endsWith(QLatin1String(".tlf"));
        const QString reader =
            QStandardPaths::findExecutable(toilet ? QStringLiteral("toilet") : QStringLiteral("figlet"));
        if (reader.isEmpty())
            QSKIP("figlet or toilet is not installed");

        QTemporaryDir folder;
        const QString path = folder.filePath(fileName);
        // The run must write nothing to standard error and exit with 0, and the folder must then
        // hold the font alone, with no temporary file beside it.
        const Finished made = runBanner(
            QStringList{QStringLiteral("--make-figlet-font"), path, QStringLiteral("--charset"), charset} + options);
        QCOMPARE(made.err, QByteArray());
        QCOMPARE(made.exitCode, 0);
        QCOMPARE(filesIn(folder.path()).keys(), QStringList{fileName});

        QString problem;
        QList<char32_t> codes;
        // toUcs4 gives one entry for each code point, so a character beyond the BMP is one figure.
        for (char32_t code : sample.toUcs4())
            codes << code;
        if (codes.isEmpty())
            codes = characterSet(charset, problem).value();
        // toilet finds a font by its absolute path only from the root folder; in
        // its folder, by name, from anywhere.
        QStringList arguments =
            toilet ? QStringList{QStringLiteral("-d"), folder.path(), QStringLiteral("-f"), fileName}
                   : QStringList{QStringLiteral("-f"), path, QStringLiteral("-C"), QStringLiteral("utf8")};
        // -W asks for full width, and the very wide output width keeps any figure from wrapping
        // onto more rows.
        arguments << QStringLiteral("-W") << QStringLiteral("-w") << QStringLiteral("100000");
        const Finished printed = runProgram(reader, arguments, linesOf(codes));
        QCOMPARE(printed.err, QByteArray());
        QCOMPARE(printed.exitCode, 0);

        const BannerRequest request = requestOf(options);
        const QStringList rows = rowsOfOutput(printed.out);
        // The first character's height is used for all of them. The row count must then equal the
        // number of characters times the height, and a height above one rules out empty output.
        const qsizetype height = bannerOf(request, codes.first()).size();
        QVERIFY(height > 1);
        QCOMPARE(rows.size(), codes.size() * height);
        for (qsizetype i = 0; i < codes.size(); ++i) {
            const QStringList banner = bannerOf(request, codes[i]);
            // On a mismatch, the message gives the code point in hex with the printed and drawn
            // figures.
            QVERIFY2(rows.mid(i * height, height) == banner,
                     qPrintable(QStringLiteral("U+%1 printed\n%2\ndrawn\n%3")
                                    .arg(QString::number(codes[i], 16), rows.mid(i * height, height).join(u'\n'),
                                         banner.join(u'\n'))));
        }
    }

    // figlet puts the characters side by side, as wide as they were drawn,
    // without being told: the font's own layout is full width.
    void fullWidthByDefault()
    {
        const QString figlet = QStandardPaths::findExecutable(QStringLiteral("figlet"));
        if (figlet.isEmpty())
            QSKIP("figlet is not installed");
        const QStringList options{QStringLiteral("-f"), QStringLiteral("DejaVu Sans"), QStringLiteral("-m"),
                                  QStringLiteral("half")};
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("made.flf"));
        QCOMPARE(runBanner(QStringList{QStringLiteral("--make-figlet-font"), path} + options).exitCode, 0);

        const QString text = QStringLiteral("AVATAR, Wolf.");
        // No -W is given, so figlet lays the figures out as the font's header tells it.
        const Finished printed =
            runProgram(figlet, {QStringLiteral("-f"), path, QStringLiteral("-w"), QStringLiteral("1000"), text}, {});
        QCOMPARE(printed.exitCode, 0);
        const BannerRequest request = requestOf(options);
        // The expected rows are each character's own banner set side by side. QChar is enough here
        // because the text lies in the BMP.
        QStringList joined = bannerOf(request, text.front().unicode());
        for (QChar c : text.mid(1)) {
            const QStringList banner = bannerOf(request, c.unicode());
            // Relies on every character's banner having as many rows as the first one's.
            for (qsizetype row = 0; row < joined.size(); ++row)
                joined[row] += banner[row];
        }
        QCOMPARE(rowsOfOutput(printed.out), joined);
    }

    // The header's height is that of every banner, and its baseline is the row
    // that the foot of H, drawn alone, stands in.
    void heightAndBaseline_data()
    {
        QTest::addColumn<QStringList>("options");
        // The string that fills an empty cell in that mode. A row made only of it counts as blank.
        QTest::addColumn<QString>("blank");

        const QStringList mono{QStringLiteral("-f"), QStringLiteral("Liberation Mono"), QStringLiteral("--pixel-size"),
                               QStringLiteral("23")};
        QTest::newRow("compact: two pixels a row") << mono << QStringLiteral(" ");
        QTest::newRow("ordinary: one pixel a row")
            << mono + QStringList{QStringLiteral("-m"), QStringLiteral("ordinary")} << QStringLiteral("\u3000");
        QTest::newRow("braille: four pixels a row")
            << mono + QStringList{QStringLiteral("-m"), QStringLiteral("braille")} << QStringLiteral("\u2800");
    }
    void heightAndBaseline()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, blank);

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("made.flf"));
        const Finished made = runBanner(QStringList{QStringLiteral("--make-figlet-font"), path} + options);
        QCOMPARE(made.exitCode, 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> header = file.readLine().split(' ');

        const QStringList banner = bannerOf(requestOf(options), U'H');
        qsizetype foot = banner.size() - 1;
        // Walks up from the bottom row to the last one holding anything but blanks. H has no
        // descender, so that row is its foot. For example, ten rows whose last two are blank give
        // foot 7 and a baseline of 8.
        while (foot > 0 && QString(banner[foot]).remove(blank).isEmpty())
            --foot;
        QVERIFY(foot + 1 < banner.size()); // room below it for descenders
        // Header field 2 is the height in rows, and field 3 is the baseline counted from the top,
        // so it is the foot's index plus one.
        QCOMPARE(header.value(1).toInt(), banner.size());
        QCOMPARE(header.value(2).toInt(), foot + 1);
    }

    // The comments name the face, its size and mode, and carry the notices of its
    // name table word for word, as python3-fonttools reads them.
    void comments_data()
    {
        QTest::addColumn<QString>("fontFile");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("charset");
        QTest::addColumn<QString>("drawn");

        QTest::newRow("DejaVu Sans: a licence of many lines")
            << dejaVuSans << QStringList() << QStringLiteral("ascii")
            << QStringLiteral("12 points (16 pixels at 96 dpi), compact mode");
        QTest::newRow("Liberation Sans, underlined and struck out, in pixels")
            << liberationSans << QStringList{QStringLiteral("--pixel-size"), QStringLiteral("30"),
                                             QStringLiteral("-u"),           QStringLiteral("--strikeout"),
                                             QStringLiteral("-m"),           QStringLiteral("ordinary"),
                                             QStringLiteral("--dot"),        QStringLiteral("#"),
                                             QStringLiteral("--space"),      QStringLiteral(".")}
            << QStringLiteral("latin1")
            << QStringLiteral("(underlined, struck out) at 30 pixels, ordinary mode, dot \"#\" and space \".\"");
        QTest::newRow("IPAGothic, a Japanese face")
            << ipaGothic << QStringList{QStringLiteral("-m"), QStringLiteral("braille")} << QStringLiteral("kana")
            << QStringLiteral("12 points (16 pixels at 96 dpi), braille mode");
    }
    void comments()
    {
        QFETCH(QString, fontFile);
        QFETCH(QStringList, options);
        QFETCH(QString, charset);
        QFETCH(QString, drawn);

        const QJsonObject names = namesFromFontTools(fontFile);
        if (names.isEmpty())
            QSKIP("python3-fonttools cannot read the face");
        QVERIFY(!names[QStringLiteral("0")].toString().isEmpty());

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("made.flf"));
        const Finished made = runBanner(QStringList{QStringLiteral("--make-figlet-font"), path, QStringLiteral("-f"),
                                                    fontFile, QStringLiteral("--charset"), charset}
                                        + options);
        QCOMPARE(made.exitCode, 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList comments = commentsOf(file.readAll());

        const QString version = QString::fromUtf8(runBanner({QStringLiteral("-v")}).out).trimmed();
        QVERIFY(version.startsWith(QLatin1String("kavelo-banner ")));
        // Family and subfamily joined by a space: the face name the first comment must carry.
        const QString face = names[QStringLiteral("1")].toString() + u' ' + names[QStringLiteral("2")].toString();
        QVERIFY2(comments.value(0).startsWith(QStringLiteral("Made by %1 from %2 ").arg(version, face)),
                 qPrintable(comments.value(0)));
        // The first comment ends with the size and mode it was drawn at, followed by a full stop.
        QVERIFY2(comments.value(0).endsWith(drawn + u'.'), qPrintable(comments.value(0)));
        QCOMPARE(comments.value(1), QStringLiteral("Characters: %1.").arg(charset));
        QCOMPARE(comments.mid(2),
                 labelled(QStringLiteral("Font copyright: "), names[QStringLiteral("0")].toString())
                     + labelled(QStringLiteral("Font licence: "), names[QStringLiteral("13")].toString())
                     + labelled(QStringLiteral("Font licence URL: "), names[QStringLiteral("14")].toString()));
    }

    // A regular file is replaced; a named pipe, a character device or standard
    // output is written into and stays what it is; anything else is refused and
    // left as it was. None is replaced by a regular file.
    void kindsOfFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("a character device") << QStringLiteral("character device") << 0 << QByteArray();
        QTest::newRow("a named pipe") << QStringLiteral("named pipe") << 0 << QByteArray();
        QTest::newRow("- (standard output)") << QStringLiteral("-") << 0 << QByteArray();
        QTest::newRow("/dev/stdout") << QStringLiteral("/dev/stdout") << 0 << QByteArray();
        QTest::newRow("a link to a regular file") << QStringLiteral("link") << 0 << QByteArray();
        // The tail shared by every refused kind. %1 in the messages is replaced later by the path.
        const QByteArray refused = "; a font is written to a file, a named pipe, a character device or - (standard "
                                   "output).\n";
        QTest::newRow("a directory") << QStringLiteral("directory") << 1
                                     << "kavelo-banner: %1: cannot write the font: a directory" + refused;
        QTest::newRow("a block device") << QStringLiteral("block device") << 1
                                        << "kavelo-banner: %1: cannot write the font: a block device" + refused;
        QTest::newRow("a socket") << QStringLiteral("socket") << 1
                                  << "kavelo-banner: %1: cannot write the font: a socket" + refused;
    }
    void kindsOfFile()
    {
        QFETCH(QString, kind);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, err);
        QTemporaryDir folder;
        // A font made first into a regular file. The bytes every other kind of path must receive
        // are taken from it.
        const QString reference = folder.filePath(QStringLiteral("reference.flf"));
        QCOMPARE(runBanner(QStringList{QStringLiteral("--make-figlet-font"), reference} + smallFontOptions).exitCode,
                 0);
        QFile referenceFile(reference);
        QVERIFY(referenceFile.open(QIODevice::ReadOnly));
        const QByteArray font = referenceFile.readAll();
        QVERIFY(font.startsWith("flf2a"));

        QString path = folder.filePath(QStringLiteral("made"));
        const QByteArray name = QFile::encodeName(path);
        // The kind the path must have after the run. It stays S_IFREG for the link, because kindOf
        // follows the link to its regular target.
        mode_t made = S_IFREG;
        QProcess reader;
        if (kind == u"character device" || kind == u"block device") {
            // Made here, never the system's own: /dev/null's numbers, and a loop device's.
            made = kind == u"character device" ? S_IFCHR : S_IFBLK;
            if (mknod(name.constData(), made | 0600, kind == u"character device" ? makedev(1, 3) : makedev(7, 0)) != 0)
                QSKIP(qPrintable(QStringLiteral("mknod is not permitted here: %1").arg(strerror(errno))));
        } else if (kind == u"named pipe") {
            made = S_IFIFO;
            QCOMPARE(mkfifo(name.constData(), 0600), 0);
            // cat opens the pipe for reading before the run. Opening a named pipe for writing
            // blocks until a reader has it open, so without cat the program would hang.
            reader.start(QStringLiteral("cat"), {path});
            QVERIFY(reader.waitForStarted());
        } else if (kind == u"directory") {
            made = S_IFDIR;
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("made")));
        } else if (kind == u"socket") {
            made = S_IFSOCK;
            // Binding a Unix socket to the path creates a socket file, which stays after python
            // exits.
            QVERIFY(runProgram(QStringLiteral("python3"),
                               {QStringLiteral("-c"),
                                QStringLiteral("import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])"),
                                path},
                               {})
                        .exitCode
                    == 0);
        } else if (kind == u"link") {
            QVERIFY(QFile::copy(reference, folder.filePath(QStringLiteral("target.flf"))));
            QVERIFY(QFile::link(QStringLiteral("target.flf"), path));
            // The target is cut to 10 bytes, so it can match the reference later only if the font
            // was written in full through the link.
            QVERIFY(QFile::resize(folder.filePath(QStringLiteral("target.flf")), 10));
        } else {
            // "-" and "/dev/stdout" are passed as they are, with no file made.
            path = kind;
        }

        const Finished run = runBanner(QStringList{QStringLiteral("--make-figlet-font"), path} + smallFontOptions);
        // The path is put into the expected message as the program prints it, in the file system's
        // encoding.
        QCOMPARE(run.err, err.replace("%1", name));
        QCOMPARE(run.exitCode, exitCode);
        if (kind == u"-" || kind == u"/dev/stdout") {
            // For standard output, the font's bytes must come out on standard output, and no file
            // is checked.
            QCOMPARE(run.out, font);
            return;
        }
        QCOMPARE(run.out, QByteArray());
        // Every other kind must keep its type: a refused directory, block device or socket is not
        // replaced, and a pipe or device is not turned into a regular file.
        QCOMPARE(kindOf(path), made);
        if (kind == u"named pipe") {
            // The reader must get the whole font before the pipe closes.
            QVERIFY(reader.waitForFinished(60000));
            QCOMPARE(reader.readAllStandardOutput(), font);
        } else if (kind == u"link") {
            QVERIFY(QFileInfo(path).isSymLink());
            QFile target(folder.filePath(QStringLiteral("target.flf")));
            QVERIFY(target.open(QIODevice::ReadOnly));
            QCOMPARE(target.readAll(), font);
        }
        // Nothing left over beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 kind == u"link" ? QStringList(
                     {QStringLiteral("made"), QStringLiteral("reference.flf"), QStringLiteral("target.flf")})
                                 : QStringList({QStringLiteral("made"), QStringLiteral("reference.flf")}));
    }

    // A write that fails, on a full disk or past a file-size limit, publishes
    // nothing: the old font stays as it was, with no file left beside it, and
    // the failure is said with the file and why.
    void failedWrites_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QByteArray>("why");
        QTest::newRow("a full tmpfs of 8 KiB") << true << QByteArray("No space left on device");
        QTest::newRow("a file-size limit of 4 KiB") << false << QByteArray("File too large");
    }
    void failedWrites()
    {
        QFETCH(bool, fullDisk);
        QFETCH(QByteArray, why);
        QTemporaryDir folder;
        if (fullDisk) {
            // Mounting needs privilege, so the row is skipped where it is refused.
            const Finished mount = runProgram(QStringLiteral("mount"),
                                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                               QStringLiteral("size=8k"), QStringLiteral("tmpfs"), folder.path()},
                                              {});
            if (mount.exitCode != 0)
                QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs here: %1").arg(mount.err.trimmed())));
        }
        // Unmounts on every way out of the slot, including a failed comparison. Declared after
        // folder, the guard is destroyed first, so the tmpfs is unmounted before the folder is
        // removed.
        const auto unmount = qScopeGuard([&] {
            if (fullDisk)
                runProgram(QStringLiteral("umount"), {folder.path()}, {});
        });
        const QString path = folder.filePath(QStringLiteral("old.flf"));
        QFile old(path);
        // An old font with a minimal header, which must survive the failed write byte for byte.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("flf2a$ 1 1 2 -1 0\n") > 0);
        old.close();

        const QStringList arguments = QStringList{QStringLiteral("--make-figlet-font"), path} + smallFontOptions
                                      + QStringList{QStringLiteral("--charset"), QStringLiteral("latin1")};
        const QList<ResourceLimit> limits =
            fullDisk ? QList<ResourceLimit>{} : QList<ResourceLimit>{{RLIMIT_FSIZE, rlim_t(4096)}};
        const Finished run = runBannerLimited(arguments, limits, 120);
        QCOMPARE(run.err, "kavelo-banner: " + QFile::encodeName(path) + ": cannot write the font: " + why + ".\n");
        QCOMPARE(run.exitCode, 1);
        // The folder must hold only the old font, with its old contents.
        QCOMPARE(filesIn(folder.path()),
                 (QMap<QString, QByteArray>{{QStringLiteral("old.flf"), "flf2a$ 1 1 2 -1 0\n"}}));
    }

    void helpNamesTheOptions()
    {
        const Finished run = runBanner({QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        // Each option must start a help line, indented by two spaces and followed by its
        // argument's name.
        QVERIFY(run.out.contains("\n  --make-figlet-font <FILE>  "));
        QVERIFY(run.out.contains("\n  --charset <SET>  "));
    }

    // Each error exits with its message and leaves the folder as it was: no font,
    // no temporary file, an older font untouched.
    void errors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("err");

        // %1 is the folder, which holds old.flf, latin1.txt, cut.txt, blank.txt and sub/.
        const QString old = QStringLiteral("%1/old.flf");
        const auto make = [&](const QString &path, const QStringList &more = {}) {
            return QStringList{QStringLiteral("--make-figlet-font"), path} + more;
        };
        // Every set row makes its font over old.flf, so a failure must leave that file untouched.
        const auto charset = [&](const QString &set) { return make(old, {QStringLiteral("--charset"), set}); };
        QTest::newRow("a set of no such name")
            << charset(QStringLiteral("greek")) << 1
            << QByteArray("kavelo-banner: --charset: 'greek' is not a character set; use ascii, latin1, kana, "
                          "jis-level1 or @FILE.\n");
        // Without the @, the path is taken as the name of a set and refused as one.
        QTest::newRow("a set's name without its @")
            << charset(QStringLiteral("%1/latin1.txt")) << 1
            << QByteArray("kavelo-banner: --charset: '%1/latin1.txt' is not a character set; use ascii, latin1, "
                          "kana, jis-level1 or @FILE.\n");
        QTest::newRow("a set file that is not there")
            << charset(QStringLiteral("@%1/none.txt")) << 1
            << QByteArray("kavelo-banner: --charset: %1/none.txt: cannot read it: No such file or directory.\n");
        QTest::newRow("a set file that is a folder")
            << charset(QStringLiteral("@%1/sub")) << 1
            << QByteArray("kavelo-banner: --charset: %1/sub: cannot read it: a directory, not a regular file.\n");
        // The byte 0xE9 is Latin-1 for é and is not valid UTF-8 here.
        QTest::newRow("a set file in Latin-1")
            << charset(QStringLiteral("@%1/latin1.txt")) << 1
            << QByteArray("kavelo-banner: --charset: %1/latin1.txt: not UTF-8 text.\n");
        // Two bytes of a three-byte UTF-8 sequence, ending the file.
        QTest::newRow("a set file whose UTF-8 is cut short at its end")
            << charset(QStringLiteral("@%1/cut.txt")) << 1
            << QByteArray("kavelo-banner: --charset: %1/cut.txt: not UTF-8 text.\n");
        // Only line ends and a tab, so there is no character to draw.
        QTest::newRow("a set file of line ends alone")
            << charset(QStringLiteral("@%1/blank.txt")) << 1
            << QByteArray("kavelo-banner: --charset: %1/blank.txt: holds no character to draw.\n");
        QTest::newRow("a folder that is not there")
            << make(QStringLiteral("%1/none/made.flf")) << 1
            << QByteArray("kavelo-banner: %1/none/made.flf: cannot write the font: No such file or directory.\n");
        QTest::newRow("a font path that is a folder")
            << make(QStringLiteral("%1/sub")) << 1
            << QByteArray("kavelo-banner: %1/sub: cannot write the font: a directory; a font is written to a file, a "
                          "named pipe, a character device or - (standard output).\n");
        QTest::newRow("a font path below a file")
            << make(QStringLiteral("%1/old.flf/made.flf")) << 1
            << QByteArray("kavelo-banner: %1/old.flf/made.flf: cannot write the font: Not a directory.\n");
        QTest::newRow("a face not installed")
            << make(old, {QStringLiteral("-f"), QStringLiteral("No Such Face Kavelo")}) << 1
            << QByteArray("kavelo-banner: no font face \"No Such Face Kavelo\" here, nor one of a name like it; "
                          "--list-fonts lists those installed.\n");
        // Usage errors exit with 2, while the errors above exit with 1.
        QTest::newRow("a dot string with a line break")
            << make(old,
                    {QStringLiteral("-m"), QStringLiteral("ordinary"), QStringLiteral("--dot"), QStringLiteral("#\n#")})
            << 2 << usageError("--dot: the string holds a line break (U+000A), which would split the rows.");
        QTest::newRow("TEXT as well") << make(old, {QStringLiteral("Hi")}) << 2
                                      << usageError(
                                             "--make-figlet-font takes no TEXT; --charset names the characters.");
        QTest::newRow("--charset without a font to make")
            << QStringList{QStringLiteral("--charset"), QStringLiteral("kana"), QStringLiteral("Hi")} << 2
            << usageError("--charset is for --make-figlet-font only.");
    }
    void errors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, err);

        QTemporaryDir folder;
        const auto write = [&](const QString &name, const QByteArray &content) {
            QFile file(folder.filePath(name));
            // True only when the file opens and every byte is written.
            return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
        };
        QVERIFY(write(QStringLiteral("old.flf"), "flf2a$ 1 1 2 -1 0\n"));
        QVERIFY(write(QStringLiteral("latin1.txt"), "caf\xE9 au lait"));
        QVERIFY(write(QStringLiteral("cut.txt"), "\xE3\x81"));
        QVERIFY(write(QStringLiteral("blank.txt"), "\n\r\n\t"));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        // A snapshot of names and contents, compared again after the run.
        const QMap<QString, QByteArray> before = filesIn(folder.path());

        for (QString &argument : arguments)
            argument.replace(QLatin1String("%1"), folder.path());
        const Finished run = runBanner(arguments);
        QCOMPARE(run.err, err.replace("%1", folder.path().toUtf8()));
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, QByteArray());
        // Contents are compared as well as names, so a rewritten old.flf would fail here too.
        QCOMPARE(filesIn(folder.path()), before);
    }
};

// Builds main with an application object for the whole run.
QTEST_MAIN(TestMakeFigletFont)
#include "test_makefigletfont.moc"
