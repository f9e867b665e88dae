/*
 * Checks how CommandLine::parse turns argument lists into CliOptions: the banner request (font,
 * size, mode, dot and space strings, trim, cell aspect, least coverage), the TEXT words, the
 * layout, the face index, the ambiguous width and the chosen action. Each test slot reads rows
 * from its _data slot. Each slot puts "kavelo-banner" before the row's arguments, so parse gets
 * the program name first as in argv. Expected requests start from a default-constructed
 * BannerRequest, so a row states only the fields its options should change and every other field
 * must stay at its default.
 */
#include "cli/commandline.h"

#include <QTest>

#include <limits>
#include <optional>

using namespace kavelo;

namespace {

// Builds a default request in which only the font differs, so a row can state an expected font and
// then set any further fields on the result.
BannerRequest withFont(BannerFont font)
{
    BannerRequest request;
    request.font = std::move(font);
    return request;
}

} // namespace

// How options become the banner request; what bad options print is checked on the
// real program in test_kavelobanner.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    // Besides the expected request, each row gives the size text that options.size reports, which
    // is kept apart from request.sizeText.
    void request_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<BannerRequest>("request");
        QTest::addColumn<QString>("sizeAsked");

        // The empty argument list must give exactly the default-constructed request. The row name
        // states what those defaults are.
        const BannerRequest defaults;
        QTest::newRow("no options: Arial 12 pt, compact, trimmed")
            << QStringList() << defaults << QStringLiteral("12 points");

        BannerFont styled;
        styled.face = QStringLiteral("Liberation Serif");
        // The chained assignment turns on all four styles in one statement.
        styled.bold = styled.italic = styled.underline = styled.strikeOut = true;
        QTest::newRow("face and every style, long names")
            << QStringList{QStringLiteral("--font"),      QStringLiteral("Liberation Serif"),
                           QStringLiteral("--bold"),      QStringLiteral("--italic"),
                           QStringLiteral("--underline"), QStringLiteral("--strikeout")}
            << withFont(styled) << QStringLiteral("12 points");
        // The same font is reused with the face kept: "-biu" sets only bold, italic and underline,
        // so strike-out goes back to false.
        styled.strikeOut = false;
        QTest::newRow("short options run together")
            << QStringList{QStringLiteral("-biu"), QStringLiteral("-f"), QStringLiteral("Liberation Serif")}
            << withFont(styled) << QStringLiteral("12 points");

        // At 96 dpi a point is 96/72 of a pixel: 100 × 96 / 72 = 133.33, and the request must hold
        // 133.
        BannerRequest large = withFont({.pixelHeight = 133});
        // sizeText holds the size as written on the command line, while the sizeAsked column holds
        // the reading that options.size reports.
        large.sizeText = QStringLiteral("100");
        QTest::newRow("100 pt at 96 dpi is 133 px")
            << QStringList{QStringLiteral("-s"), QStringLiteral("100")} << large << QStringLiteral("100 points");
        // The row shows that "-s 7" followed by "--size=100" gives the same request as "-s 100"
        // alone, and that the "--size=" spelling is accepted.
        QTest::newRow("last size given wins")
            << QStringList{QStringLiteral("-s"), QStringLiteral("7"), QStringLiteral("--size=100")} << large
            << QStringLiteral("100 points");

        // Whether the system draws a font this large is the engine's to say.
        BannerRequest huge = withFont({.pixelHeight = 133333});
        // 100000 × 96 / 72 = 133333.33, so the pixel height is 133333, which still fits in an int.
        huge.sizeText = QStringLiteral("100000");
        QTest::newRow("100000 pt at 96 dpi is 133333 px")
            << QStringList{QStringLiteral("-s"), QStringLiteral("100000")} << huge << QStringLiteral("100000 points");

        // Beyond 32 bits, or beyond an int once in pixels: the largest int, too large for any face.
        BannerRequest beyond = withFont({.pixelHeight = std::numeric_limits<int>::max()});
        // 99999999999 does not fit in 32 bits, so the pixel height is clamped to the largest int.
        beyond.sizeText = QStringLiteral("99999999999");
        QTest::newRow("99999999999 pt: beyond any pixel height")
            << QStringList{QStringLiteral("-s"), QStringLiteral("99999999999")} << beyond
            << QStringLiteral("99999999999 points");
        // The same expected request is reused with only sizeText changed. 2000000000 fits in an
        // int, but 2000000000 × 96 / 72 ≈ 2666666667 does not, so it clamps to the same largest
        // int.
        beyond.sizeText = QStringLiteral("2000000000");
        QTest::newRow("2000000000 pt at 96 dpi: beyond an int in pixels")
            << QStringList{QStringLiteral("-s"), QStringLiteral("2000000000")} << beyond
            << QStringLiteral("2000000000 points");

        // 12 pt at 120 dpi is 12 × 120 / 72 = 20 px. sizeText stays at its default because no size
        // was given.
        BannerRequest finer = withFont({.pixelHeight = 20});
        QTest::newRow("12 pt at 120 dpi is 20 px")
            << QStringList{QStringLiteral("--dpi"), QStringLiteral("120")} << finer << QStringLiteral("12 points");
        BannerRequest padded = withFont({.pixelHeight = 16});
        // "012" reads as 12, which gives 16 px at 96 dpi. sizeText keeps the leading zero, while
        // sizeAsked reads "12 points".
        padded.sizeText = QStringLiteral("012");
        QTest::newRow("leading zero") << QStringList{QStringLiteral("-s"), QStringLiteral("012")} << padded
                                      << QStringLiteral("12 points");

        // --pixel-size sets the pixel height directly, so --dpi 300 changes nothing. The size is
        // then reported in pixels rather than points.
        BannerRequest pixels = withFont({.pixelHeight = 40});
        pixels.sizeText = QStringLiteral("40");
        QTest::newRow("pixel size ignores dpi") << QStringList{QStringLiteral("--pixel-size"), QStringLiteral("40"),
                                                               QStringLiteral("--dpi"), QStringLiteral("300")}
                                                << pixels << QStringLiteral("40 pixels");

        // OrdinaryMode takes its own dot and space strings, and --no-trim clears trim. Every other
        // field stays at its default.
        BannerRequest ordinary;
        ordinary.modeIndex = OrdinaryMode;
        ordinary.dot = QStringLiteral("##");
        ordinary.space = QStringLiteral(" ");
        ordinary.trim = false;
        QTest::newRow("ordinary, own strings, untrimmed")
            << QStringList{QStringLiteral("-m"),       QStringLiteral("ordinary"), QStringLiteral("--dot"),
                           QStringLiteral("##"),       QStringLiteral("--space"),  QStringLiteral(" "),
                           QStringLiteral("--no-trim")}
            << ordinary << QStringLiteral("12 points");

        // The loop runs over the five cell modes. Each row expects a default request except for
        // its mode and an emptied dot string, because "--dot=" with an empty value must be
        // accepted for these modes.
        for (const auto &[name, mode] :
             {std::pair{"half", HalfBlockMode}, std::pair{"quadrant", QuadrantMode}, std::pair{"braille", BrailleMode},
              std::pair{"sextant", SextantMode}, std::pair{"octant", OctantMode}}) {
            BannerRequest cells;
            cells.modeIndex = mode;
            cells.dot.clear();
            // addRow takes a printf-style format, so the mode name, a const char*, goes in through
            // %s.
            QTest::addRow("%s, and an empty dot string it never reads", name)
                << QStringList{QStringLiteral("-m"), QString::fromLatin1(name), QStringLiteral("--dot=")} << cells
                << QStringLiteral("12 points");
        }

        BannerRequest shaped;
        shaped.modeIndex = QuadrantMode;
        // "0.45:1" is width:height, so it parses to a width of 0.45 and a height of 1.
        shaped.cellAspect = {0.45, 1};
        // --ink sets leastCoverage, here 128.
        shaped.leastCoverage = 128;
        QTest::newRow("a decimal cell shape and a least coverage")
            << QStringList{QStringLiteral("-m"), QStringLiteral("quadrant"), QStringLiteral("--cell-aspect=0.45:1"),
                           QStringLiteral("--ink"), QStringLiteral("128")}
            << shaped << QStringLiteral("12 points");
        // ".5:4." must parse as 0.5 and 4.0, and "--ink=0255" as 255, with the leading zero
        // ignored.
        BannerRequest extremes;
        extremes.cellAspect = {.5, 4.};
        extremes.leastCoverage = 255;
        QTest::newRow("a cell shape without leading or trailing digits, coverage 255 with a leading zero")
            << QStringList{QStringLiteral("--cell-aspect"), QStringLiteral(".5:4."), QStringLiteral("--ink=0255")}
            << extremes << QStringLiteral("12 points");
        BannerRequest square;
        // The value "1:1\n" ends in a line feed, yet it still parses as 1:1 instead of being
        // refused.
        square.cellAspect = {1, 1};
        QTest::newRow("a cell shape ending in a line feed")
            << QStringList{QStringLiteral("--cell-aspect=1:1\n")} << square << QStringLiteral("12 points");
        BannerRequest fine;
        // A height eight times the width, and an ink value of 1, the least coverage.
        fine.cellAspect = {1, 8};
        fine.leastCoverage = 1;
        QTest::newRow("a cell 8 times as tall, the least coverage")
            << QStringList{QStringLiteral("--cell-aspect"), QStringLiteral("1:8"), QStringLiteral("--ink"),
                           QStringLiteral("1")}
            << fine << QStringLiteral("12 points");

        BannerRequest emptyStrings;
        // The default compact mode accepts empty dot and space strings, with both written as
        // "--opt=" and nothing after the equals sign.
        emptyStrings.dot.clear();
        emptyStrings.space.clear();
        QTest::newRow("compact takes empty strings, as the window does")
            << QStringList{QStringLiteral("--dot="), QStringLiteral("--space=")} << emptyStrings
            << QStringLiteral("12 points");
    }
    // face and pixelHeight are compared on their own so that a mismatch prints their values. The
    // == check on the whole font then covers the style flags, which QCOMPARE does not compare one
    // by one here.
    void request()
    {
        QFETCH(QStringList, arguments);
        QFETCH(BannerRequest, request);
        QFETCH(QString, sizeAsked);

        CommandLine commandLine;
        // On failure, usageError() becomes the message, so a wrongly refused row shows why parse
        // rejected it.
        QVERIFY2(commandLine.parse(QStringList{QStringLiteral("kavelo-banner")} + arguments),
                 qPrintable(commandLine.usageError()));
        const CliOptions &options = commandLine.options();
        // Every row here must lead to writing banners, not to help, version or font listing.
        QCOMPARE(options.action, CliAction::WriteBanners);
        QCOMPARE(options.request.font.face, request.font.face);
        QCOMPARE(options.request.font.pixelHeight, request.font.pixelHeight);
        QVERIFY(options.request.font == request.font);
        QCOMPARE(options.request.sizeText, request.sizeText);
        QCOMPARE(options.request.modeIndex, request.modeIndex);
        QCOMPARE(options.request.dot, request.dot);
        QCOMPARE(options.request.space, request.space);
        QCOMPARE(options.request.trim, request.trim);
        QCOMPARE(options.request.cellAspect.width, request.cellAspect.width);
        QCOMPARE(options.request.cellAspect.height, request.cellAspect.height);
        QCOMPARE(options.request.leastCoverage, request.leastCoverage);
        // The reported size is compared on its own, because it can differ from sizeText: "012" is
        // written but "12 points" is reported.
        QCOMPARE(options.size.text, sizeAsked);
    }

    // TEXT words make one text; no words at all means standard input.
    void text_data()
    {
        // fromArguments says whether options.text holds a value. An empty optional means the text
        // is read from standard input.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("fromArguments");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("crlf");

        QTest::newRow("no words: standard input") << QStringList() << false << QString() << false;
        QTest::newRow("words joined by one space")
            << QStringList{QStringLiteral("Kavelo"), QStringLiteral("makes"), QStringLiteral("banners")} << true
            << QStringLiteral("Kavelo makes banners") << false;
        QTest::newRow("spaces inside a word kept")
            << QStringList{QStringLiteral("a  b"), QStringLiteral("c")} << true << QStringLiteral("a  b c") << false;
        // A single empty word still sets options.text, to an empty string, so "no words" and "one
        // empty word" stay different.
        QTest::newRow("an empty word is an empty text, not standard input")
            << QStringList{QString()} << true << QString() << false;
        // Options placed between words are still parsed. --crlf is removed from the text and sets
        // crlf, and the remaining words are joined as "a b".
        QTest::newRow("options between words")
            << QStringList{QStringLiteral("a"), QStringLiteral("--crlf"), QStringLiteral("b")} << true
            << QStringLiteral("a b") << true;
        // "--" ends option parsing, so "-b" and "--help" become words of the text and set neither
        // bold nor help.
        QTest::newRow("words after -- that look like options")
            << QStringList{QStringLiteral("--"), QStringLiteral("-b"), QStringLiteral("--help")} << true
            << QStringLiteral("-b --help") << false;
    }
    void text()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, fromArguments);
        QFETCH(QString, text);
        QFETCH(bool, crlf);

        CommandLine commandLine;
        QVERIFY2(commandLine.parse(QStringList{QStringLiteral("kavelo-banner")} + arguments),
                 qPrintable(commandLine.usageError()));
        const CliOptions &options = commandLine.options();
        QCOMPARE(options.action, CliAction::WriteBanners);
        QCOMPARE(options.text.has_value(), fromArguments);
        // value_or lets the standard-input row compare against an empty string.
        QCOMPARE(options.text.value_or(QString()), text);
        QCOMPARE(options.crlf, crlf);
        // Checks that "-b" in the "--" row was taken as a word and did not turn on bold.
        QVERIFY(!options.request.font.bold);
    }

    void layout_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // width is an optional int, and no value means no width limit. terminalWidth is a separate
        // flag, set by -t.
        QTest::addColumn<std::optional<int>>("width");
        QTest::addColumn<bool>("terminalWidth");
        QTest::addColumn<Justification>("justification");
        QTest::addColumn<int>("gap");

        QTest::newRow("defaults: no limit, left, one row")
            << QStringList() << std::optional<int>() << false << Justification::Left << 1;
        // -w, -c and --gap are combined in one row. A gap of 0 must be kept, not replaced by the
        // default of 1.
        QTest::newRow("width, centred, gap 0")
            << QStringList{QStringLiteral("-w"), QStringLiteral("40"), QStringLiteral("-c"), QStringLiteral("--gap"),
                           QStringLiteral("0")}
            << std::optional<int>(40) << false << Justification::Centre << 0;
        // -t sets terminalWidth but leaves width empty. --center is accepted as well as --centre.
        QTest::newRow("terminal width, centred in American spelling")
            << QStringList{QStringLiteral("-t"), QStringLiteral("--center")} << std::optional<int>() << true
            << Justification::Centre << 1;
        QTest::newRow("right") << QStringList{QStringLiteral("--right"), QStringLiteral("--width=7")}
                               << std::optional<int>(7) << false << Justification::Right << 1;
        // A width too large for an int is clamped to the largest int rather than refused.
        QTest::newRow("width beyond an int: the largest")
            << QStringList{QStringLiteral("-w"), QStringLiteral("99999999999")}
            << std::optional<int>(std::numeric_limits<int>::max()) << false << Justification::Left << 1;
    }
    void layout()
    {
        QFETCH(QStringList, arguments);
        QFETCH(std::optional<int>, width);
        QFETCH(bool, terminalWidth);
        QFETCH(Justification, justification);
        QFETCH(int, gap);

        CommandLine commandLine;
        QVERIFY2(commandLine.parse(QStringList{QStringLiteral("kavelo-banner")} + arguments),
                 qPrintable(commandLine.usageError()));
        const CliOptions &options = commandLine.options();
        QCOMPARE(options.width, width);
        QCOMPARE(options.terminalWidth, terminalWidth);
        QCOMPARE(options.stacking.justification, justification);
        QCOMPARE(options.stacking.gap, gap);
    }

    // Of -l, -c and -r the last one given wins, whatever its spelling and wherever it stands.
    void lastJustificationWins_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Justification>("justification");

        QTest::newRow("none: left") << QStringList() << Justification::Left;
        QTest::newRow("-l, then -r") << QStringList{QStringLiteral("-l"), QStringLiteral("-r")} << Justification::Right;
        QTest::newRow("-r, then -c") << QStringList{QStringLiteral("-r"), QStringLiteral("-c")}
                                     << Justification::Centre;
        QTest::newRow("--centre, then --left")
            << QStringList{QStringLiteral("--centre"), QStringLiteral("--left")} << Justification::Left;
        // In "-cr" the r comes last, so the justification is right.
        QTest::newRow("run together: -cr") << QStringList{QStringLiteral("-cr")} << Justification::Right;
        QTest::newRow("--right twice around --center")
            << QStringList{QStringLiteral("--right"), QStringLiteral("--center"), QStringLiteral("--right")}
            << Justification::Right;
        // -l still counts after a TEXT word, because options and words can be mixed.
        QTest::newRow("-c, then -l after a word")
            << QStringList{QStringLiteral("-c"), QStringLiteral("a"), QStringLiteral("-l")} << Justification::Left;
    }
    void lastJustificationWins()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Justification, justification);

        CommandLine commandLine;
        QVERIFY2(commandLine.parse(QStringList{QStringLiteral("kavelo-banner")} + arguments),
                 qPrintable(commandLine.usageError()));
        QCOMPARE(commandLine.options().stacking.justification, justification);
    }

    // Which face of a font file; whether the file has it is the run's to say.
    void faceIndex_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<std::optional<int>>("faceIndex");

        // Without --face-index the optional stays empty, which is not the same as index 0.
        QTest::newRow("none") << QStringList() << std::optional<int>();
        QTest::newRow("0, the first") << QStringList{QStringLiteral("--face-index"), QStringLiteral("0")}
                                      << std::optional<int>(0);
        QTest::newRow("2, with a leading zero")
            << QStringList{QStringLiteral("--face-index=02")} << std::optional<int>(2);
        // Like width, an index beyond an int is clamped to the largest int.
        QTest::newRow("beyond an int: the largest")
            << QStringList{QStringLiteral("--face-index"), QStringLiteral("99999999999")}
            << std::optional<int>(std::numeric_limits<int>::max());
    }
    void faceIndex()
    {
        QFETCH(QStringList, arguments);
        QFETCH(std::optional<int>, faceIndex);

        CommandLine commandLine;
        QVERIFY2(commandLine.parse(QStringList{QStringLiteral("kavelo-banner")} + arguments),
                 qPrintable(commandLine.usageError()));
        QCOMPARE(commandLine.options().faceIndex, faceIndex);
    }

    // None for auto: asked of the terminal when the run starts.
    void ambiguous_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<std::optional<AmbiguousWidth>>("ambiguous");

        // No --ambiguous option leaves the optional empty, which stands for auto.
        QTest::newRow("none: auto") << QStringList() << std::optional<AmbiguousWidth>();
        QTest::newRow("narrow") << QStringList{QStringLiteral("--ambiguous"), QStringLiteral("narrow")}
                                << std::optional<AmbiguousWidth>(AmbiguousWidth::Narrow);
        QTest::newRow("wide") << QStringList{QStringLiteral("--ambiguous=wide")}
                              << std::optional<AmbiguousWidth>(AmbiguousWidth::Wide);
        // An explicit "auto" clears an earlier "wide", giving the same result as never passing the
        // option.
        QTest::newRow("wide, then auto: the last wins")
            << QStringList{QStringLiteral("--ambiguous=wide"), QStringLiteral("--ambiguous=auto")}
            << std::optional<AmbiguousWidth>();
    }
    void ambiguous()
    {
        QFETCH(QStringList, arguments);
        QFETCH(std::optional<AmbiguousWidth>, ambiguous);

        CommandLine commandLine;
        QVERIFY2(commandLine.parse(QStringList{QStringLiteral("kavelo-banner")} + arguments),
                 qPrintable(commandLine.usageError()));
        QCOMPARE(commandLine.options().ambiguous, ambiguous);
    }

    void action_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CliAction>("action");

        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << CliAction::ShowHelp;
        // Help wins even beside an unreadable size: parse still returns true and the bad "-s x" is
        // not reported as an error.
        QTest::newRow("--help beside a bad size")
            << QStringList{QStringLiteral("--help"), QStringLiteral("-s"), QStringLiteral("x")} << CliAction::ShowHelp;
        QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << CliAction::ShowVersion;
        QTest::newRow("--list-fonts") << QStringList{QStringLiteral("--list-fonts")} << CliAction::ListFonts;
        // The pattern after --list-fonts is accepted, and the action stays ListFonts.
        QTest::newRow("--list-fonts with a pattern")
            << QStringList{QStringLiteral("--list-fonts"), QStringLiteral("sans")} << CliAction::ListFonts;
        QTest::newRow("--make-figlet-font")
            << QStringList{QStringLiteral("--make-figlet-font"), QStringLiteral("made.flf"), QStringLiteral("-m"),
                           QStringLiteral("half")}
            << CliAction::MakeFigletFont;
        // -h wins over --make-figlet-font and over TEXT words, even when it comes last.
        QTest::newRow("--help beside --make-figlet-font and TEXT")
            << QStringList{QStringLiteral("--make-figlet-font"), QStringLiteral("made.flf"), QStringLiteral("Hi"),
                           QStringLiteral("-h")}
            << CliAction::ShowHelp;
    }
    void action()
    {
        QFETCH(QStringList, arguments);
        QFETCH(CliAction, action);

        CommandLine commandLine;
        // Every row here must parse successfully, including the help rows that carry bad options.
        QVERIFY(commandLine.parse(QStringList{QStringLiteral("kavelo-banner")} + arguments));
        QCOMPARE(commandLine.options().action, action);
    }
};

// The test runs its slots without creating a Qt application object.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
