/*
 * Tests the kavelo-banner program by running it as a child process and comparing its standard
 * output, standard error and exit code with expected bytes. The expected bytes are either
 * hand-drawn pictures, or what the window's refresh path (UpdateBanner into a fake output box)
 * makes for an equal BannerRequest. Each `_data` slot fills a table of arguments, input and
 * expected results, and its matching slot fetches one row, runs the program and compares. The
 * helpers below draw with the engine directly, so blank banners are predicted from measured
 * drawing sizes rather than fixed numbers. Some slots drive the program through a pseudo-terminal,
 * a pipe, `/bin/sh`, `/dev/full` or an installed figlet.
 */
#include "compose/composer.h"
#include "compose/makebanner.h"
#include "draw/bannerfont.h"
#include "draw/fontcontext.h"
#include "draw/rendertext.h"
#include "draw/workbitmap.h"
#include "encode/celltext.h"
#include "engine/bannerrequest.h"
#include "layout/columns.h"
#include "layout/layout.h"
#include "tests/cli/runbanner.h"
#include "tests/support/fakeoutputs.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kavelo;

namespace {

// What the window shows for a request, made through its one refresh path.
QByteArray windowBanner(const BannerRequest &request)
{
    // A fresh bitmap, font context and box on every call, so nothing drawn for an earlier request
    // can leak into this one's banner.
    WorkBitmap bitmap;
    FontContext fonts;
    test::FakeOutputs box;
    // The box receives the banner text with CR LF row ends. Slots that check the program's plain
    // output replace them with LF; slots using `--crlf` compare byte for byte.
    UpdateBanner(request, bitmap, fonts, box);
    return box.bannerText.toUtf8();
}

// The banner of a request as one of several stacked lines, with LF row ends.
QByteArray stackedBanner(const BannerRequest &request)
{
    // This is not the single-banner path: it draws and encodes the same way, but takes the area a
    // line keeps when it is one of several stacked lines.
    WorkBitmap bitmap;
    FontContext fonts;
    // RenderText fills the bitmap with the text in the request's font; the view taken next reads
    // those pixels.
    RenderText(bitmap, fonts, request.text, request.font);
    const PixelView pixels = bitmap.view();
    // stackedLineArea picks what is kept of the pixels for a stacked line under the request's trim
    // flag. modeIndex indexes bannerModes, so each BannerMode value is a table position. cellText
    // then spends the dot and space strings, and CR LF becomes LF to match the program's default
    // row end.
    return cellText(compose(pixels, stackedLineArea(pixels, request.trim), bannerModes[request.modeIndex]), request.dot,
                    request.space)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .toUtf8();
}

// The size of the engine's drawing of a text in the default font.
QSize drawingSize(const QString &text)
{
    // Drawn in a default-constructed BannerFont, the face and size the program uses without `-f`
    // or a size. The bitmap's width and height predict the banners of texts made only of spaces.
    WorkBitmap bitmap;
    FontContext fonts;
    RenderText(bitmap, fonts, text, BannerFont());
    return {bitmap.width(), bitmap.height()};
}

// Rows of a banner, each ending in a line feed.
QByteArray picture(std::initializer_list<const char *> rows)
{
    // An empty list gives an empty array. Every row, the last too, gets its own line feed, as the
    // program's LF output does.
    QByteArray text;
    for (const char *row : rows)
        text += QByteArray(row) + '\n';
    return text;
}

// A count of 0 gives an empty array. This matters where the count is computed, such as `height %
// 2` for an even height.
QByteArray repeated(int count, const QByteArray &row)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += row;
    return text;
}

} // namespace

// QTest runs the private slots in the order they are declared. Each `_data` slot builds a table
// whose rows become separate runs of the slot of the same name without the suffix.
class TestKaveloBanner : public QObject {
    Q_OBJECT
private slots:
    // Whole outputs of small banners and every message. The banners made of spaces
    // follow from the drawing's size alone: no ink, so trimming leaves an inverted
    // rectangle, and no trimming a blank block of that size.
    void invocation_data()
    {
        // Input is fed to standard input. The expected standard error is compared whole when it
        // ends in a line feed, otherwise as a start only, as invocation decides.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");

        // Two spaces give the height of the default font's line, which no trimming keeps for blank
        // text, and the width of a two-space drawing.
        const QSize two = drawingSize(QStringLiteral("  "));
        const int height = two.height();
        const int twoSpaces = two.width();
        const int threeSpaces = drawingSize(QStringLiteral("   ")).width();
        // Every blank case below needs at least two rows and columns. A three-space drawing must
        // be strictly wider than two, so the case of words joined by one space is told apart from
        // the two-space ones.
        QVERIFY(height >= 2 && twoSpaces >= 2 && threeSpaces > twoSpaces);
        // Ordinary mode with `#` for ink and `.` for blank, so expected pictures can be written as
        // plain ASCII rows.
        const QStringList dotHashSpaceDot{QStringLiteral("-m"), QStringLiteral("ordinary"), QStringLiteral("--dot"),
                                          QStringLiteral("#"),  QStringLiteral("--space"),  QStringLiteral(".")};
        // The same ordinary strings with `--no-trim`, so the font's whole line and the drawing's
        // margins stay in the output.
        const QStringList noTrimOrdinary = dotHashSpaceDot + QStringList{QStringLiteral("--no-trim")};

        // Liberation Mono at 10 px, fully hinted, draws H and T without grey edges.
        const QStringList mono{QStringLiteral("-f"), QStringLiteral("Liberation Mono"), QStringLiteral("--pixel-size"),
                               QStringLiteral("10")};
        // H at 10 px: 7 rows of ink, 6 columns wide, with a one-row crossbar at the fourth row.
        const QByteArray ordinaryH = picture({"##..##", "##..##", "##..##", "######", "##..##", "##..##", "##..##"});
        const QByteArray ordinaryT = picture({"######", "..##..", "..##..", "..##..", "..##..", "..##..", "..##.."});
        // Trimmed, only the ink's 7 rows and 6 columns remain; no blank row or column survives
        // around the letter.
        QTest::newRow("ordinary, trimmed") << mono + dotHashSpaceDot + QStringList{QStringLiteral("H")} << QByteArray()
                                           << 0 << ordinaryH << QByteArray();
        // Untrimmed, the line's 11 rows stay: 1 blank row above the cap height, H's 7 rows, and 3
        // rows below the baseline for descenders (1 + 7 + 3 = 11).
        QTest::newRow("ordinary, untrimmed: the line's margins stay")
            << mono + noTrimOrdinary + QStringList{QStringLiteral("H")} << QByteArray() << 0
            << picture({"......"}) + ordinaryH + picture({"......", "......", "......"}) << QByteArray();
        // An underline extends the ink downwards: T's 7 rows, 2 blank rows, then a bar across all
        // 6 columns. Trimming stops at the bar, so 10 rows in all.
        QTest::newRow("ordinary, underlined: the bar below the baseline")
            << mono + dotHashSpaceDot + QStringList{QStringLiteral("-u"), QStringLiteral("T")} << QByteArray() << 0
            << ordinaryT + picture({"......", "......", "######"}) << QByteArray();
        // Compact mode puts two pixel rows in each character: `;` for both inked, `,` for the
        // lower only and `'` for the upper only. 7 rows give (7 + 1) / 2 = 4 lines, the last
        // holding row 7 on its own.
        QTest::newRow("compact, trimmed: the odd last row alone")
            << mono + QStringList{QStringLiteral("H")} << QByteArray() << 0
            << picture({";;  ;;", ";;,,;;", ";;  ;;", "''  ''"}) << QByteArray();
        // Untrimmed, the 11 rows pair as (0,1), (2,3), …, (10). The blank row 0 over H's top makes
        // `,,`, the crossbar over a leg makes `''`, and rows 8 to 10 give two blank lines: 6 lines
        // in all.
        QTest::newRow("compact, untrimmed")
            << mono + QStringList{QStringLiteral("--no-trim"), QStringLiteral("H")} << QByteArray() << 0
            << picture({",,  ,,", ";;  ;;", ";;'';;", ";;  ;;", "      ", "      "}) << QByteArray();
        // The same banner as the trimmed compact case, only with CR LF after each of its 4 rows.
        QTest::newRow("compact, --crlf") << mono + QStringList{QStringLiteral("--crlf"), QStringLiteral("H")}
                                         << QByteArray() << 0 << QByteArray(";;  ;;\r\n;;,,;;\r\n;;  ;;\r\n''  ''\r\n")
                                         << QByteArray();
        // Each input line is drawn stacked, keeping the font's 11 rows (1 blank above, 7 of ink, 3
        // below), in the order given, with one empty row between T's banner and H's.
        QTest::newRow("standard input, ordinary: one banner line a line, in order, an empty row between")
            << mono + dotHashSpaceDot << QByteArray("T\nH\n") << 0
            << picture({"......"}) + ordinaryT + repeated(3, "......\n") + "\n" + picture({"......"}) + ordinaryH
                   + repeated(3, "......\n")
            << QByteArray();

        // No ink and no trimming: a block of `height` rows, each `twoSpaces` copies of the space
        // string wide.
        QTest::newRow("no trim, ordinary: a blank block of the line's size")
            << noTrimOrdinary + QStringList{QStringLiteral("  ")} << QByteArray() << 0
            << repeated(height, QByteArray(twoSpaces, '.') + '\n') << QByteArray();
        // Compact halves the rows, rounding up: an 11-row line gives (11 + 1) / 2 = 6 rows of
        // spaces, compact's blank cell.
        QTest::newRow("no trim, compact: half as many rows, rounded up")
            << QStringList{QStringLiteral("--no-trim"), QStringLiteral("  ")} << QByteArray() << 0
            << repeated((height + 1) / 2, QByteArray(twoSpaces, ' ') + '\n') << QByteArray();
        // The untrimmed compact blank block again, with each row ending in CR LF instead of LF.
        QTest::newRow("no trim, --crlf") << QStringList{QStringLiteral("--no-trim"), QStringLiteral("--crlf"),
                                                        QStringLiteral("  ")}
                                         << QByteArray() << 0
                                         << repeated((height + 1) / 2, QByteArray(twoSpaces, ' ') + "\r\n")
                                         << QByteArray();
        // Trimming blank text leaves no columns; compact still pairs the rows. An odd height
        // leaves one unpaired row, written as an empty line, and an even height writes nothing at
        // all.
        QTest::newRow("trimmed, compact, no ink: one empty row when the height is odd")
            << QStringList{QStringLiteral("  ")} << QByteArray() << 0 << QByteArray(height % 2, '\n') << QByteArray();
        // In ordinary mode, trimmed blank text has no rows and no columns, so the output is empty
        // and the exit code 0.
        QTest::newRow("trimmed, ordinary, no ink: nothing")
            << dotHashSpaceDot + QStringList{QStringLiteral("  ")} << QByteArray() << 0 << QByteArray() << QByteArray();
        // Two arguments each holding one space are joined with one more space between, so three
        // spaces are drawn and the block is `threeSpaces` wide.
        QTest::newRow("words joined by one space")
            << noTrimOrdinary + QStringList{QStringLiteral(" "), QStringLiteral(" ")} << QByteArray() << 0
            << repeated(height, QByteArray(threeSpaces, '.') + '\n') << QByteArray();
        // Lines to the left are as wide as they are drawn, even where the space
        // string shows; an empty one draws no column.
        const QByteArray twoLine = repeated(height, QByteArray(twoSpaces, '.') + '\n');
        // Stacked blank lines stay as wide as their own drawing, so the three-space line is wider
        // than the two-space one and neither is padded to the other.
        const QByteArray threeLine = repeated(height, QByteArray(threeSpaces, '.') + '\n');
        // An empty input line draws no column but keeps the line's full height, so it is `height`
        // empty rows.
        const QByteArray emptyLine = repeated(height, "\n");
        // Input lines of two spaces, nothing, and three spaces: three stacked banners in that
        // order, each pair separated by one empty row.
        QTest::newRow("standard input: empty line as high as the others, each line as wide as it is")
            << noTrimOrdinary << QByteArray("  \n\n   \n") << 0 << twoLine + "\n" + emptyLine + "\n" + threeLine
            << QByteArray();
        // A CR before the LF is not part of the text, and a last line with no line feed is still
        // drawn; the lines here come in the reverse order of the case above.
        QTest::newRow("standard input: CR LF lines, last line without a line feed")
            << noTrimOrdinary << QByteArray("   \r\n\r\n  ") << 0 << threeLine + "\n" + emptyLine + "\n" + twoLine
            << QByteArray();
        // An argument that is the empty string still counts as TEXT, so standard input is left
        // unread and the banner of the empty text is empty.
        QTest::newRow("empty TEXT: empty banner, standard input not read")
            << QStringList{QString()} << QByteArray("  \n") << 0 << QByteArray() << QByteArray();
        // No TEXT and nothing on standard input: no lines to draw, empty output, exit 0.
        QTest::newRow("empty standard input") << QStringList() << QByteArray() << 0 << QByteArray() << QByteArray();
        // Compact mode does not use the dot string, so an empty one is accepted and the usual
        // blank block comes out.
        QTest::newRow("compact ignores an empty dot string")
            << QStringList{QStringLiteral("--dot="), QStringLiteral("--no-trim"), QStringLiteral("  ")} << QByteArray()
            << 0 << repeated((height + 1) / 2, QByteArray(twoSpaces, ' ') + '\n') << QByteArray();
        // An empty TEXT makes the banner empty, so these rows check only that the face is accepted
        // silently: here a lower-case spelling of an installed family.
        QTest::newRow("face the system has, in other case: nothing said")
            << QStringList{QStringLiteral("-f"), QStringLiteral("liberation sans"), QString()} << QByteArray() << 0
            << QByteArray() << QByteArray();
        // A generic name such as Serif is accepted with no message either, although no family has
        // that exact name.
        QTest::newRow("face listed as Qt names a preferred family: nothing said")
            << QStringList{QStringLiteral("-f"), QStringLiteral("Serif"), QString()} << QByteArray() << 0
            << QByteArray() << QByteArray();
        // An unknown face exits 1 before anything is drawn, even with standard input given. The
        // message names the closest installed families.
        QTest::newRow("face missing: the closest installed named, nothing drawn")
            << QStringList{QStringLiteral("-f"), QStringLiteral("Liberation Sanz"), QStringLiteral("x")}
            << QByteArray("x\n") << 1 << QByteArray()
            << QByteArray("kavelo-banner: no font face \"Liberation Sanz\" here; the closest installed: "
                          "\"Liberation Sans\", \"Liberation Mono\" and \"Liberation Serif\".\n");
        // A path given to `-f` that exists but is not a font is refused with exit 1 and the path
        // quoted in the message.
        QTest::newRow("font file that is no font")
            << QStringList{QStringLiteral("-f"), QStringLiteral("/etc/fonts/fonts.conf"), QStringLiteral("x")}
            << QByteArray() << 1 << QByteArray()
            << QByteArray("kavelo-banner: /etc/fonts/fonts.conf: not a font file that can be read.\n");
        // A path to `-f` that does not exist gets its own message and exit 1.
        QTest::newRow("font file missing")
            << QStringList{QStringLiteral("-f"), QStringLiteral("/no/such/font.ttf"), QStringLiteral("x")}
            << QByteArray() << 1 << QByteArray()
            << QByteArray("kavelo-banner: /no/such/font.ttf: no such font file.\n");

        // 80,000 W at 1000 px are wider than Qt measures text, whatever the memory.
        const QString tooWide(80000, QLatin1Char('W'));
        // Ordinary mode at a pixel size of 1000, used for the allocation failure here and for the
        // mixed stdin case further down.
        const QStringList largeOrdinary =
            dotHashSpaceDot + QStringList{QStringLiteral("--pixel-size"), QStringLiteral("1000")};
        // The size is within range but the drawing of 80,000 W is not, so the run reports
        // resources, exits 1 and writes nothing to standard output.
        QTest::newRow("bitmap cannot be allocated")
            << largeOrdinary + QStringList{tooWide} << QByteArray() << 1 << QByteArray()
            << QByteArray(
                   "kavelo-banner: cannot make the banner: not enough system resources to draw it at 1000 pixels.\n");
        // The largest size the default face draws: drawable, and one pixel more is not.
        const int largest = largestDrawablePixelHeight(BannerFont());
        // These two checks pin the boundary that the size messages name: the largest pixel height
        // is drawable, and one more is not.
        QVERIFY(isDrawable({.pixelHeight = largest}));
        QVERIFY(!isDrawable({.pixelHeight = largest + 1}));
        const QByteArray largestPixels = QByteArray::number(largest);
        // Integer division truncates, and the next two checks prove it is the largest whole point
        // size that fits at 96 dpi. For example, a largest of 1000 px would give 1000 × 72 / 96 =
        // 750 points.
        const QByteArray largestPoints = QByteArray::number(largest * 72 / 96);
        QVERIFY(pointsToPixelHeight(largest * 72 / 96, 96) <= largest);
        QVERIFY(pointsToPixelHeight(largest * 72 / 96 + 1, 96) > largest);
        // A pixel size one past the largest: exit 1, with both the asked size and the largest
        // named, and the default face named as Arial.
        QTest::newRow("size too large, in pixels: the largest named")
            << QStringList{QStringLiteral("--pixel-size"), QString::number(largest + 1), QStringLiteral("x")}
            << QByteArray() << 1 << QByteArray()
            << "kavelo-banner: --pixel-size: " + QByteArray::number(largest + 1)
                   + " pixels is too large; the largest \"Arial\" can be drawn at is " + largestPixels + " pixels.\n";
        // Given in points, the message also gives the largest point size and the pixel height it
        // stands for at the default 96 dpi.
        QTest::newRow("size too large, in points: the largest named")
            << QStringList{QStringLiteral("-s"), QStringLiteral("100000"), QStringLiteral("x")} << QByteArray() << 1
            << QByteArray()
            << "kavelo-banner: --size: 100000 points is too large; the largest \"Arial\" can be drawn at is "
                   + largestPoints + " points (" + largestPixels + " pixels at 96 dpi).\n";
        // A point size that does not fit in 32 bits is reported as too large, with the same
        // message as any other oversize, not as a value that cannot be read.
        QTest::newRow("size beyond 32 bits: too large all the same")
            << QStringList{QStringLiteral("-s"), QStringLiteral("99999999999"), QStringLiteral("x")} << QByteArray()
            << 1 << QByteArray()
            << "kavelo-banner: --size: 99999999999 points is too large; the largest \"Arial\" can be drawn at is "
                   + largestPoints + " points (" + largestPixels + " pixels at 96 dpi).\n";
        // The leading zero is dropped in the message. At so many dots per inch even the smallest
        // size, 1 point, exceeds the largest pixel height.
        QTest::newRow("dpi so large that 1 point is too large")
            << QStringList{QStringLiteral("--dpi"), QStringLiteral("099999999999"), QStringLiteral("x")} << QByteArray()
            << 1 << QByteArray()
            << "kavelo-banner: --dpi: 99999999999 is too large; at it even 1 point is more than the " + largestPixels
                   + " pixels \"Arial\" can be drawn at.\n";
        // The request that the program's second input line should match: `|` in the default face
        // at 1000 px, in ordinary mode with `#` and `.`. It is drawn stacked because it is one of
        // several input lines.
        BannerRequest bar;
        bar.text = QStringLiteral("|");
        bar.font.pixelHeight = 1000;
        bar.modeIndex = OrdinaryMode;
        bar.dot = QStringLiteral("#");
        bar.space = QStringLiteral(".");
        QTest::newRow("standard input: a line without a bitmap, the next one drawn")
            << largeOrdinary << tooWide.toLatin1() + "\n|\n"
            << 1 << stackedBanner(bar)
            << QByteArray("kavelo-banner: line 1: cannot make the banner: not enough system resources to draw it at "
                          "1000 pixels.\n");

        // The version line goes to standard output with exit 0; its text is fixed by this row.
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << QByteArray() << 0
                                   << QByteArray("kavelo-banner 1.1.1\n") << QByteArray();
        // Usage errors exit 2 with nothing on standard output. The expected message comes from
        // usageError with the given text, and is compared as invocation decides.
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--figlet")} << QByteArray() << 2 << QByteArray()
                                        << usageError("Unknown option 'figlet'.");
        // `-s` as the last argument has no value to take, and the message quotes the option as it
        // was typed.
        QTest::newRow("size missing its value") << QStringList{QStringLiteral("-s")} << QByteArray() << 2
                                                << QByteArray() << usageError("Missing value after '-s'.");
        QTest::newRow("size not a number")
            << QStringList{QStringLiteral("-s"), QStringLiteral("twelve")} << QByteArray() << 2 << QByteArray()
            << usageError("--size: 'twelve' is not a number.");
        // A fraction is reported apart from text that is no number at all.
        QTest::newRow("size with a fraction")
            << QStringList{QStringLiteral("-s"), QStringLiteral("12.5")} << QByteArray() << 2 << QByteArray()
            << usageError("--size: 12.5 is not a whole number.");
        // Zero and negative sizes share one message, naming the smallest size of 1 point.
        QTest::newRow("size 0") << QStringList{QStringLiteral("--size=0")} << QByteArray() << 2 << QByteArray()
                                << usageError("--size: 0 is too small; the smallest size is 1 point.");
        QTest::newRow("size negative") << QStringList{QStringLiteral("--size=-3")} << QByteArray() << 2 << QByteArray()
                                       << usageError("--size: -3 is too small; the smallest size is 1 point.");
        QTest::newRow("pixel size not a number")
            << QStringList{QStringLiteral("--pixel-size"), QStringLiteral("big")} << QByteArray() << 2 << QByteArray()
            << usageError("--pixel-size: 'big' is not a number.");
        // The two ways of giving a size exclude each other, whatever values they hold.
        QTest::newRow("size and pixel size together")
            << QStringList{QStringLiteral("-s"), QStringLiteral("12"), QStringLiteral("--pixel-size"),
                           QStringLiteral("16")}
            << QByteArray() << 2 << QByteArray() << usageError("--size and --pixel-size cannot be used together.");
        // A resolution of 0 is refused as too small, with 1 named as the least.
        QTest::newRow("dpi 0") << QStringList{QStringLiteral("--dpi"), QStringLiteral("0")} << QByteArray() << 2
                               << QByteArray() << usageError("--dpi: 0 is too small; the least is 1.");
        // The message lists all seven mode names, sextant and octant among them.
        QTest::newRow("unknown mode")
            << QStringList{QStringLiteral("-m"), QStringLiteral("fancy")} << QByteArray() << 2 << QByteArray()
            << usageError(
                   "--mode: 'fancy' is not a mode; use compact, ordinary, half, quadrant, braille, sextant or octant.");
        // The window's numeric mode index is not a mode name for `-m`; only the names are
        // accepted.
        QTest::newRow("mode in the window's words is not a mode")
            << QStringList{QStringLiteral("-m"), QStringLiteral("1")} << QByteArray() << 2 << QByteArray()
            << usageError(
                   "--mode: '1' is not a mode; use compact, ordinary, half, quadrant, braille, sextant or octant.");
        // A width of 0 columns is refused, naming 1 column as the narrowest.
        QTest::newRow("width 0") << QStringList{QStringLiteral("-w"), QStringLiteral("0"), QStringLiteral("x")}
                                 << QByteArray() << 2 << QByteArray()
                                 << usageError("--width: 0 is too small; the narrowest is 1 column.");
        QTest::newRow("width not a number")
            << QStringList{QStringLiteral("--width=wide"), QStringLiteral("x")} << QByteArray() << 2 << QByteArray()
            << usageError("--width: 'wide' is not a number.");
        // `-w` and `-t` exclude each other, even though `-t` takes no value.
        QTest::newRow("width and terminal width together")
            << QStringList{QStringLiteral("-w"), QStringLiteral("40"), QStringLiteral("-t"), QStringLiteral("x")}
            << QByteArray() << 2 << QByteArray() << usageError("--width and --terminal-width cannot be used together.");
        // Gap limits: 0 to 1000 rows between stacked lines; 5000 is over the most.
        QTest::newRow("gap negative") << QStringList{QStringLiteral("--gap=-1"), QStringLiteral("x")} << QByteArray()
                                      << 2 << QByteArray() << usageError("--gap: -1 is too small; the least is 0.");
        // The upper limit is named in rows in the message.
        QTest::newRow("gap too large") << QStringList{QStringLiteral("--gap"), QStringLiteral("5000"),
                                                      QStringLiteral("x")}
                                       << QByteArray() << 2 << QByteArray()
                                       << usageError("--gap: 5000 is too large; the most is 1000 rows.");
        // Each row's argument is also its row name. The ink limits are 1 to 255. A cell aspect
        // must be W:H with plain decimal numbers, both above 0, and the long side at most 8 times
        // the short. Arabic-Indic digits, a stray space, a lone dot and a third field are all
        // refused.
        const struct {
            const char *argument;
            const char *message;
        } drawingErrors[] = {
            {"--ink=0", "--ink: 0 is too small; the least is 1."},
            {"--ink=256", "--ink: 256 is too large; the most is 255."},
            {"--ink=99999999999999999999", "--ink: 99999999999999999999 is too large; the most is 255."},
            {"--ink=half", "--ink: 'half' is not a number."},
            {"--ink=12.5", "--ink: 12.5 is not a whole number."},
            {"--cell-aspect=1x2", "--cell-aspect: '1x2' is not a cell's shape; give its width and height as W:H, "
                                  "such as 1:2 or 0.45:1."},
            {"--cell-aspect=-1:2", "--cell-aspect: '-1:2' is not a cell's shape; give its width and height as W:H, "
                                   "such as 1:2 or 0.45:1."},
            {"--cell-aspect=1:", "--cell-aspect: '1:' is not a cell's shape; give its width and height as W:H, "
                                 "such as 1:2 or 0.45:1."},
            {"--cell-aspect=1:2:3", "--cell-aspect: '1:2:3' is not a cell's shape; give its width and height as "
                                    "W:H, such as 1:2 or 0.45:1."},
            {"--cell-aspect=.:1", "--cell-aspect: '.:1' is not a cell's shape; give its width and height as W:H, "
                                  "such as 1:2 or 0.45:1."},
            {"--cell-aspect=1.2.5:1", "--cell-aspect: '1.2.5:1' is not a cell's shape; give its width and height "
                                      "as W:H, such as 1:2 or 0.45:1."},
            {"--cell-aspect=1:2 ", "--cell-aspect: '1:2 ' is not a cell's shape; give its width and height as W:H, "
                                   "such as 1:2 or 0.45:1."},
            {"--cell-aspect=\u0661:\u0662", "--cell-aspect: '\u0661:\u0662' is not a cell's shape; give its width "
                                            "and height as W:H, such as 1:2 or 0.45:1."},
            {"--cell-aspect=0:1", "--cell-aspect: 0:1 has a side of 0; both must be more than 0."},
            {"--cell-aspect=1:0.0", "--cell-aspect: 1:0.0 has a side of 0; both must be more than 0."},
            {"--cell-aspect=1:8.5", "--cell-aspect: 1:8.5 is no terminal's cell; its long side may be at most 8 "
                                    "times its short side."},
            {"--cell-aspect=9:1", "--cell-aspect: 9:1 is no terminal's cell; its long side may be at most 8 times "
                                  "its short side."},
        };
        // Each error row also gets the text `x`, so the failure must come from checking the option
        // and not from having nothing to draw.
        for (const auto &error : drawingErrors)
            QTest::newRow(error.argument) << QStringList{QString::fromUtf8(error.argument), QStringLiteral("x")}
                                          << QByteArray() << 2 << QByteArray() << usageError(error.message);
        // Unlike compact mode in the row above, ordinary mode needs a dot string, so `--dot=` is a
        // usage error here.
        QTest::newRow("ordinary with an empty dot string")
            << QStringList{QStringLiteral("-m"), QStringLiteral("ordinary"), QStringLiteral("--dot="),
                           QStringLiteral("x")}
            << QByteArray() << 2 << QByteArray()
            << usageError("--dot: ordinary mode needs a dot string that is not empty.");
        // The empty value comes as a separate argument after `--space`, so the separate-value form
        // is checked too.
        QTest::newRow("ordinary with an empty space string")
            << QStringList{QStringLiteral("-m"), QStringLiteral("ordinary"), QStringLiteral("--space"), QString(),
                           QStringLiteral("x")}
            << QByteArray() << 2 << QByteArray()
            << usageError("--space: ordinary mode needs a space string that is not empty.");
    }
    // Runs one invocation row through runBanner with its standard input and checks every result
    // the row gives.
    void invocation()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);

        const Finished run = runBanner(arguments, input);
        // Standard output must match whole before standard error is looked at.
        QCOMPARE(run.out, out);
        // A message without its line end is only the start of what is said.
        if (err.endsWith('\n'))
            QCOMPARE(run.err, err);
        else
            QVERIFY2(run.err.startsWith(err), run.err.constData());
        // The exit code is checked last, after output and messages.
        QCOMPARE(run.exitCode, exitCode);
    }

    // Banner lines fitted to a width, justified and stacked: whole outputs in
    // Liberation Mono at 10 px, whose H, T and I have no grey edges.
    void layout_data()
    {
        // Every layout row expects exit 0. Standard error is compared exactly, so any warning must
        // be named in the row.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");

        // Liberation Mono at 10 px, whose line is 11 pixel rows, so every stacked compact line
        // below is 6 rows.
        const QStringList mono{QStringLiteral("-f"), QStringLiteral("Liberation Mono"), QStringLiteral("--pixel-size"),
                               QStringLiteral("10")};
        const QStringList ordinary{QStringLiteral("-m"), QStringLiteral("ordinary"), QStringLiteral("--dot"),
                                   QStringLiteral("#"),  QStringLiteral("--space"),  QStringLiteral(".")};
        // Builds an argument list from mono followed by the given words, so each row names only
        // what differs.
        const auto args = [&](std::initializer_list<const char *> words) {
            QStringList list = mono;
            for (const char *word : words)
                list << QString::fromUtf8(word);
            return list;
        };
        // A banner alone is trimmed all round; stacked lines keep every row of the
        // font's line, 11 at this size, so that their baselines line up.
        const QByteArray hh = picture({";;  ;;;;  ;;", ";;,,;;;;,,;;", ";;  ;;;;  ;;", "''  ''''  ''"});
        // H as one of several stacked lines: the font's 11 rows in compact pairs, as in the
        // untrimmed H of invocation, 6 characters wide.
        const QStringList h{",,  ,,", ";;  ;;", ";;'';;", ";;  ;;", "      ", "      "};
        // Two H drawn together: 12 columns. Their blank margins touch with no blank column between
        // them.
        const QStringList hhStacked{",,  ,,,,  ,,", ";;  ;;;;  ;;", ";;'';;;;'';;",
                                    ";;  ;;;;  ;;", "            ", "            "};
        // T stacked: its top bar falls in the lower half of the first pair, under the blank row
        // above the cap height.
        const QStringList t{",,,,,,", "  ;;  ", "  ;;  ", "  ;;  ", "      ", "      "};
        const QStringList i{",,,,,", "  ;; ", "  ;; ", ",,;;,", "     ", "     "};
        // A line's rows moved right by some blank cells, then lines with gaps between.
        const auto shifted = [](const QStringList &rows, int cells, const QString &blank = QStringLiteral(" ")) {
            // Prefixes each row with `cells` copies of the blank, turning rows into LF-ended
            // bytes. Rows get no padding on the right, so right and centre placement only add on
            // the left.
            QByteArray text;
            for (const QString &row : rows)
                text += (blank.repeated(cells) + row).toUtf8() + '\n';
            return text;
        };
        // Joins banners with `gap` empty rows between them and none before the first, so a gap of
        // 0 simply concatenates them.
        const auto lines = [](std::initializer_list<QByteArray> banners, int gap = 1) {
            QByteArray text;
            for (const QByteArray &banner : banners)
                text += (text.isEmpty() ? QByteArray() : QByteArray(gap, '\n')) + banner;
            return text;
        };

        // HH is exactly 12 columns, so at width 12 it stays one line and is trimmed as a banner
        // alone, 4 rows not 6.
        QTest::newRow("width that fits: one line, as without a width")
            << args({"-w", "12", "HH"}) << QByteArray() << hh << QByteArray();
        // At 13 columns, HH, a space and H do not fit together, so the break comes at the space.
        // The lines are stacked and each is as wide as its own ink.
        QTest::newRow("width for two lines: broken between words")
            << args({"-w", "13", "HH H"}) << QByteArray() << lines({shifted(hhStacked, 0), shifted(h, 0)})
            << QByteArray();
        // Each H is 6 wide; two with a space between exceed 6, so every word gets its own line.
        QTest::newRow("width for many lines") << args({"-w", "6", "H H H"}) << QByteArray()
                                              << lines({shifted(h, 0), shifted(h, 0), shifted(h, 0)}) << QByteArray();
        // HHH has no space to break at, so it breaks between characters once two H fill 12 of the
        // 13 columns.
        QTest::newRow("word wider than the width: broken between characters")
            << args({"-w", "13", "HHH"}) << QByteArray() << lines({shifted(hhStacked, 0), shifted(h, 0)})
            << QByteArray();
        // H is 6 columns, wider than 5, so each character stands alone on its line. One warning is
        // written, and the run still exits 0 and draws both lines.
        QTest::newRow("character wider than the width: alone on its line, and said")
            << args({"-w", "5", "HT"}) << QByteArray() << lines({shifted(h, 0), shifted(t, 0)})
            << QByteArray("kavelo-banner: a character is wider than 5 columns at 10 pixels; its line is wider too.\n");
        // With `-l`, which is the default, the lines are not shifted and not padded to the width.
        QTest::newRow("--left, the default: no padding")
            << args({"-w", "9", "-l", "T I"}) << QByteArray() << lines({shifted(t, 0), shifted(i, 0)}) << QByteArray();
        // Centring within 9: T's 6 columns leave (9 − 6) / 2 = 1 on the left, and I's 5 leave (9 −
        // 5) / 2 = 2. The remainder is never padded on the right.
        const QByteArray centred = lines({shifted(t, 1), shifted(i, 2)});
        QTest::newRow("--centre within the width: rows keep no padding on the right")
            << args({"-w", "9", "-c", "T I"}) << QByteArray() << centred << QByteArray();
        // With several alignment options, the last one given decides.
        QTest::newRow("-r, then -c: the last one wins")
            << args({"-w", "9", "-r", "-c", "T I"}) << QByteArray() << centred << QByteArray();
        // An option after the text still counts, and being last it overrides `-c`.
        QTest::newRow("-c, then --left after the text: the last one wins")
            << args({"-w", "9", "-c", "T I", "--left"}) << QByteArray() << lines({shifted(t, 0), shifted(i, 0)})
            << QByteArray();
        QTest::newRow("--right within the width")
            << args({"-w", "9", "-r", "T I"}) << QByteArray() << lines({shifted(t, 3), shifted(i, 4)}) << QByteArray();
        // Without a width, centring is within the widest line: HH's 12 columns leave (12 − 6) / 2
        // = 3 for T.
        QTest::newRow("--centre without a width: within the widest line")
            << args({"-c"}) << QByteArray("HH\nT\n") << lines({shifted(hhStacked, 0), shifted(t, 3)}) << QByteArray();
        // A line alone is the window's banner, placed within the width, or 80
        // columns without one; to the left it is as the window draws it.
        const auto hhShifted = [&](int columns) {
            // Adds `columns` spaces before each row of the trimmed HH banner. The split leaves an
            // empty piece after the last line feed, which is dropped.
            QByteArray text;
            for (const QByteArray &row : hh.split('\n'))
                text += row.isEmpty() ? QByteArray() : QByteArray(columns, ' ') + row + '\n';
            return text;
        };
        // A line alone without a width is centred within 80 columns: (80 − 12) / 2 = 34.
        QTest::newRow("one line centred without a width: within 80 columns")
            << args({"-c", "HH"}) << QByteArray() << hhShifted(34) << QByteArray();
        // Right within 80 with no column held back: 80 − 12 = 68.
        QTest::newRow("one line to the right without a width: within 80 columns")
            << args({"-r", "HH"}) << QByteArray() << hhShifted(68) << QByteArray();
        // An odd remainder rounds down on the left: (41 − 12) / 2 = 14.5 gives 14.
        QTest::newRow("one line centred within a width")
            << args({"-w", "41", "-c", "HH"}) << QByteArray() << hhShifted(14) << QByteArray();
        // Right within 40: 40 − 12 = 28.
        QTest::newRow("one line to the right within a width")
            << args({"-w", "40", "-r", "HH"}) << QByteArray() << hhShifted(28) << QByteArray();
        // One line from standard input is a line alone too: trimmed like an argument and centred
        // within the width, 34 at 80.
        QTest::newRow("one line of input, centred within a width")
            << args({"-c", "-w", "80"}) << QByteArray("HH\n") << hhShifted(34) << QByteArray();
        // The cell modes fit a width in cells and pad with their own blank cell:
        // braille's U+2800 on the left too, the block modes' space never on the right.
        const QStringList brailleH{"\u28f6\u2800\u28f6", "\u28ff\u2809\u28ff", "\u2800\u2800\u2800"};
        // H in braille is 3 cells, so HH exceeds 4 and is broken, giving three lines of H. Each
        // line is pushed right by one U+2800 blank braille cell, not a space.
        QTest::newRow("braille, a word wider than the width, right: padded with blank braille cells")
            << args({"-m", "braille", "-w", "4", "-r", "H HH"}) << QByteArray()
            << lines({shifted(brailleH, 1, u"\u2800"_qs), shifted(brailleH, 1, u"\u2800"_qs),
                      shifted(brailleH, 1, u"\u2800"_qs)})
            << QByteArray();
        // Quadrant mode draws twice as wide.
        QTest::newRow("quadrants, centred: rows keep no padding on the right")
            << args({"-m", "quadrant", "-w", "8", "-c", "T I"}) << QByteArray()
            << lines({shifted({"\u2584\u2584\u2584\u2584\u2584\u2584", "\u2580\u2580\u259C\u259B\u2580\u2580",
                               "  \u2590\u258C  ", "  \u2590\u258C  ", "      ", "      "},
                              1),
                      shifted({"\u2584\u2584\u2584\u2584\u2596", "\u2580\u2580\u2588\u2580\u2598", "  \u2588  ",
                               "\u2584\u2584\u2588\u2584\u2596", "     ", "     "},
                              1)})
            << QByteArray();
        // Half blocks at width 7: H (6) and I (5) cannot share a line, so two lines are stacked,
        // each as wide as its own drawing.
        QTest::newRow("half blocks, two lines")
            << args({"-m", "half", "-w", "7", "H I"}) << QByteArray()
            << lines(
                   {shifted({"\u2584\u2584  \u2584\u2584", "\u2588\u2588  \u2588\u2588",
                             "\u2588\u2588\u2580\u2580\u2588\u2588", "\u2588\u2588  \u2588\u2588", "      ", "      "},
                            0),
                    shifted({"\u2584\u2584\u2584\u2584\u2584", "  \u2588\u2588 ", "  \u2588\u2588 ",
                             "\u2584\u2584\u2588\u2588\u2584", "     ", "     "},
                            0)})
            << QByteArray();
        // A gap of 0 puts the second line's first row directly after the first line's last row.
        QTest::newRow("--gap 0") << args({"-w", "9", "--gap", "0", "T I"}) << QByteArray()
                                 << lines({shifted(t, 0), shifted(i, 0)}, 0) << QByteArray();
        // A gap of 2 puts two empty rows between the lines.
        QTest::newRow("--gap 2") << args({"-w", "9", "--gap", "2", "T I"}) << QByteArray()
                                 << lines({shifted(t, 0), shifted(i, 0)}, 2) << QByteArray();
        // `-t` takes the width from the terminal. Standard output is a pipe here, so there is no
        // limit, and the text stays one trimmed line with its spaces drawn.
        QTest::newRow("--terminal-width, output not a terminal: no limit")
            << args({"-t", "HH H"}) << QByteArray()
            << picture({";;  ;;;;  ;;      ;;  ;;", ";;,,;;;;,,;;      ;;,,;;", ";;  ;;;;  ;;      ;;  ;;",
                        "''  ''''  ''      ''  ''"})
            << QByteArray();
        // H from the cap height to the baseline, - in the middle, g from the x-height
        // through the descender: every line the 11 rows of the font's line. Lines to
        // the left are as wide as their own ink, with nothing padded.
        const QByteArray blankRow("......\n");
        // Each input line keeps the font's 11 rows. H is 1 blank, 7 ink and 3 blank; the empty
        // line is 11 empty rows; `-` is 5, 1 and 5 rows at 4 columns; g is 3 blank, then 7 rows
        // into the descender, then 1 blank.
        QTest::newRow("standard input, lines of different heights and an empty one: one height, baselines aligned")
            << mono + ordinary << QByteArray("H\n\n-\ng\n")
            << lines({blankRow + picture({"##..##", "##..##", "##..##", "######", "##..##", "##..##", "##..##"})
                          + repeated(3, blankRow),
                      repeated(11, "\n"), repeated(5, "....\n") + "####\n" + repeated(5, "....\n"),
                      repeated(3, blankRow)
                          + picture({".#####", "######", "##..##", "######", ".#####", "...###", ".####."}) + blankRow})
            << QByteArray();
        // Ordinary mode pads on the left with the space string: width 13 leaves 13 − 6 = 7 dots
        // before T and 13 − 5 = 8 before I, with none on the right.
        QTest::newRow("ordinary, right: padded with the space string on the left only")
            << mono + ordinary
                   + QStringList{QStringLiteral("-w"), QStringLiteral("13"), QStringLiteral("-r"),
                                 QStringLiteral("T I")}
            << QByteArray()
            << lines({shifted({"......", "######", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "......",
                               "......", "......"},
                              7, QStringLiteral(".")),
                      shifted({".....", "#####", "..##.", "..##.", "..##.", "..##.", "..##.", "#####", ".....", ".....",
                               "....."},
                              8, QStringLiteral("."))})
            << QByteArray();
    }
    // Layout rows all succeed; any warning, such as the one for a character wider than the width,
    // must match whole.
    void layout()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);

        const Finished run = runBanner(arguments, input);
        QCOMPARE(run.out, out);
        QCOMPARE(run.err, err);
        QCOMPARE(run.exitCode, 0);
    }

    // A line alone is placed as figlet places one as wide: centred in the same
    // width, and to the right of it, where figlet keeps the last column free.
    void aloneAsFiglet_data()
    {
        // Our arguments and figlet's differ only for right alignment. figlet leaves its last
        // column free, so our width 40 matches figlet's 41, and our default 80 matches figlet's
        // 81.
        QTest::addColumn<QStringList>("ours");
        QTest::addColumn<QStringList>("theirs");
        QTest::newRow("centred, no width") << QStringList{QStringLiteral("-c")} << QStringList{QStringLiteral("-c")};
        QTest::newRow("centred within 41")
            << QStringList{QStringLiteral("-c"), QStringLiteral("-w"), QStringLiteral("41")}
            << QStringList{QStringLiteral("-c"), QStringLiteral("-w"), QStringLiteral("41")};
        QTest::newRow("centred within 40")
            << QStringList{QStringLiteral("-c"), QStringLiteral("-w"), QStringLiteral("40")}
            << QStringList{QStringLiteral("-c"), QStringLiteral("-w"), QStringLiteral("40")};
        QTest::newRow("right within 40") << QStringList{
            QStringLiteral("-r"), QStringLiteral("-w"),
            QStringLiteral("40")} << QStringList{QStringLiteral("-r"), QStringLiteral("-w"), QStringLiteral("41")};
        QTest::newRow("right, no width") << QStringList{
            QStringLiteral("-r")} << QStringList{QStringLiteral("-r"), QStringLiteral("-w"), QStringLiteral("81")};
    }
    // Places our banner with the offset that figlet gives a line of x as wide as the banner, then
    // requires our output to be exactly that.
    void aloneAsFiglet()
    {
        QFETCH(QStringList, ours);
        QFETCH(QStringList, theirs);
        // Without figlet in the search path, the row is skipped rather than failed.
        const QString figlet = QStandardPaths::findExecutable(QStringLiteral("figlet"));
        if (figlet.isEmpty())
            QSKIP("figlet is not installed: nothing to compare with");
        // DejaVu Sans at 14 pt; the text is part of the list, so ours + font puts the alignment
        // options before the text.
        const QStringList font{QStringLiteral("-f"), QStringLiteral("DejaVu Sans"), QStringLiteral("-s"),
                               QStringLiteral("14"), QStringLiteral("Hey")};
        // The plain banner, left-aligned with no width; its rows without the final line feed give
        // the width figlet's line must have.
        const Finished plain = runBanner(font);
        QCOMPARE(plain.exitCode, 0);
        const QList<QByteArray> rows = plain.out.chopped(1).split('\n');

        // figlet's term font draws each character as itself: a line as wide as the banner.
        QProcess process;
        // figlet's term font draws each x as one column, so its line is as wide as our first row
        // in bytes.
        process.start(figlet, QStringList{QStringLiteral("-f"), QStringLiteral("term")} + theirs
                                  + QStringList{QString(rows.first().size(), u'x')});
        QVERIFY(process.waitForFinished(60000));
        const QByteArray line = process.readAllStandardOutput();
        // figlet's padding is the number of columns before the first x; it must be more than zero,
        // or the comparison would show nothing about placement.
        const qsizetype shift = line.indexOf('x');
        QVERIFY2(shift > 0, line.constData());

        // The expected output: every one of our rows moved right by figlet's padding, each ending
        // in LF.
        QByteArray placed;
        for (const QByteArray &row : rows)
            placed += QByteArray(shift, ' ') + row + '\n';
        // Run with the alignment options this time; it must produce exactly figlet's placement.
        QCOMPARE(runBanner(ours + font).out, placed);
    }

    // A text broken for a width makes the lines the pieces would make given as
    // lines for that width: a cluster and a surrogate pair are never split.
    void brokenAsLines_data()
    {
        // Font arguments, width, text given as words, and the same text already split into lines
        // for standard input.
        QTest::addColumn<QStringList>("font");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lines");

        const QStringList mono{QStringLiteral("-f"), QStringLiteral("Liberation Mono"), QStringLiteral("--pixel-size"),
                               QStringLiteral("10")};
        // This face sets the circumflex beside the H, past its advance: the cluster
        // is 11 px wide, the two letters 12.
        QTest::newRow("H with a combining circumflex")
            << mono << QStringLiteral("11") << QStringLiteral("H\u0302H") << QStringLiteral("H\u0302\nH\n");
        // U+20B9F lies beyond the BMP and is a surrogate pair in UTF-16. At width 20 only one fits
        // on a line, and the break must fall between the pairs.
        QTest::newRow("kanji beyond the BMP")
            << QStringList{QStringLiteral("-f"), QStringLiteral("IPAGothic")} << QStringLiteral("20")
            << QStringLiteral("\U00020B9F\U00020B9F") << QStringLiteral("\U00020B9F\n\U00020B9F\n");
        // Ordinary mode with the default dot and space strings, broken at the space for width 40.
        QTest::newRow("words, in ordinary mode with the default strings")
            << QStringList{QStringLiteral("-m"), QStringLiteral("ordinary")} << QStringLiteral("40")
            << QStringLiteral("ab cd") << QStringLiteral("ab\ncd\n");
    }
    // The broken text must give the same output as feeding its pieces as input lines. Exactly one
    // `\n\n` means exactly two lines with the one-row gap between them.
    void brokenAsLines()
    {
        QFETCH(QStringList, font);
        QFETCH(QString, width);
        QFETCH(QString, text);
        QFETCH(QString, lines);

        // The text as one TEXT argument, broken by the program to fit the width.
        const Finished broken = runBanner(font + QStringList{QStringLiteral("-w"), width, text});
        // The same pieces, already split, given as lines on standard input for the same width.
        const Finished given = runBanner(font + QStringList{QStringLiteral("-w"), width}, lines.toUtf8());
        QCOMPARE(broken.exitCode, 0);
        QCOMPARE(broken.err, QByteArray());
        QCOMPARE(broken.out, given.out);
        QCOMPARE(broken.out.count("\n\n"), 1);
    }

    // No row wider than the width, in terminal columns: the ideographic space of
    // ordinary mode counts two. A stretched drawing is measured stretched, so
    // that lines are neither too wide nor half empty.
    void fitsWidth_data()
    {
        // Mode arguments only; the text and `-w 80` are added in the test.
        QTest::addColumn<QStringList>("mode");
        QTest::newRow("compact") << QStringList();
        QTest::newRow("ordinary, default strings") << QStringList{QStringLiteral("-m"), QStringLiteral("ordinary")};
        QTest::newRow("quadrant, drawn twice as wide") << QStringList{QStringLiteral("-m"), QStringLiteral("quadrant")};
        // Square-ish 1:4 cells make the half-block drawing stretched twice as wide; the lines must
        // be measured in that stretched drawing.
        QTest::newRow("half in 1:4 cells, drawn twice as wide") << QStringList{
            QStringLiteral("-m"), QStringLiteral("half"), QStringLiteral("--cell-aspect"), QStringLiteral("1:4")};
    }
    // Every row must fit within 80 columns, there must be at least three lines, and the widest row
    // must pass 60, so lines are neither too wide nor half empty.
    void fitsWidth()
    {
        QFETCH(QStringList, mode);
        const Finished run = runBanner(mode
                                       + QStringList{QStringLiteral("-w"), QStringLiteral("80"),
                                                     QStringLiteral("The quick brown fox jumps over the lazy dog")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        const QStringList rows = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
        // At least two `\n\n` separators mean the sentence was broken into three or more lines.
        QVERIFY(run.out.count("\n\n") >= 2);
        int widest = 0;
        for (const QString &row : rows) {
            // Columns are counted as UTF-16 units, with each U+3000 counted once more as a wide
            // character; the other characters of these modes take one column each.
            const int columns = int(row.size() + row.count(QChar(0x3000)));
            QVERIFY2(columns <= 80, qPrintable(row));
            widest = std::max(widest, columns);
        }
        // A widest row above 60 of 80 columns shows the width is used, not only respected.
        QVERIFY(widest > 60);
    }

    // A face that fontconfig declares metric-compatible is drawn without a word.
    void metricSubstitute_data()
    {
        // The name asked for, and the family fontconfig gives in its place, which the window's
        // request names directly.
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("drawnIn");
        QTest::newRow("Arial") << QStringLiteral("Arial") << QStringLiteral("Liberation Sans");
        QTest::newRow("Times New Roman") << QStringLiteral("Times New Roman") << QStringLiteral("Liberation Serif");
        QTest::newRow("Courier New") << QStringLiteral("Courier New") << QStringLiteral("Liberation Mono");
    }
    // The program is given the name, and the window is given the substitute. Same output and no
    // message mean the substitution is silent.
    void metricSubstitute()
    {
        QFETCH(QString, face);
        QFETCH(QString, drawnIn);

        BannerRequest request;
        request.text = QStringLiteral("Qg");
        request.font.face = drawnIn;
        // The face is given by name on the command line; the text Qg follows as its TEXT.
        const Finished run = runBanner({QStringLiteral("-f"), face, request.text});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, windowBanner(request).replace("\r\n", "\n"));
    }

    // A font file is loaded for the run and drawn in as its face.
    void fontFile()
    {
        // The font file must exist on the test machine; otherwise the slot fails here rather than
        // in the comparison.
        const QString file = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
        QVERIFY(QFileInfo::exists(file));
        BannerRequest request;
        request.text = QStringLiteral("Qg");
        request.font.face = QStringLiteral("DejaVu Sans Mono");
        // Given a file path to `-f`, the program must draw as the window does with that file's
        // family named.
        const Finished run = runBanner({QStringLiteral("-f"), file, request.text});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, windowBanner(request).replace("\r\n", "\n"));
    }

    // Same request, same banner text as the window, byte for byte.
    void agreesWithWindow_data()
    {
        // The program's arguments, and the request the window would get for the same banner.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<BannerRequest>("request");

        // Builds a request with the given text and font and every other field at its default, as
        // the program's defaults must be.
        const auto request = [](const QString &text, const BannerFont &font = {}) {
            BannerRequest made;
            made.text = text;
            made.font = font;
            return made;
        };
        const QString kavelo = QStringLiteral("Kavelo");
        QTest::newRow("defaults") << QStringList{kavelo} << request(kavelo);

        // With no `--dot` and `--space`, the request keeps its own default strings, so the
        // program's defaults must equal the window's.
        BannerRequest ordinary = request(kavelo);
        ordinary.modeIndex = OrdinaryMode;
        QTest::newRow("ordinary, the window's strings")
            << QStringList{QStringLiteral("-m"), QStringLiteral("ordinary"), kavelo} << ordinary;
        // Two-character strings, one of them starting with an ideographic space, with trimming
        // off.
        ordinary.dot = QStringLiteral("[]");
        ordinary.space = QStringLiteral("\u3000 ");
        ordinary.trim = false;
        QTest::newRow("ordinary, strings of two characters, untrimmed")
            << QStringList{QStringLiteral("-m"),        QStringLiteral("ordinary"),
                           QStringLiteral("--dot"),     QStringLiteral("[]"),
                           QStringLiteral("--space"),   QStringLiteral("\u3000 "),
                           QStringLiteral("--no-trim"), kavelo}
            << ordinary;

        // The five cell modes checked here, each by its `-m` name.
        const struct {
            const char *name;
            BannerMode mode;
        } cellModes[] = {{"half", HalfBlockMode},
                         {"quadrant", QuadrantMode},
                         {"braille", BrailleMode},
                         {"sextant", SextantMode},
                         {"octant", OctantMode}};
        // Three rows per mode: the defaults, a large bold italic untrimmed text, and Japanese in
        // IPAGothic.
        for (const auto &cells : cellModes) {
            const QString name = QString::fromLatin1(cells.name);
            BannerRequest cellMode = request(kavelo);
            cellMode.modeIndex = cells.mode;
            QTest::addRow("%s", cells.name) << QStringList{QStringLiteral("-m"), name, kavelo} << cellMode;
            // 100 points at the default 96 dpi is the 133 px written in the request. `-bi` joins
            // two short flags in one argument.
            BannerRequest large = request(QStringLiteral("Jig, 7"), {.pixelHeight = 133, .bold = true, .italic = true});
            large.modeIndex = cells.mode;
            large.trim = false;
            // `--mode=` followed by the name checks the joined form of the option.
            QTest::addRow("%s, bold italic 100 pt, untrimmed", cells.name) << QStringList{
                QStringLiteral("--mode=") + name, QStringLiteral("-bi"),   QStringLiteral("-s"), QStringLiteral("100"),
                QStringLiteral("--no-trim"),      QStringLiteral("Jig, 7")} << large;
            // Given in pixels, so no point conversion is involved.
            BannerRequest japanese =
                request(QStringLiteral("\u6F22\u5B57"), {.face = QStringLiteral("IPAGothic"), .pixelHeight = 17});
            japanese.modeIndex = cells.mode;
            QTest::addRow("%s, Japanese at 17 px", cells.name)
                << QStringList{QStringLiteral("-m"),           name,
                               QStringLiteral("-f"),           QStringLiteral("IPAGothic"),
                               QStringLiteral("--pixel-size"), QStringLiteral("17"),
                               QStringLiteral("\u6F22\u5B57")}
                << japanese;
        }

        // The terminal's cells and the least coverage reach the drawing as the
        // window's request would carry them.
        BannerRequest square = request(kavelo);
        // `--cell-aspect 1:1` reaches the request as the pair {1, 1}, the terminal's cell shape.
        square.modeIndex = HalfBlockMode;
        square.cellAspect = {1, 1};
        QTest::newRow("half in square cells: twice as high")
            << QStringList{QStringLiteral("-m"), QStringLiteral("half"), QStringLiteral("--cell-aspect"),
                           QStringLiteral("1:1"), kavelo}
            << square;
        BannerRequest wide = request(kavelo);
        wide.modeIndex = BrailleMode;
        // `.45` with no leading digit is read as 0.45, unlike `.:1`, which invocation refuses.
        wide.cellAspect = {0.45, 1};
        QTest::newRow("braille in 0.45:1 cells") << QStringList{QStringLiteral("-m"), QStringLiteral("braille"),
                                                                QStringLiteral("--cell-aspect=.45:1"), kavelo}
                                                 << wide;
        BannerRequest crisp = request(kavelo);
        crisp.modeIndex = QuadrantMode;
        // `--ink 128` becomes leastCoverage, the smallest coverage counted as ink.
        crisp.leastCoverage = 128;
        QTest::newRow("quadrant, ink at half coverage")
            << QStringList{QStringLiteral("-m"), QStringLiteral("quadrant"), QStringLiteral("--ink"),
                           QStringLiteral("128"), kavelo}
            << crisp;

        // `g_|` spans the descender and the full line, so untrimmed it checks the rows kept.
        BannerRequest untrimmed = request(QStringLiteral("g_|"));
        untrimmed.trim = false;
        QTest::newRow("compact, untrimmed")
            << QStringList{QStringLiteral("--no-trim"), QStringLiteral("g_|")} << untrimmed;
        // 24 pt at 96 dpi is 24 × 96 / 72 = 32 px. `-biu` joins three flags and `--strikeout` adds
        // the fourth style.
        QTest::newRow("every style at 24 pt")
            << QStringList{QStringLiteral("-biu"), QStringLiteral("--strikeout"), QStringLiteral("-s"),
                           QStringLiteral("24"), QStringLiteral("Type A, f!")}
            << request(QStringLiteral("Type A, f!"),
                       {.pixelHeight = 32, .bold = true, .italic = true, .underline = true, .strikeOut = true});
        // A pixel size makes `--dpi` irrelevant: the request holds 40 px as given.
        QTest::newRow("serif face, 40 px, 120 dpi ignored")
            << QStringList{QStringLiteral("-f"),
                           QStringLiteral("Liberation Serif"),
                           QStringLiteral("--pixel-size"),
                           QStringLiteral("40"),
                           QStringLiteral("--dpi"),
                           QStringLiteral("120"),
                           QStringLiteral("Qg")}
            << request(QStringLiteral("Qg"), {.face = QStringLiteral("Liberation Serif"), .pixelHeight = 40});
        // 9 points at 120 dpi is 9 × 120 / 72 = 15 px.
        QTest::newRow("Japanese, 9 pt at 120 dpi") << QStringList{QStringLiteral("-f"),
                                                                  QStringLiteral("IPAGothic"),
                                                                  QStringLiteral("-s"),
                                                                  QStringLiteral("9"),
                                                                  QStringLiteral("--dpi"),
                                                                  QStringLiteral("120"),
                                                                  QStringLiteral("\u30D0\u30CA\u30FC\u6F22\u5B57")}
                                                   << request(QStringLiteral("\u30D0\u30CA\u30FC\u6F22\u5B57"),
                                                              {.face = QStringLiteral("IPAGothic"), .pixelHeight = 15});
        // A long text at 133 px, a large bitmap that must still match the window's.
        QTest::newRow("41 characters at 100 pt")
            << QStringList{QStringLiteral("-s"), QStringLiteral("100"),
                           QStringLiteral("The quick brown fox jumps over a lazy dog")}
            << request(QStringLiteral("The quick brown fox jumps over a lazy dog"), {.pixelHeight = 133});
    }
    // With `--crlf` the program's output must be the window's bytes exactly; without it, the same
    // bytes with LF row ends.
    void agreesWithWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(BannerRequest, request);

        const QByteArray window = windowBanner(request);
        // A non-empty window banner keeps the comparisons from passing on two empty outputs.
        QVERIFY(!window.isEmpty());
        const Finished crlf = runBanner(QStringList{QStringLiteral("--crlf")} + arguments);
        QCOMPARE(crlf.exitCode, 0);
        QCOMPARE(crlf.out, window);
        const Finished lf = runBanner(arguments);
        QCOMPARE(lf.exitCode, 0);
        // The copy keeps window intact; the LF run must differ from the CR LF run only in its row
        // ends.
        QCOMPARE(lf.out, QByteArray(window).replace("\r\n", "\n"));
    }

    // One line of standard input alone is the window's banner of it.
    void standardInputAgreesWithWindow()
    {
        BannerRequest request;
        request.text = QStringLiteral("\u6F22 \u25CE");
        // One input line ending in CR LF, with `--crlf` output: drawn as the window draws the same
        // text alone, not as a stacked line.
        const Finished run = runBanner({QStringLiteral("--crlf")}, request.text.toUtf8() + "\r\n");
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, windowBanner(request));
    }

    // Each input line's banner is written as soon as it is made: on a terminal,
    // the first line's rows come while the input is still open, before the next
    // line is written.
    void linesComeAsTheyAreMade()
    {
        int terminal = -1;
        int terminalSide = -1;
        // The child's standard output is the pseudo-terminal's slave side, so the program writes
        // to a terminal; the test reads the master side.
        QVERIFY(openpty(&terminal, &terminalSide, nullptr, nullptr, nullptr) == 0);
        int input[2];
        // A pipe for standard input lets the test hold the input open between lines.
        QVERIFY(pipe(input) == 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, terminalSide, STDOUT_FILENO);
        // The child closes its copy of the pipe's write end, so closing the test's copy ends the
        // child's input. It also closes the master, which is only the test's to read.
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addclose(&actions, terminal);
        // A writable array, because posix_spawn takes the argument vector as non-const pointers.
        char program[] = KAVELO_BANNER_PATH;
        char *arguments[] = {program, nullptr};
        pid_t child = 0;
        // The child inherits this process's environment.
        QCOMPARE(posix_spawn(&child, program, &actions, nullptr, arguments, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The test closes its read end of the pipe and the slave side, so the child holds the only
        // copies.
        close(input[0]);
        close(terminalSide);

        // What the terminal shows within the time given.
        const auto shown = [&](int milliseconds) {
            // Waits up to the given time for the first output, then gathers whatever follows
            // within 200 ms of each read. It stops when poll times out or a read gives nothing.
            QByteArray text;
            pollfd ready{terminal, POLLIN, 0};
            char buffer[4096];
            while (poll(&ready, 1, milliseconds) > 0) {
                const ssize_t got = read(terminal, buffer, sizeof buffer);
                if (got <= 0)
                    break;
                text.append(buffer, got);
                milliseconds = 200; // the rest of what is on its way
            }
            return text;
        };
        // The first line goes in while the input stays open; the program has no end of input yet.
        QCOMPARE(write(input[1], "a\n", 2), 2);
        const QByteArray first = shown(20000);
        // A comma is compact ink in the lower half of a cell, so the a's rows have reached the
        // terminal before the next line exists.
        QVERIFY2(first.contains(','), first.constData()); // ink of the a
        QCOMPARE(write(input[1], "b\n", 2), 2);
        // Closing the write end ends the child's input after b, so it can finish.
        close(input[1]);
        const QByteArray rest = shown(20000);
        int status = 0;
        // Reaps the child so its exit status can be checked.
        QCOMPARE(waitpid(child, &status, 0), child);
        close(terminal);
        // After a clean exit, the terminal's rows turn into LF rows, and they must equal a run
        // given both lines at once.
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // The terminal ends rows in CR LF; the lines are those of the two given at once.
        QCOMPARE(QByteArray(first + rest).replace("\r\n", "\n"), runBanner({}, "a\nb\n").out);
    }

    // On a pipe too, in every mode, a line's banner comes while the input is still
    // open, when nothing to come can move it: lines to the left, or placed within
    // a width. The rows of each line end together, and a line to the left is not
    // padded past its own width.
    void linesComeOnAPipe_data()
    {
        // Every mode, plus two placements within a width, all counting ambiguous characters as
        // narrow.
        QTest::addColumn<QStringList>("arguments");
        // Columns counted as a terminal that draws ambiguous characters narrow.
        const QStringList narrow{QStringLiteral("--ambiguous"), QStringLiteral("narrow")};
        // One row for each entry of bannerModes, named and run by that mode's name.
        for (const ModeSpec &mode : bannerModes)
            QTest::addRow("%s", mode.name.data()) << narrow + QStringList{QStringLiteral("-m"), QString(mode.name)};
        // Centring within a known width needs no later line, so the first line can still be
        // written at once.
        QTest::newRow("braille, centred within a width")
            << narrow
                   + QStringList{QStringLiteral("-m"), QStringLiteral("braille"), QStringLiteral("-c"),
                                 QStringLiteral("-w"), QStringLiteral("200")};
        // Right placement within a width likewise does not depend on lines yet to come.
        QTest::newRow("ordinary, right within a width")
            << narrow
                   + QStringList{QStringLiteral("-m"), QStringLiteral("ordinary"), QStringLiteral("-r"),
                                 QStringLiteral("-w"), QStringLiteral("200")};
    }
    void linesComeOnAPipe()
    {
        QFETCH(QStringList, arguments);
        QProcess process;
        // The program's standard input stays open after the first line, so the banner must come
        // before the input ends.
        process.start(QStringLiteral(KAVELO_BANNER_PATH), arguments);
        QVERIFY(process.waitForStarted());
        process.write("Wide line\n");
        QVERIFY(process.waitForBytesWritten());
        // What comes before the input ends: all of it once none has come for a while.
        QByteArray first;
        // Waits up to 30 s for the first output, then 500 ms for each further piece, stopping when
        // none comes, and in all no more than 30 s.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30000 && process.waitForReadyRead(first.isEmpty() ? 30000 : 500))
            first += process.readAllStandardOutput();
        // At least two rows must have arrived before the second line is even written.
        QVERIFY2(first.count('\n') >= 2, first.constData());
        process.write("i\n");
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        const QByteArray whole = first + process.readAllStandardOutput();
        // What came early, plus the rest, must equal a run given both lines at once.
        QCOMPARE(whole, runBanner(arguments, "Wide line\ni\n").out);

        // Two lines, one empty row between them.
        const QList<QByteArray> lines = whole.chopped(1).split('\n');
        // The gap is the first empty row, and no later row may be empty, so exactly two lines come
        // out.
        const qsizetype gap = lines.indexOf(QByteArray());
        QVERIFY(gap > 0 && lines.lastIndexOf(QByteArray()) == gap);
        QList<int> widths;
        for (qsizetype row = 0; row < lines.size(); ++row) {
            if (row == gap)
                continue;
            // Columns are counted with ambiguous characters as narrow, matching the `--ambiguous
            // narrow` the program was given.
            const int columns = terminalColumns(QString::fromUtf8(lines[row]));
            // Each row must be as wide as the first row of its own line. For a line's first row,
            // the default is its own width, which is then recorded.
            const int lineWidth = row < gap ? widths.value(0, columns) : widths.value(1, columns);
            QCOMPARE(columns, lineWidth);
            if (row == 0 || row == gap + 1)
                widths << columns;
        }
        // Within a width both lines reach it; to the left the narrower line ends first.
        if (arguments.contains(QStringLiteral("-w")))
            QCOMPARE(widths[1], widths[0]);
        else
            QVERIFY2(widths[1] < widths[0], qPrintable(QStringLiteral("%1, %2").arg(widths[0]).arg(widths[1])));
    }

    // A NUL byte and bytes that are not UTF-8, from standard input or from an
    // argument, are drawn as U+FFFD, with the line named; the run exits 3.
    void replacedInput_data()
    {
        // Arguments as a shell reads them, input bytes, the text the window should draw, and the
        // expected message.
        QTest::addColumn<QString>("arguments"); // as the shell reads them
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<QByteArray>("err");

        // The message for an input line names the line by number, and covers both NUL bytes and
        // non-UTF-8 bytes.
        const QByteArray line1(
            "kavelo-banner: line 1: a NUL byte or bytes that are not UTF-8; each is drawn as U+FFFD.\n");
        // The literal is split after `\xff` so the escape does not run on into the b, which would
        // read as a further hex digit.
        QTest::newRow("standard input, not UTF-8") << QString()
                                                   << QByteArray("a\xff"
                                                                 "b\n")
                                                   << u"a\uFFFDb"_qs << line1;
        // The length of 4 keeps the embedded NUL and what follows it, which a literal with no
        // length would cut off.
        QTest::newRow("standard input, a NUL byte: the rest of the line stays")
            << QString() << QByteArray("a\0b\n", 4) << u"a\uFFFDb"_qs << line1;
        // printf in the shell writes the octal byte 377; the backslash is doubled for C++. An
        // argument's message names its position and speaks only of non-UTF-8 bytes.
        QTest::newRow("an argument, not UTF-8")
            << u"\"$(printf 'a\\377b')\""_qs << QByteArray() << u"a\uFFFDb"_qs
            << QByteArray("kavelo-banner: argument 1: bytes that are not UTF-8; each is drawn as U+FFFD.\n");
    }
    void replacedInput()
    {
        QFETCH(QString, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QString, drawn);
        QFETCH(QByteArray, err);

        // Through the shell, which passes an argument's bytes as they are.
        QProcess process;
        // `sh -c` runs `exec "$0"` with `$0` set to the program path, so the argument bytes the
        // shell makes reach the program unchanged, instead of text that QProcess encodes.
        process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec \"$0\" ") + arguments,
                                                  QStringLiteral(KAVELO_BANNER_PATH)});
        process.write(input);
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(120000));
        BannerRequest request;
        request.text = drawn;
        // The output is the window's banner of the text with U+FFFD in place of each bad byte,
        // with LF row ends.
        QCOMPARE(process.readAllStandardOutput(), windowBanner(request).replace("\r\n", "\n"));
        QCOMPARE(process.readAllStandardError(), err);
        // A replaced byte still gives a banner, but the run exits 3 rather than 0.
        QCOMPARE(process.exitCode(), 3);
    }

    // No display, and a platform asked for that needs one: kavelo-banner draws on
    // its own platform all the same.
    void headless()
    {
        // Removing both display variables while asking for xcb means no window system could be
        // reached.
        QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY"})
            bare.remove(QString::fromLatin1(name));
        bare.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // The environment goes to runBanner as its third argument, with the text on standard
        // input.
        const Finished run = runBanner({}, "Kavelo\n", bare);
        QCOMPARE(run.exitCode, 0);
        // Drawing must succeed silently despite the platform asked for, with the same banner as
        // the window.
        QCOMPARE(run.err, QByteArray());
        BannerRequest request;
        request.text = QStringLiteral("Kavelo");
        QCOMPARE(run.out, windowBanner(request).replace("\r\n", "\n"));
    }

    // A full disk is a failure, not a banner.
    void outputCannotBeWritten_data()
    {
        // A banner, the version and the font list: three different writers to standard output.
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("banner") << QStringList{QStringLiteral("Kavelo")};
        QTest::newRow("version") << QStringList{QStringLiteral("-v")};
        QTest::newRow("font list") << QStringList{QStringLiteral("--list-fonts")};
    }
    void outputCannotBeWritten()
    {
        QFETCH(QStringList, arguments);

        QProcess process;
        // Every write to `/dev/full` fails with no space left, so each row's output cannot be
        // written.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(KAVELO_BANNER_PATH), arguments);
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        // The message must end standard error; other text may come before it.
        QVERIFY(process.readAllStandardError().endsWith("kavelo-banner: cannot write to standard output.\n"));
    }

    // Each family once, sorted without regard to case, no foundry tags.
    void listFonts()
    {
        // `--list-fonts` with no pattern lists every family, one per line, ending in a line feed.
        const Finished run = runBanner({QStringLiteral("--list-fonts")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        QVERIFY(run.out.endsWith('\n'));
        const QStringList families = QString::fromUtf8(run.out.chopped(1)).split(QLatin1Char('\n'));
        QVERIFY(families.contains(QStringLiteral("Liberation Sans")));
        QVERIFY(families.contains(QStringLiteral("IPAGothic")));
        // A family shown with ` [` would carry a foundry tag in brackets; none may appear.
        QCOMPARE(QStringList(families).filter(QStringLiteral(" [")), QStringList());
        // Removing duplicates must change nothing, so each family is listed once.
        QStringList once = families;
        once.removeDuplicates();
        QCOMPARE(once, families);
        // Neighbours compare in order without regard to case; equal neighbours are allowed here,
        // since duplicates were ruled out above.
        for (qsizetype i = 1; i < families.size(); ++i)
            QVERIFY2(families[i - 1].compare(families[i], Qt::CaseInsensitive) <= 0, qPrintable(families[i]));
    }

    void listFontsContaining_data()
    {
        // The pattern words follow `--list-fonts`; the output is the exact list of matching
        // families.
        QTest::addColumn<QStringList>("pattern");
        QTest::addColumn<QByteArray>("out");
        // A part of a name, in a different case, matches every family that contains it, in sorted
        // order.
        QTest::newRow("part of a name, another case")
            << QStringList{QStringLiteral("liberation")}
            << QByteArray("Liberation Mono\nLiberation Sans\nLiberation Sans Narrow\nLiberation Serif\n");
        // Words are joined with one space as TEXT is, then matched without regard to case, so the
        // Narrow family matches too.
        QTest::newRow("words joined, as TEXT") << QStringList{QStringLiteral("LIBERATION"), QStringLiteral("SANS")}
                                               << QByteArray("Liberation Sans\nLiberation Sans Narrow\n");
        // No match is empty output with exit 0, not an error.
        QTest::newRow("nothing matches") << QStringList{QStringLiteral("No Such Face Kavelo")} << QByteArray();
    }
    void listFontsContaining()
    {
        QFETCH(QStringList, pattern);
        QFETCH(QByteArray, out);
        const Finished run = runBanner(QStringList{QStringLiteral("--list-fonts")} + pattern);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, out);
        QCOMPARE(run.err, QByteArray());
    }

    // `-h` prints the usage line first, names every long option, and writes nothing to standard
    // error.
    void help()
    {
        const Finished run = runBanner({QStringLiteral("-h")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith("Usage: kavelo-banner [OPTIONS] [TEXT...]\n"));
        for (const char *option :
             {"--font",      "--size",    "--pixel-size",  "--dpi",   "--bold",    "--italic",     "--underline",
              "--strikeout", "--mode",    "--dot",         "--space", "--no-trim", "--width",      "--terminal-width",
              "--left",      "--centre",  "--right",       "--gap",   "--crlf",    "--list-fonts", "--face-index",
              "--help",      "--version", "--cell-aspect", "--ink"})
            QVERIFY2(run.out.contains(option), option);
        QCOMPARE(run.err, QByteArray());
    }

    // The help's example of each mode is what the program prints for it.
    void helpExamplesAreReal_data()
    {
        // Help examples exist for these five modes only; sextant and octant are not among them.
        QTest::addColumn<QString>("mode");
        for (const char *mode : {"compact", "ordinary", "half", "quadrant", "braille"})
            QTest::newRow(mode) << QString::fromLatin1(mode);
    }
    // Draws H in the help's own example setting, moves each row 12 spaces right as the help
    // indents it, and requires that block inside the help text.
    void helpExamplesAreReal()
    {
        QFETCH(QString, mode);
        const Finished example =
            runBanner({QStringLiteral("-f"), QStringLiteral("Liberation Mono"), QStringLiteral("--pixel-size"),
                       QStringLiteral("10"), QStringLiteral("-m"), mode, QStringLiteral("--dot"), QStringLiteral("#"),
                       QStringLiteral("--space"), QStringLiteral("."), QStringLiteral("H")});
        QCOMPARE(example.exitCode, 0);
        // Empty rows are dropped, so the block is just the banner's rows as the help shows them.
        QByteArray shown;
        for (const QByteArray &row : example.out.split('\n'))
            if (!row.isEmpty())
                shown += QByteArray(12, ' ') + row + '\n';
        const Finished help = runBanner({QStringLiteral("--help")});
        // The mode's name must start a help line after two spaces and be padded to 10 columns.
        QVERIFY2(help.out.contains("\n  " + mode.toLatin1().leftJustified(10, ' ')), qPrintable(mode));
        QVERIFY2(help.out.contains(shown), shown.constData());
    }
};

// Builds the test program's main, which runs this class's slots.
QTEST_MAIN(TestKaveloBanner)
#include "test_kavelobanner.moc"
