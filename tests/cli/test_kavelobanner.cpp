#include "bannerrequest.h"
#include "refresh.h"
#include "rendertext.h"
#include "workbitmap.h"

#include <QProcess>
#include <QTest>

using namespace kavelo;

namespace {

struct Finished {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the real kavelo-banner. The environment is the test's, on the offscreen
// platform, unless the caller gives another.
Finished runBanner(const QStringList &arguments, const QByteArray &input = {},
                   const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KAVELO_BANNER_PATH), arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// The window's banner box, as far as one refresh writes it.
class BannerBox : public BannerOutputs {
public:
    void setDotSpaceEnabled(bool) override {}
    void setBannerText(const QString &banner) override { text = banner; }
    int bannerLineCount() const override { return countLines(text); }
    void setCopyEnabled(bool) override {}

    QString text;
};

// What the window shows for a request, made through its one refresh path.
QByteArray windowBanner(const BannerRequest &request)
{
    WorkBitmap bitmap;
    BannerBox box;
    UpdateBanner(request, bitmap, box);
    return box.text.toUtf8();
}

// The size of the engine's drawing of a text in the default font.
QSize drawingSize(const QString &text)
{
    WorkBitmap bitmap;
    RenderText(bitmap, text, BannerFont());
    return {bitmap.width(), bitmap.height()};
}

// Rows of a banner, each ending in a line feed.
QByteArray picture(std::initializer_list<const char *> rows)
{
    QByteArray text;
    for (const char *row : rows)
        text += QByteArray(row) + '\n';
    return text;
}

QByteArray repeated(int count, const QByteArray &row)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += row;
    return text;
}

const QByteArray arialNote =
    "kavelo-banner: no font face \"Arial\" here; drawing in \"Liberation Sans\" instead.\n";

QByteArray usageError(const QByteArray &message)
{
    return "kavelo-banner: " + message + "\nTry 'kavelo-banner --help' for more information.\n";
}

} // namespace

class TestKaveloBanner : public QObject {
    Q_OBJECT
private slots:
    // Whole outputs of small banners and every message. The banners made of spaces
    // follow from the drawing's size alone: no ink, so trimming leaves an inverted
    // rectangle, and no trimming a blank block of that size.
    void invocation_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");

        const QSize two = drawingSize(QStringLiteral("  "));
        const int height = two.height();
        const int twoSpaces = two.width();
        const int threeSpaces = drawingSize(QStringLiteral("   ")).width();
        QVERIFY(height >= 2 && twoSpaces >= 2 && threeSpaces > twoSpaces);
        const QStringList dotHashSpaceDot{QStringLiteral("-m"), QStringLiteral("ordinary"), QStringLiteral("--dot"),
                                          QStringLiteral("#"), QStringLiteral("--space"), QStringLiteral(".")};
        const QStringList noTrimOrdinary = dotHashSpaceDot + QStringList{QStringLiteral("--no-trim")};

        // Liberation Mono at 10 px, fully hinted, draws H and T without grey edges.
        const QStringList mono{QStringLiteral("-f"), QStringLiteral("Liberation Mono"), QStringLiteral("--pixel-size"),
                               QStringLiteral("10")};
        const QByteArray ordinaryH = picture({"##..##", "##..##", "##..##", "######", "##..##", "##..##", "##..##"});
        const QByteArray ordinaryT = picture({"######", "..##..", "..##..", "..##..", "..##..", "..##..", "..##.."});
        QTest::newRow("ordinary, trimmed") << mono + dotHashSpaceDot + QStringList{QStringLiteral("H")}
                                           << QByteArray() << 0 << ordinaryH << QByteArray();
        QTest::newRow("ordinary, untrimmed: the line's margins stay")
            << mono + noTrimOrdinary + QStringList{QStringLiteral("H")} << QByteArray() << 0
            << picture({"......"}) + ordinaryH + picture({"......", "......", "......"}) << QByteArray();
        QTest::newRow("ordinary, underlined: the bar below the baseline")
            << mono + dotHashSpaceDot + QStringList{QStringLiteral("-u"), QStringLiteral("T")} << QByteArray() << 0
            << ordinaryT + picture({"......", "......", "######"}) << QByteArray();
        QTest::newRow("compact, trimmed: the odd last row alone")
            << mono + QStringList{QStringLiteral("H")} << QByteArray() << 0
            << picture({";;  ;;", ";;,,;;", ";;  ;;", "''  ''"}) << QByteArray();
        QTest::newRow("compact, untrimmed")
            << mono + QStringList{QStringLiteral("--no-trim"), QStringLiteral("H")} << QByteArray() << 0
            << picture({",,  ,,", ";;  ;;", ";;'';;", ";;  ;;", "      ", "      "}) << QByteArray();
        QTest::newRow("compact, --crlf")
            << mono + QStringList{QStringLiteral("--crlf"), QStringLiteral("H")} << QByteArray() << 0
            << QByteArray(";;  ;;\r\n;;,,;;\r\n;;  ;;\r\n''  ''\r\n") << QByteArray();
        QTest::newRow("standard input, ordinary: one banner a line, in order")
            << mono + dotHashSpaceDot << QByteArray("T\nH\n") << 0 << ordinaryT + ordinaryH << QByteArray();

        QTest::newRow("no trim, ordinary: a blank block of the line's size")
            << noTrimOrdinary + QStringList{QStringLiteral("  ")} << QByteArray() << 0
            << repeated(height, QByteArray(twoSpaces, '.') + '\n') << arialNote;
        QTest::newRow("no trim, compact: half as many rows, rounded up")
            << QStringList{QStringLiteral("--no-trim"), QStringLiteral("  ")} << QByteArray() << 0
            << repeated((height + 1) / 2, QByteArray(twoSpaces, ' ') + '\n') << arialNote;
        QTest::newRow("no trim, --crlf")
            << QStringList{QStringLiteral("--no-trim"), QStringLiteral("--crlf"), QStringLiteral("  ")}
            << QByteArray() << 0 << repeated((height + 1) / 2, QByteArray(twoSpaces, ' ') + "\r\n") << arialNote;
        QTest::newRow("trimmed, compact, no ink: one empty row when the height is odd")
            << QStringList{QStringLiteral("  ")} << QByteArray() << 0 << QByteArray(height % 2, '\n') << arialNote;
        QTest::newRow("trimmed, ordinary, no ink: nothing")
            << dotHashSpaceDot + QStringList{QStringLiteral("  ")} << QByteArray() << 0 << QByteArray()
            << arialNote;
        QTest::newRow("words joined by one space")
            << noTrimOrdinary + QStringList{QStringLiteral(" "), QStringLiteral(" ")} << QByteArray() << 0
            << repeated(height, QByteArray(threeSpaces, '.') + '\n') << arialNote;
        QTest::newRow("standard input: one banner a line, in order, empty line empty")
            << noTrimOrdinary << QByteArray("  \n\n   \n") << 0
            << repeated(height, QByteArray(twoSpaces, '.') + '\n') + repeated(height, QByteArray(threeSpaces, '.') + '\n')
            << arialNote;
        QTest::newRow("standard input: CR LF lines, last line without a line feed")
            << noTrimOrdinary << QByteArray("   \r\n\r\n  ") << 0
            << repeated(height, QByteArray(threeSpaces, '.') + '\n') + repeated(height, QByteArray(twoSpaces, '.') + '\n')
            << arialNote;
        QTest::newRow("empty TEXT: empty banner, standard input not read")
            << QStringList{QString()} << QByteArray("  \n") << 0 << QByteArray() << arialNote;
        QTest::newRow("empty standard input") << QStringList() << QByteArray() << 0 << QByteArray() << arialNote;
        QTest::newRow("compact ignores an empty dot string")
            << QStringList{QStringLiteral("--dot="), QStringLiteral("--no-trim"), QStringLiteral("  ")}
            << QByteArray() << 0 << repeated((height + 1) / 2, QByteArray(twoSpaces, ' ') + '\n') << arialNote;
        QTest::newRow("face the system lacks: drawn anyway, and said")
            << QStringList{QStringLiteral("-f"), QStringLiteral("No Such Face Kavelo"), QStringLiteral("")}
            << QByteArray() << 0 << QByteArray()
            << QByteArray("kavelo-banner: no font face \"No Such Face Kavelo\" here; drawing in \"");
        QTest::newRow("face the system has: nothing said")
            << QStringList{QStringLiteral("-f"), QStringLiteral("liberation sans"), QString()} << QByteArray() << 0
            << QByteArray() << QByteArray();

        // 80,000 W at 1000 px are wider than Qt measures text, whatever the memory.
        const QString tooWide(80000, QLatin1Char('W'));
        const QStringList largeOrdinary = dotHashSpaceDot + QStringList{QStringLiteral("--pixel-size"),
                                                                        QStringLiteral("1000")};
        QTest::newRow("bitmap cannot be allocated")
            << largeOrdinary + QStringList{tooWide} << QByteArray() << 1 << QByteArray()
            << arialNote + "kavelo-banner: cannot make the banner: not enough system resources to draw it at 1000 pixels.\n";
        QTest::newRow("font larger than the system draws, in pixels")
            << QStringList{QStringLiteral("--pixel-size"), QStringLiteral("20000"), QStringLiteral("x")}
            << QByteArray() << 1 << QByteArray()
            << arialNote + "kavelo-banner: cannot make the banner: not enough system resources to draw it at 20000 pixels.\n";
        QTest::newRow("font larger than the system draws, in points")
            << QStringList{QStringLiteral("-s"), QStringLiteral("100000"), QStringLiteral("x")}
            << QByteArray() << 1 << QByteArray()
            << arialNote + "kavelo-banner: cannot make the banner: not enough system resources to draw it at 100000 points.\n";
        BannerRequest bar;
        bar.text = QStringLiteral("|");
        bar.font.pixelHeight = 1000;
        bar.modeIndex = OrdinaryMode;
        bar.dot = QStringLiteral("#");
        bar.space = QStringLiteral(".");
        QTest::newRow("standard input: a line without a bitmap, the next one drawn")
            << largeOrdinary << tooWide.toLatin1() + "\n|\n" << 1 << windowBanner(bar).replace("\r\n", "\n")
            << arialNote
                   + "kavelo-banner: line 1: cannot make the banner: not enough system resources to draw it at 1000 pixels.\n";

        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << QByteArray() << 0
                                   << QByteArray("kavelo-banner 1.1.1\n") << QByteArray();
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--figlet")} << QByteArray() << 2 << QByteArray()
            << usageError("Unknown option 'figlet'.");
        QTest::newRow("size missing its value")
            << QStringList{QStringLiteral("-s")} << QByteArray() << 2 << QByteArray()
            << usageError("Missing value after '-s'.");
        QTest::newRow("size not a number")
            << QStringList{QStringLiteral("-s"), QStringLiteral("twelve")} << QByteArray() << 2 << QByteArray()
            << usageError("--size: 'twelve' is not a whole number from 1 up.");
        QTest::newRow("size with a fraction")
            << QStringList{QStringLiteral("-s"), QStringLiteral("12.5")} << QByteArray() << 2 << QByteArray()
            << usageError("--size: '12.5' is not a whole number from 1 up.");
        QTest::newRow("size 0") << QStringList{QStringLiteral("--size=0")} << QByteArray() << 2 << QByteArray()
                                << usageError("--size: '0' is not a whole number from 1 up.");
        QTest::newRow("size negative")
            << QStringList{QStringLiteral("-s"), QStringLiteral("-3")} << QByteArray() << 2 << QByteArray()
            << usageError("--size: '-3' is not a whole number from 1 up.");
        QTest::newRow("size beyond 32 bits")
            << QStringList{QStringLiteral("-s"), QStringLiteral("99999999999")} << QByteArray() << 2 << QByteArray()
            << usageError("--size: '99999999999' is not a whole number from 1 up.");
        QTest::newRow("size beyond a pixel height in 32 bits")
            << QStringList{QStringLiteral("-s"), QStringLiteral("2000000000")} << QByteArray() << 2 << QByteArray()
            << usageError("--size: 2000000000 points at 96 dpi are more pixels than a font can have.");
        QTest::newRow("pixel size not a number")
            << QStringList{QStringLiteral("--pixel-size"), QStringLiteral("big")} << QByteArray() << 2
            << QByteArray() << usageError("--pixel-size: 'big' is not a whole number from 1 up.");
        QTest::newRow("size and pixel size together")
            << QStringList{QStringLiteral("-s"), QStringLiteral("12"), QStringLiteral("--pixel-size"),
                           QStringLiteral("16")}
            << QByteArray() << 2 << QByteArray() << usageError("--size and --pixel-size cannot be used together.");
        QTest::newRow("dpi 0") << QStringList{QStringLiteral("--dpi"), QStringLiteral("0")} << QByteArray() << 2
                               << QByteArray() << usageError("--dpi: '0' is not a whole number from 1 up.");
        QTest::newRow("unknown mode")
            << QStringList{QStringLiteral("-m"), QStringLiteral("fancy")} << QByteArray() << 2 << QByteArray()
            << usageError("--mode: 'fancy' is not a mode; use compact, ordinary, half, quadrant or braille.");
        QTest::newRow("mode in the window's words is not a mode")
            << QStringList{QStringLiteral("-m"), QStringLiteral("1")} << QByteArray() << 2 << QByteArray()
            << usageError("--mode: '1' is not a mode; use compact, ordinary, half, quadrant or braille.");
        QTest::newRow("ordinary with an empty dot string")
            << QStringList{QStringLiteral("-m"), QStringLiteral("ordinary"), QStringLiteral("--dot="),
                           QStringLiteral("x")}
            << QByteArray() << 2 << QByteArray()
            << usageError("--dot: ordinary mode needs a dot string that is not empty.");
        QTest::newRow("ordinary with an empty space string")
            << QStringList{QStringLiteral("-m"), QStringLiteral("ordinary"), QStringLiteral("--space"), QString(),
                           QStringLiteral("x")}
            << QByteArray() << 2 << QByteArray()
            << usageError("--space: ordinary mode needs a space string that is not empty.");
    }
    void invocation()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);

        const Finished run = runBanner(arguments, input);
        QCOMPARE(run.out, out);
        // A message without its line end is only the start of what is said.
        if (err.endsWith('\n'))
            QCOMPARE(run.err, err);
        else
            QVERIFY2(run.err.startsWith(err), run.err.constData());
        QCOMPARE(run.exitCode, exitCode);
    }

    // Same request, same banner text as the window, byte for byte.
    void agreesWithWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<BannerRequest>("request");

        const auto request = [](const QString &text, const BannerFont &font = {}) {
            BannerRequest made;
            made.text = text;
            made.font = font;
            return made;
        };
        const QString kavelo = QStringLiteral("Kavelo");
        QTest::newRow("defaults") << QStringList{kavelo} << request(kavelo);

        BannerRequest ordinary = request(kavelo);
        ordinary.modeIndex = OrdinaryMode;
        QTest::newRow("ordinary, the window's strings")
            << QStringList{QStringLiteral("-m"), QStringLiteral("ordinary"), kavelo} << ordinary;
        ordinary.dot = QStringLiteral("[]");
        ordinary.space = QStringLiteral("\u3000 ");
        ordinary.trim = false;
        QTest::newRow("ordinary, strings of two characters, untrimmed")
            << QStringList{QStringLiteral("-m"), QStringLiteral("ordinary"), QStringLiteral("--dot"),
                           QStringLiteral("[]"), QStringLiteral("--space"), QStringLiteral("\u3000 "),
                           QStringLiteral("--no-trim"), kavelo}
            << ordinary;

        const struct {
            const char *name;
            BannerMode mode;
        } cellModes[] = {{"half", HalfBlockMode}, {"quadrant", QuadrantMode}, {"braille", BrailleMode}};
        for (const auto &cells : cellModes) {
            const QString name = QString::fromLatin1(cells.name);
            BannerRequest cellMode = request(kavelo);
            cellMode.modeIndex = cells.mode;
            QTest::addRow("%s", cells.name) << QStringList{QStringLiteral("-m"), name, kavelo} << cellMode;
            BannerRequest large = request(QStringLiteral("Jig, 7"), {.pixelHeight = 133, .bold = true, .italic = true});
            large.modeIndex = cells.mode;
            large.trim = false;
            QTest::addRow("%s, bold italic 100 pt, untrimmed", cells.name)
                << QStringList{QStringLiteral("--mode=") + name, QStringLiteral("-bi"), QStringLiteral("-s"),
                               QStringLiteral("100"), QStringLiteral("--no-trim"), QStringLiteral("Jig, 7")}
                << large;
            BannerRequest japanese = request(QStringLiteral("\u6F22\u5B57"), {.face = QStringLiteral("IPAGothic"),
                                                                             .pixelHeight = 17});
            japanese.modeIndex = cells.mode;
            QTest::addRow("%s, Japanese at 17 px", cells.name)
                << QStringList{QStringLiteral("-m"), name, QStringLiteral("-f"), QStringLiteral("IPAGothic"),
                               QStringLiteral("--pixel-size"), QStringLiteral("17"), QStringLiteral("\u6F22\u5B57")}
                << japanese;
        }

        BannerRequest untrimmed = request(QStringLiteral("g_|"));
        untrimmed.trim = false;
        QTest::newRow("compact, untrimmed") << QStringList{QStringLiteral("--no-trim"), QStringLiteral("g_|")}
                                            << untrimmed;
        QTest::newRow("every style at 24 pt")
            << QStringList{QStringLiteral("-biu"), QStringLiteral("--strikeout"), QStringLiteral("-s"),
                           QStringLiteral("24"), QStringLiteral("Type A, f!")}
            << request(QStringLiteral("Type A, f!"), {.pixelHeight = 32, .bold = true, .italic = true,
                                                       .underline = true, .strikeOut = true});
        QTest::newRow("serif face, 40 px, 120 dpi ignored")
            << QStringList{QStringLiteral("-f"), QStringLiteral("Liberation Serif"), QStringLiteral("--pixel-size"),
                           QStringLiteral("40"), QStringLiteral("--dpi"), QStringLiteral("120"),
                           QStringLiteral("Qg")}
            << request(QStringLiteral("Qg"), {.face = QStringLiteral("Liberation Serif"), .pixelHeight = 40});
        QTest::newRow("Japanese, 9 pt at 120 dpi")
            << QStringList{QStringLiteral("-f"), QStringLiteral("IPAGothic"), QStringLiteral("-s"),
                           QStringLiteral("9"), QStringLiteral("--dpi"), QStringLiteral("120"),
                           QStringLiteral("\u30D0\u30CA\u30FC\u6F22\u5B57")}
            << request(QStringLiteral("\u30D0\u30CA\u30FC\u6F22\u5B57"),
                       {.face = QStringLiteral("IPAGothic"), .pixelHeight = 15});
        QTest::newRow("41 characters at 100 pt")
            << QStringList{QStringLiteral("-s"), QStringLiteral("100"),
                           QStringLiteral("The quick brown fox jumps over a lazy dog")}
            << request(QStringLiteral("The quick brown fox jumps over a lazy dog"), {.pixelHeight = 133});
    }
    void agreesWithWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(BannerRequest, request);

        const QByteArray window = windowBanner(request);
        QVERIFY(!window.isEmpty());
        const Finished crlf = runBanner(QStringList{QStringLiteral("--crlf")} + arguments);
        QCOMPARE(crlf.exitCode, 0);
        QCOMPARE(crlf.out, window);
        const Finished lf = runBanner(arguments);
        QCOMPARE(lf.exitCode, 0);
        QCOMPARE(lf.out, QByteArray(window).replace("\r\n", "\n"));
    }

    void standardInputAgreesWithWindow()
    {
        BannerRequest request;
        QByteArray window;
        for (const QString &line : {QStringLiteral("Kavelo"), QString(), QStringLiteral("\u6F22 \u25CE"),
                                    QStringLiteral("ij")}) {
            request.text = line;
            window += windowBanner(request);
        }
        const Finished run =
            runBanner({QStringLiteral("--crlf")}, QStringLiteral("Kavelo\n\n\u6F22 \u25CE\r\nij").toUtf8());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, window);
    }

    // Bytes that are not UTF-8 are drawn as U+FFFD, as the other lines are drawn.
    void invalidUtf8()
    {
        BannerRequest request;
        request.text = QStringLiteral("a\uFFFDb");
        const QByteArray replaced = windowBanner(request).replace("\r\n", "\n");
        request.text = QStringLiteral("ok");
        const QByteArray ok = windowBanner(request).replace("\r\n", "\n");

        const Finished run = runBanner({}, QByteArray("ok\na\xff" "b\nok\n"));
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, ok + replaced + ok);
        QCOMPARE(run.err, arialNote + "kavelo-banner: line 2: not valid UTF-8; each bad byte is drawn as U+FFFD.\n");
    }

    // No display and no platform chosen: kavelo-banner picks the offscreen one itself.
    void headless()
    {
        QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            bare.remove(QString::fromLatin1(name));
        const Finished run = runBanner({}, "Kavelo\n", bare);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, arialNote);
        BannerRequest request;
        request.text = QStringLiteral("Kavelo");
        QCOMPARE(run.out, windowBanner(request).replace("\r\n", "\n"));
    }

    // A full disk is a failure, not a banner.
    void outputCannotBeWritten_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("banner") << QStringList{QStringLiteral("Kavelo")};
        QTest::newRow("version") << QStringList{QStringLiteral("-v")};
        QTest::newRow("font list") << QStringList{QStringLiteral("--list-fonts")};
    }
    void outputCannotBeWritten()
    {
        QFETCH(QStringList, arguments);

        QProcess process;
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(KAVELO_BANNER_PATH), arguments);
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        QVERIFY(process.readAllStandardError().endsWith("kavelo-banner: cannot write to standard output.\n"));
    }

    void listFonts()
    {
        const Finished run = runBanner({QStringLiteral("--list-fonts")});
        QCOMPARE(run.exitCode, 0);
        const QList<QByteArray> faces = run.out.split('\n');
        QVERIFY(faces.contains("Liberation Sans"));
        QVERIFY(faces.contains("IPAGothic"));
        QCOMPARE(faces.last(), QByteArray());
    }

    void help()
    {
        const Finished run = runBanner({QStringLiteral("-h")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith("Usage: kavelo-banner [OPTIONS] [TEXT...]\n"));
        for (const char *option : {"--font", "--size", "--pixel-size", "--dpi", "--bold", "--italic", "--underline",
                                   "--strikeout", "--mode", "--dot", "--space", "--no-trim", "--crlf",
                                   "--list-fonts", "--help", "--version"})
            QVERIFY2(run.out.contains(option), option);
        QCOMPARE(run.err, QByteArray());
    }

    // The help's example of each mode is what the program prints for it.
    void helpExamplesAreReal_data()
    {
        QTest::addColumn<QString>("mode");
        for (const char *mode : {"compact", "ordinary", "half", "quadrant", "braille"})
            QTest::newRow(mode) << QString::fromLatin1(mode);
    }
    void helpExamplesAreReal()
    {
        QFETCH(QString, mode);
        const Finished example = runBanner({QStringLiteral("-f"), QStringLiteral("Liberation Mono"),
                                            QStringLiteral("--pixel-size"), QStringLiteral("10"), QStringLiteral("-m"),
                                            mode, QStringLiteral("--dot"), QStringLiteral("#"),
                                            QStringLiteral("--space"), QStringLiteral("."), QStringLiteral("H")});
        QCOMPARE(example.exitCode, 0);
        QByteArray shown;
        for (const QByteArray &row : example.out.split('\n'))
            if (!row.isEmpty())
                shown += QByteArray(12, ' ') + row + '\n';
        const Finished help = runBanner({QStringLiteral("--help")});
        QVERIFY2(help.out.contains("\n  " + mode.toLatin1().leftJustified(10, ' ')), qPrintable(mode));
        QVERIFY2(help.out.contains(shown), shown.constData());
    }
};

QTEST_MAIN(TestKaveloBanner)
#include "test_kavelobanner.moc"
