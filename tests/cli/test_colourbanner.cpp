/*
 * Checks the colours a banner-drawing program writes. It runs the program as a child process,
 * either with output into a pipe through runBanner or on a pseudo-terminal through runOnTerminal,
 * and decodes the ANSI or IRC codes back into cells with their text and colours. pixelColours
 * builds a reference picture from the ordinary mode at full depth, one cell per pixel. Each other
 * mode and depth is then checked against that picture cell by cell, with shownAs rounding each
 * expected colour to the depth. cachedRun shares runs between data rows, and further tests cover
 * which flags and variables switch colour on, placing, multi-character dots, colour glyphs and
 * error messages.
 */
#include "colour/colour.h"
#include "compose/modes.h"
#include "encode/colourcodes.h"
#include "tests/cli/decodecolour.h"
#include "tests/cli/runbanner.h"

#include <QMap>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

using namespace kavelo;

namespace {

// Liberation Sans at 14 px: a small banner, with grey edges.
const QStringList font{QStringLiteral("-f"), QStringLiteral("Liberation Sans"), QStringLiteral("--pixel-size"),
                       QStringLiteral("14")};
// The text drawn by most runs; pixelColours and the plain runs in everyMode must draw the same
// text so that their cells line up.
const QString text = QStringLiteral("Kv");

// Builds the mode options. '#' and '.' as dot and space let pixelColours tell ink cells from blank
// ones. The cell aspect is height to twice the width, so a pixel 1 wide and 2 high gives "2:2".
QStringList modeArguments(const ModeSpec &mode)
{
    QStringList arguments{QStringLiteral("-m"), QString(mode.name)};
    if (mode.usesDotSpace())
        arguments << QStringLiteral("--dot") << QStringLiteral("#") << QStringLiteral("--space") << QStringLiteral(".");
    // Cells in which the mode's pixel is square: drawn unstretched, as the ordinary
    // banner whose colours the cells are checked against.
    if (mode.pixel.keepsProportions)
        arguments << QStringLiteral("--cell-aspect")
                  << QStringLiteral("%1:%2").arg(mode.pixel.height).arg(2 * mode.pixel.width);
    return arguments;
}

// ANSI depths need --color=always because runBanner's output is not a terminal, and the "pipe:
// none" precedence row shows that a pipe otherwise gets no codes. IRC goes through -E irc, which
// colours a pipe by itself. The empty list after the switch covers only values outside the four
// enumerators.
QStringList codeArguments(Codes codes)
{
    switch (codes) {
    case Codes::Ansi16:
        return {QStringLiteral("--color=always"), QStringLiteral("--color-depth"), QStringLiteral("16")};
    case Codes::Ansi256:
        return {QStringLiteral("--color=always"), QStringLiteral("--color-depth"), QStringLiteral("256")};
    case Codes::TrueColour:
        return {QStringLiteral("--color=always"), QStringLiteral("--color-depth"), QStringLiteral("truecolor")};
    case Codes::Irc:
        return {QStringLiteral("-E"), QStringLiteral("irc")};
    }
    return {};
}

// The colour a code of this kind shows for a colour.
QRgb shownAs(QRgb colour, Codes codes)
{
    // Rounds a colour the same way each coding does, to the nearest palette entry for 16 colours
    // and IRC, made opaque, or to the 256-colour value. The expected colour can then be compared
    // exactly with what decode reports.
    switch (codes) {
    case Codes::Ansi16:
        return opaque(ansi16Palette()[std::size_t(nearestAnsi16(colour))]);
    case Codes::Ansi256:
        return ansi256Colour(nearestAnsi256(colour));
    case Codes::TrueColour:
        return colour;
    case Codes::Irc:
        return opaque(mircPalette()[std::size_t(nearestMirc(colour))]);
    }
    return colour;
}

// Runs the program once for each command line, however often it is asked.
Finished cachedRun(const QStringList &arguments)
{
    // The cache lasts for the whole test process and is keyed by the exact argument list, so the
    // same options in another order start a new run. In everyMode, every row with one source
    // reuses one reference run, and every row with one mode reuses one plain run.
    static QMap<QStringList, Finished> runs;
    if (!runs.contains(arguments))
        runs.insert(arguments, runBanner(arguments));
    return runs.value(arguments);
}

// Each pixel's colour in a source, read from the ordinary mode's one cell a
// pixel at full depth; 0 for blank pixels.
using PixelColours = QList<QList<QRgb>>;

// Draws the source in the ordinary mode at truecolour and keeps each cell's foreground, so each
// row of the result is one row of pixels. Blank cells carry 0 there, because of the check below.
PixelColours pixelColours(const QStringList &source, QString &error)
{
    const Finished run = cachedRun(font + modeArguments(bannerModes[OrdinaryMode]) + codeArguments(Codes::TrueColour)
                                   + source + QStringList{text});
    const Decoded decoded = decode(run.out, Codes::TrueColour);
    // A failed run reports its stderr and a clean run reports the decoder's error. Either may then
    // be overwritten by the per-cell check below, which sets the same message whichever cell
    // fails.
    error = run.exitCode != 0 ? QString::fromUtf8(run.err) : decoded.error;
    PixelColours pixels;
    for (const ShownRow &row : decoded.rows) {
        QList<QRgb> line;
        for (const Shown &shown : row) {
            // A cell is ink exactly when it shows '#' with a foreground that has alpha, and no
            // cell may have a background. A coloured '.' or any background therefore means colour
            // was put where there is no ink.
            if ((shown.text == u"#") != (qAlpha(shown.foreground) != 0) || shown.background != 0)
                error = QStringLiteral("a pixel coloured otherwise than by its ink");
            line << shown.foreground;
        }
        pixels << line;
    }
    return pixels;
}

// Starts from the test's own environment, so the outer shell's colour variables and TERM are first
// removed or replaced, so that they cannot change the outcome. TERM=xterm-256color is what gives
// 256 colours in the "terminal: 256 colours" row. A change "-NAME" unsets NAME. Otherwise the part
// before the first '=' is the name and everything after it is the value, so "FORCE_COLOR=" sets an
// empty value and "A=b=c" sets A to "b=c".
QProcessEnvironment environmentWith(const QStringList &changes)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"NO_COLOR", "FORCE_COLOR", "COLORTERM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("TERM"), QStringLiteral("xterm-256color"));
    for (const QString &change : changes) {
        if (change.startsWith(u'-'))
            environment.remove(change.mid(1));
        else
            environment.insert(change.section(u'=', 0, 0), change.section(u'=', 1));
    }
    return environment;
}

// Runs the program with standard output on a pseudo-terminal; what it wrote, with
// the terminal's CR LF row ends back to LF.
Finished runOnTerminal(const QStringList &arguments, const QProcessEnvironment &environment)
{
    // Returns an empty Finished if no pseudo-terminal can be opened, if the spawn fails, or if the
    // child does not exit normally.
    int terminal = -1;
    int terminalSide = -1;
    if (openpty(&terminal, &terminalSide, nullptr, nullptr, nullptr) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads nothing, writes standard output to the terminal side, and does not keep the
    // controlling side open. Its stderr is inherited and so is not captured.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, terminalSide, STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, terminal);
    // The program path serves as both the file spawned and argv[0].
    QByteArray program(KAVELO_BANNER_PATH);
    std::vector<QByteArray> argumentBytes{program};
    for (const QString &argument : arguments)
        argumentBytes.push_back(argument.toUtf8());
    // argv is filled only after argumentBytes is complete, and the same holds for envp and
    // environmentBytes. Their pointers therefore stay valid until posix_spawn has copied them.
    std::vector<char *> argv;
    for (QByteArray &argument : argumentBytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> environmentBytes;
    for (const QString &entry : environment.toStringList())
        environmentBytes.push_back(entry.toUtf8());
    std::vector<char *> envp;
    for (QByteArray &entry : environmentBytes)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.constData(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its copy of the terminal side. Otherwise a reader would remain after the
    // child exits, and read would not end with EIO.
    close(terminalSide);
    if (spawned != 0) {
        close(terminal);
        return {};
    }
    QByteArray out;
    pollfd ready{terminal, POLLIN, 0};
    char buffer[4096];
    // Reads until the child's side closes or nothing arrives for 60000 ms, whichever comes first.
    while (poll(&ready, 1, 60000) > 0) {
        const ssize_t got = read(terminal, buffer, sizeof buffer);
        if (got <= 0)
            break; // EIO once the program has ended and closed its side
        out.append(buffer, got);
    }
    close(terminal);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return {};
    // The terminal turns each LF into CR LF, so they are turned back to compare with output that
    // went into a pipe. err stays empty because stderr was not captured.
    return {WEXITSTATUS(status), out.replace("\r\n", "\n"), {}};
}

} // namespace

// Lets Codes be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(Codes)

class TestColourBanner : public QObject {
    Q_OBJECT
private slots:
    // The colours of the pixels themselves, in the ordinary mode at full depth:
    // one colour for --text-color; a gradient from its first stop at one edge of
    // the banner to its last at the other, changing only along its direction and
    // ever further from where it started.
    void pixels_data()
    {
        // The vertical row spells blue as #0000ff and the diagonal row puts a space after the
        // comma, so those spellings are accepted too.
        QTest::addColumn<QStringList>("source");
        QTest::addColumn<QString>("direction"); // "" for one colour
        QTest::newRow("text colour") << QStringList{QStringLiteral("--text-color"), QStringLiteral("orange")}
                                     << QString();
        QTest::newRow("gradient, horizontal by default")
            << QStringList{QStringLiteral("--gradient"), QStringLiteral("red,blue")} << QStringLiteral("horizontal");
        QTest::newRow("gradient, vertical")
            << QStringList{QStringLiteral("--gradient"), QStringLiteral("red,#0000ff"),
                           QStringLiteral("--gradient-direction"), QStringLiteral("vertical")}
            << QStringLiteral("vertical");
        QTest::newRow("gradient, diagonal")
            << QStringList{QStringLiteral("--gradient"), QStringLiteral("red, blue"),
                           QStringLiteral("--gradient-direction"), QStringLiteral("diagonal")}
            << QStringLiteral("diagonal");
    }
    // Needs more than four rows and columns so that a gradient has several places to compare. The
    // width is taken from the first row.
    void pixels()
    {
        QFETCH(QStringList, source);
        QFETCH(QString, direction);
        QString error;
        const PixelColours pixels = pixelColours(source, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(pixels.size() > 4 && pixels.front().size() > 4);
        const QRgb red = 0xFFFF0000u;
        const QRgb blue = 0xFF0000FFu;
        // Colour by place along the direction: the trimmed banner has ink on each
        // of its edges.
        QMap<int, QRgb> byPlace;
        for (int y = 0; y < pixels.size(); ++y) {
            for (int x = 0; x < pixels[y].size(); ++x) {
                const QRgb colour = pixels[y][x];
                if (colour == 0)
                    continue;
                if (direction.isEmpty()) {
                    // 0xFFFFA500 is the CSS colour orange, fully opaque; with one colour every ink
                    // pixel must have exactly that value.
                    QCOMPARE(colour, 0xFFFFA500u);
                    continue;
                }
                // A pixel's place is its distance along the direction: x, y, or x + y for
                // diagonal. For example, the pixel at x 3, y 2 is at place 5 on the diagonal.
                const int place = direction == u"horizontal" ? x : direction == u"vertical" ? y : x + y;
                if (byPlace.contains(place))
                    QCOMPARE(colour, byPlace.value(place)); // one colour at each place
                byPlace.insert(place, colour);
            }
        }
        if (direction.isEmpty())
            return;
        // The farthest place is width − 1, height − 1 or width + height − 2; a banner 10 wide and
        // 6 high gives 9, 5 or 14.
        const int last = direction == u"horizontal" ? pixels.front().size() - 1
                         : direction == u"vertical" ? pixels.size() - 1
                                                    : pixels.front().size() + pixels.size() - 2;
        if (direction != u"diagonal") {
            // QMap::value gives 0 for a place with no ink, so this comparison also needs ink on
            // both edges, which trimming provides.
            QCOMPARE(byPlace.value(0), red);
            QCOMPARE(byPlace.value(last), blue);
        }
        // QMap walks places in increasing order. Each place's OkLab distance from red must be
        // strictly greater than the one before, so the colour never turns back. Starting at −1
        // lets the first place, red itself at distance 0, pass.
        double away = -1;
        for (auto at = byPlace.cbegin(); at != byPlace.cend(); ++at) {
            const double next = distance(toOkLab(at.value()), toOkLab(red));
            QVERIFY2(next > away, qPrintable(QStringLiteral("place %1").arg(at.key())));
            away = next;
        }
    }

    // Each source in every mode at every depth and as IRC codes: the codes read
    // back give each cell the colour of its pixels (their mean, or in half-block
    // each pixel its own through ▀ on a background), as near as the depth shows
    // it; without them the banner is the plain one, but for those ▀.
    void everyMode_data()
    {
        // Makes one row for each source, mode and coding: 4 sources × every mode × 4 codings. The
        // rainbow has more than two stops and is checked only cell by cell, never for steady
        // change.
        QTest::addColumn<QStringList>("source");
        QTest::addColumn<int>("mode");
        QTest::addColumn<Codes>("codes");
        const QList<QPair<const char *, QStringList>> sources{
            {"text colour", {QStringLiteral("--text-color"), QStringLiteral("orange")}},
            {"horizontal gradient", {QStringLiteral("--gradient"), QStringLiteral("red,blue")}},
            {"vertical gradient",
             {QStringLiteral("--gradient"), QStringLiteral("red,#0000ff"), QStringLiteral("--gradient-direction"),
              QStringLiteral("vertical")}},
            {"diagonal rainbow",
             {QStringLiteral("--gradient"), QStringLiteral("rainbow"), QStringLiteral("--gradient-direction"),
              QStringLiteral("diagonal")}},
        };
        const QList<QPair<const char *, Codes>> depths{
            {"16", Codes::Ansi16}, {"256", Codes::Ansi256}, {"truecolor", Codes::TrueColour}, {"irc", Codes::Irc}};
        for (const auto &[sourceName, source] : sources)
            for (const ModeSpec &mode : bannerModes)
                for (const auto &[depthName, codes] : depths)
                    QTest::addRow("%s, %s, %s", sourceName, QString(mode.name).toLatin1().constData(), depthName)
                        << source << int(mode.mode) << codes;
    }
    // The mode is an index into bannerModes, stored as int because its enumeration is not
    // registered as a metatype.
    void everyMode()
    {
        QFETCH(QStringList, source);
        QFETCH(int, mode);
        QFETCH(Codes, codes);
        const ModeSpec &entry = bannerModes[mode];
        QString error;
        const PixelColours pixels = pixelColours(source, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));

        // The same options without codes give the characters every coloured cell must keep.
        const Finished plain = cachedRun(font + modeArguments(entry) + QStringList{text});
        QCOMPARE(plain.exitCode, 0);
        const Finished run = cachedRun(font + modeArguments(entry) + codeArguments(codes) + source + QStringList{text});
        QCOMPARE(run.exitCode, 0);
        const Decoded decoded = decode(run.out, codes);
        QVERIFY2(decoded.error.isEmpty(), qPrintable(decoded.error));
        QVERIFY(decoded.coded);

        // The plain output ends in '\n', so splitting it leaves one empty string after the last
        // row, hence the minus one.
        const QStringList plainRows = QString::fromUtf8(plain.out).split(u'\n');
        QCOMPARE(decoded.rows.size(), plainRows.size() - 1);
        QString expectedText;
        for (qsizetype r = 0; r < decoded.rows.size(); ++r) {
            const ShownRow &row = decoded.rows[r];
            const QList<uint> plainCells = plainRows[r].toUcs4(); // sextants and octants lie beyond the BMP
            QCOMPARE(row.size(), plainCells.size());
            // Gathers the ink pixels under cell (r, c), a block cellHeight by cellWidth. With
            // cells 2 wide and 4 high, cell r 1, c 3 covers y 4 to 7 and x 6 to 7. Pixels beyond
            // the reference picture are skipped.
            for (qsizetype c = 0; c < row.size(); ++c) {
                std::vector<QRgb> ink;
                for (int dy = 0; dy < entry.cellHeight; ++dy) {
                    for (int dx = 0; dx < entry.cellWidth; ++dx) {
                        const qsizetype y = r * entry.cellHeight + dy;
                        const qsizetype x = c * entry.cellWidth + dx;
                        if (y < pixels.size() && x < pixels[y].size() && pixels[y][x] != 0)
                            ink.push_back(pixels[y][x]);
                    }
                }
                // The expected cell keeps the plain character with Shown's default colours. Where
                // there is no ink to average, those defaults stay.
                Shown expected{QString::fromUcs4(reinterpret_cast<const char32_t *>(&plainCells[c]), 1)};
                // In half-block, a cell with two different ink pixels shows ▀ with the top pixel
                // as foreground and the bottom one as background; ink[0] is the top because rows
                // are gathered top first. One ink pixel, or two of the same colour, falls through
                // to the mean.
                if (mode == HalfBlockMode && ink.size() == 2 && ink[0] != ink[1]) {
                    expected = {QStringLiteral("\u2580"), shownAs(ink[0], codes), shownAs(ink[1], codes)};
                } else if (const std::optional<QRgb> mean = meanColour(ink)) {
                    expected.foreground = shownAs(*mean, codes);
                }
                const QString where = QStringLiteral("row %1, cell %2").arg(r).arg(c);
                QVERIFY2(row[c].text == expected.text, qPrintable(where));
                // The failure message prints both colours in hex, padded to 8 places with spaces.
                QVERIFY2(row[c].foreground == expected.foreground, qPrintable(where
                                                                              + QStringLiteral(": %1, not %2")
                                                                                    .arg(row[c].foreground, 8, 16)
                                                                                    .arg(expected.foreground, 8, 16)));
                QVERIFY2(row[c].background == expected.background, qPrintable(where));
            }
        }
    }

    // Which of --color, NO_COLOR, FORCE_COLOR, TERM, COLORTERM and the output
    // decide whether there is colour, and at what depth.
    void precedence_data()
    {
        // For the codes column, "none" means the output must be byte for byte the plain banner.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment"); // NAME=VALUE to set, -NAME to unset
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<QString>("codes"); // none, 16, 256, truecolor or irc

        const QStringList red{QStringLiteral("--text-color"), QStringLiteral("red")};
        const QString always = QStringLiteral("--color=always");
        const QString never = QStringLiteral("--color=never");
        // Pipe rows show that FORCE_COLOR with any value except 0 or empty turns colour on at 256.
        // --color=always beats NO_COLOR, and a non-empty NO_COLOR beats FORCE_COLOR.
        QTest::newRow("pipe: none") << red << QStringList() << false << QStringLiteral("none");
        QTest::newRow("pipe, FORCE_COLOR=1")
            << red << QStringList{QStringLiteral("FORCE_COLOR=1")} << false << QStringLiteral("256");
        QTest::newRow("pipe, FORCE_COLOR=0")
            << red << QStringList{QStringLiteral("FORCE_COLOR=0")} << false << QStringLiteral("none");
        QTest::newRow("pipe, FORCE_COLOR empty")
            << red << QStringList{QStringLiteral("FORCE_COLOR=")} << false << QStringLiteral("none");
        QTest::newRow("pipe, --color=always")
            << red + QStringList{always} << QStringList() << false << QStringLiteral("256");
        QTest::newRow("pipe, --color=always beats NO_COLOR")
            << red + QStringList{always} << QStringList{QStringLiteral("NO_COLOR=1")} << false << QStringLiteral("256");
        QTest::newRow("pipe, NO_COLOR beats FORCE_COLOR")
            << red << QStringList{QStringLiteral("NO_COLOR=1"), QStringLiteral("FORCE_COLOR=1")} << false
            << QStringLiteral("none");
        QTest::newRow("pipe, NO_COLOR empty: FORCE_COLOR decides")
            << red << QStringList{QStringLiteral("NO_COLOR="), QStringLiteral("FORCE_COLOR=3")} << false
            << QStringLiteral("256");
        // Terminal rows start from TERM=xterm-256color. Only TERM=dumb, NO_COLOR, FORCE_COLOR=0 or
        // --color=never turn colour off there, and COLORTERM raises the depth only when it is
        // truecolor or 24bit.
        QTest::newRow("terminal: 256 colours") << red << QStringList() << true << QStringLiteral("256");
        QTest::newRow("terminal, TERM=dumb")
            << red << QStringList{QStringLiteral("TERM=dumb")} << true << QStringLiteral("none");
        QTest::newRow("terminal, TERM unset")
            << red << QStringList{QStringLiteral("-TERM")} << true << QStringLiteral("256");
        QTest::newRow("terminal, TERM=dumb, FORCE_COLOR=1")
            << red << QStringList{QStringLiteral("TERM=dumb"), QStringLiteral("FORCE_COLOR=1")} << true
            << QStringLiteral("256");
        QTest::newRow("terminal, NO_COLOR=1")
            << red << QStringList{QStringLiteral("NO_COLOR=1")} << true << QStringLiteral("none");
        QTest::newRow("terminal, FORCE_COLOR=0")
            << red << QStringList{QStringLiteral("FORCE_COLOR=0")} << true << QStringLiteral("none");
        QTest::newRow("terminal, --color=never beats FORCE_COLOR")
            << red + QStringList{never} << QStringList{QStringLiteral("FORCE_COLOR=1")} << true
            << QStringLiteral("none");
        QTest::newRow("terminal, COLORTERM=truecolor")
            << red << QStringList{QStringLiteral("COLORTERM=truecolor")} << true << QStringLiteral("truecolor");
        QTest::newRow("terminal, COLORTERM=24bit")
            << red << QStringList{QStringLiteral("COLORTERM=24bit")} << true << QStringLiteral("truecolor");
        QTest::newRow("terminal, COLORTERM=yes: 256")
            << red << QStringList{QStringLiteral("COLORTERM=yes")} << true << QStringLiteral("256");
        QTest::newRow("--color-depth beats COLORTERM")
            << red + QStringList{always, QStringLiteral("--color-depth"), QStringLiteral("16")}
            << QStringList{QStringLiteral("COLORTERM=truecolor")} << false << QStringLiteral("16");
        // --color=always with FORCE_COLOR still gives no codes when there is neither --text-color
        // nor --gradient.
        QTest::newRow("terminal, no source: nothing coloured")
            << QStringList{always} << QStringList{QStringLiteral("FORCE_COLOR=1")} << true << QStringLiteral("none");
        // An explicit -E ansi writes codes into a pipe despite --color=never and NO_COLOR, at the
        // depth COLORTERM sets, as the next row shows. -E text follows --color, and -E irc ignores
        // NO_COLOR.
        QTest::newRow("-E ansi: escapes into a pipe, whatever --color and NO_COLOR say")
            << red + QStringList{QStringLiteral("-E"), QStringLiteral("ansi"), never}
            << QStringList{QStringLiteral("NO_COLOR=1")} << false << QStringLiteral("256");
        QTest::newRow("--export=ansi at the depth COLORTERM gives")
            << red + QStringList{QStringLiteral("--export=ansi")} << QStringList{QStringLiteral("COLORTERM=truecolor")}
            << false << QStringLiteral("truecolor");
        QTest::newRow("-E text on a terminal: as --color says")
            << red + QStringList{QStringLiteral("-E"), QStringLiteral("text"), never} << QStringList() << true
            << QStringLiteral("none");
        QTest::newRow("-E irc into a pipe")
            << red + QStringList{QStringLiteral("-E"), QStringLiteral("irc")}
            << QStringList{QStringLiteral("NO_COLOR=1")} << false << QStringLiteral("irc");
    }
    void precedence()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QFETCH(bool, terminal);
        QFETCH(QString, codes);
        const QStringList command = font + arguments + QStringList{text};
        const QProcessEnvironment variables = environmentWith(environment);
        // Only rows marked terminal run on the pseudo-terminal; the others go through runBanner
        // with no input and the prepared environment.
        const Finished run = terminal ? runOnTerminal(command, variables) : runBanner(command, {}, variables);
        QCOMPARE(run.exitCode, 0);
        // The reference comes from the same font and text with none of the row's options, run in
        // the test's own environment.
        const QByteArray plain = runBanner(font + QStringList{text}).out;
        QVERIFY(!plain.isEmpty());
        if (codes == u"none") {
            QCOMPARE(run.out, plain);
            return;
        }
        // Any codes value other than 16, 256 or irc is decoded as truecolor; "none" has already
        // returned.
        const Codes kind = codes == u"16"    ? Codes::Ansi16
                           : codes == u"256" ? Codes::Ansi256
                           : codes == u"irc" ? Codes::Irc
                                             : Codes::TrueColour;
        const Decoded decoded = decode(run.out, kind);
        QVERIFY2(decoded.error.isEmpty(), qPrintable(decoded.error));
        QVERIFY(decoded.coded);
        // With the codes removed, the output must match the uncoloured banner exactly, so the
        // coloured run changes colour only, never the characters or the layout.
        QCOMPARE(decoded.plain(), plain);
    }

    // Placing lines within a width, centred or to the right, counts what shows:
    // the coloured rows are the plain ones with codes added, padding included.
    void placing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("centred") << QStringList{QStringLiteral("-c")};
        QTest::newRow("to the right") << QStringList{QStringLiteral("-r")};
        QTest::newRow("centred within 50 columns")
            << QStringList{QStringLiteral("-c"), QStringLiteral("-w"), QStringLiteral("50")};
        QTest::newRow("broken to 30 columns, to the right")
            << QStringList{QStringLiteral("-r"), QStringLiteral("-w"), QStringLiteral("30")};
        QTest::newRow("ordinary, its wide space pads, centred")
            << QStringList{QStringLiteral("-m"), QStringLiteral("ordinary"), QStringLiteral("-c")};
    }
    void placing()
    {
        QFETCH(QStringList, arguments);
        // Two lines come in on standard input, so placing applies to more than one line, and at 30
        // columns to lines broken by width.
        const QByteArray input = "Kavelo banner\nKv\n";
        const Finished plain = runBanner(font + arguments, input);
        QCOMPARE(plain.exitCode, 0);
        const Finished coloured = runBanner(
            font + arguments
                + QStringList{QStringLiteral("--color=always"), QStringLiteral("--gradient"), QStringLiteral("ocean"),
                              QStringLiteral("--color-depth"), QStringLiteral("truecolor")},
            input);
        QCOMPARE(coloured.exitCode, 0);
        const Decoded decoded = decode(coloured.out, Codes::TrueColour);
        QVERIFY2(decoded.error.isEmpty(), qPrintable(decoded.error));
        QVERIFY(decoded.coded);
        // Padding for -c and -r is counted in visible cells, not bytes. Otherwise the codes would
        // widen the padding, and the stripped rows would differ from the plain ones.
        QCOMPARE(decoded.plain(), plain.out);
    }

    // A cell of several characters is written whole between codes.
    void dotStringsStayWhole()
    {
        // With --color=always and no depth into a pipe, codes come at 256 colours, hence the 38;5
        // foreground code looked for below.
        const Finished run =
            runBanner(font
                      + QStringList{QStringLiteral("-m"), QStringLiteral("ordinary"), QStringLiteral("--dot"),
                                    QStringLiteral("<>"), QStringLiteral("--color=always"),
                                    QStringLiteral("--gradient"), QStringLiteral("red,blue"), text});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains("\x1b[38;5;"));
        // If '<' were ever directly followed by an escape, a code would have been placed inside
        // the two-character dot "<>".
        QVERIFY(!run.out.contains("<\x1b"));
        const Decoded decoded = decode(run.out, Codes::Ansi256);
        QVERIFY2(decoded.error.isEmpty(), qPrintable(decoded.error));
    }

    // Colour glyphs keep their own colours: an emoji's cells come out the same
    // whatever the text colour, and in its own colours, while the letter's
    // follow the text colour. The ink, and so the characters, stay as drawn.
    void colourGlyphsKeepTheirColours()
    {
        const QStringList emoji{QStringLiteral("-f"),
                                QStringLiteral("Noto Color Emoji"),
                                QStringLiteral("-m"),
                                QStringLiteral("half"),
                                QStringLiteral("--pixel-size"),
                                QStringLiteral("20"),
                                QStringLiteral("--color=always"),
                                QStringLiteral("--color-depth"),
                                QStringLiteral("truecolor"),
                                QStringLiteral("H\U0001F600")};
        // Drops the three colour options at indexes 6 to 8, leaving font, mode, size and text.
        // This plain run gives the characters as drawn without colour.
        const Finished plain = runBanner(emoji.mid(0, 6) + emoji.mid(9));
        const Decoded red =
            decode(runBanner(emoji + QStringList{QStringLiteral("--text-color"), QStringLiteral("red")}).out,
                   Codes::TrueColour);
        const Decoded blue =
            decode(runBanner(emoji + QStringList{QStringLiteral("--text-color"), QStringLiteral("blue")}).out,
                   Codes::TrueColour);
        QVERIFY2(red.error.isEmpty() && blue.error.isEmpty(), qPrintable(red.error + blue.error));
        QCOMPARE(red.rows.size(), blue.rows.size());
        int letterCells = 0;
        int yellowCells = 0;
        // In both runs, a cell whose foreground is pure red in the red run must be pure blue in
        // the blue run; those are the letter's cells. Every other cell must be identical in both
        // runs, and some of those must be yellowish, meaning red above 200, green above 150 and
        // blue below 100, from the emoji's own colours.
        for (qsizetype r = 0; r < red.rows.size(); ++r) {
            QCOMPARE(red.rows[r].size(), blue.rows[r].size());
            for (qsizetype c = 0; c < red.rows[r].size(); ++c) {
                const Shown &inRed = red.rows[r][c];
                const Shown &inBlue = blue.rows[r][c];
                QCOMPARE(inRed.text, inBlue.text);
                if (inRed.foreground == 0xFFFF0000u) {
                    QCOMPARE(inBlue.foreground, 0xFF0000FFu);
                    ++letterCells;
                    continue;
                }
                QCOMPARE(inRed.foreground, inBlue.foreground);
                QCOMPARE(inRed.background, inBlue.background);
                const QRgb f = inRed.foreground;
                yellowCells += qRed(f) > 200 && qGreen(f) > 150 && qBlue(f) < 100;
            }
        }
        QVERIFY(letterCells > 0);
        QVERIFY(yellowCells > 0);
        // Only ▀ where two pixels of a cell differ; otherwise the plain banner.
        const QStringList plainRows = QString::fromUtf8(plain.out).split(u'\n');
        // A cell has a background only when it is ▀ for two differing pixels. Any other cell shows
        // the plain banner's character in the same column.
        for (qsizetype r = 0; r < red.rows.size(); ++r) {
            for (qsizetype c = 0; c < red.rows[r].size(); ++c) {
                const Shown &shown = red.rows[r][c];
                if (shown.background != 0)
                    QCOMPARE(shown.text, QStringLiteral("\u2580"));
                else
                    QCOMPARE(shown.text, plainRows[r].mid(c, 1));
            }
        }
    }

    // Each bad option must be refused with the exact message that usageError builds around it. The
    // palette list is shared by both gradient messages.
    void errors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        const QByteArray palettes = "rainbow, fire, ocean, sunset or forest";
        // --color at the end of the command line has no value after it.
        QTest::newRow("--color needs its value")
            << QStringList{QStringLiteral("--color")} << QByteArray("Missing value after '--color'.");
        QTest::newRow("--color=sometimes") << QStringList{QStringLiteral("--color=sometimes")}
                                           << QByteArray("--color: 'sometimes' is not one of auto, always or never.");
        QTest::newRow("--color-depth 8") << QStringList{QStringLiteral("--color-depth"), QStringLiteral("8")}
                                         << QByteArray("--color-depth: '8' is not one of 16, 256 or truecolor.");
        QTest::newRow("no short option -C") << QStringList{QStringLiteral("-C")} << QByteArray("Unknown option 'C'.");
        QTest::newRow("--text-color reddish")
            << QStringList{QStringLiteral("--text-color"), QStringLiteral("reddish")}
            << QByteArray("--text-color: 'reddish' is not a colour; use a CSS colour name or #rrggbb.");
        QTest::newRow("--gradient of one colour")
            << QStringList{QStringLiteral("--gradient"), QStringLiteral("red")}
            << "--gradient: give two colours or more, separated by commas, or a palette (" + palettes + ").";
        QTest::newRow("--gradient with a colour that is none")
            << QStringList{QStringLiteral("--gradient"), QStringLiteral("red,#12345")}
            << "--gradient: '#12345' is neither a palette (" + palettes
                   + ") nor a colour; use a CSS colour name or #rrggbb.";
        // Only one colour source is allowed at a time, and --gradient-direction is refused without
        // a gradient even when --text-color is present.
        QTest::newRow("both sources") << QStringList{QStringLiteral("--text-color"), QStringLiteral("red"),
                                                     QStringLiteral("--gradient"), QStringLiteral("fire")}
                                      << QByteArray("--text-color and --gradient cannot be used together.");
        QTest::newRow("a direction without a gradient")
            << QStringList{QStringLiteral("--text-color"), QStringLiteral("red"),
                           QStringLiteral("--gradient-direction"), QStringLiteral("vertical")}
            << QByteArray("--gradient-direction: there is no --gradient to give a direction.");
        QTest::newRow("--gradient-direction up")
            << QStringList{QStringLiteral("--gradient"), QStringLiteral("fire"), QStringLiteral("--gradient-direction"),
                           QStringLiteral("up")}
            << QByteArray("--gradient-direction: 'up' is not one of horizontal, vertical or diagonal.");
        QTest::newRow("-E pdf") << QStringList{QStringLiteral("-E"), QStringLiteral("pdf")}
                                << QByteArray("--export: 'pdf' is not one of text, ansi, html, svg or irc.");
    }
    void errors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        // The options come after the text, so they are read wherever they stand. A refused command
        // exits with status 2 and writes nothing to standard output.
        const Finished run = runBanner(QStringList{text} + arguments);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err, usageError(message));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestColourBanner)
#include "test_colourbanner.moc"
