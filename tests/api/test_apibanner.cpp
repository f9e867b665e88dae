/*
 * Checks the library's public interface against the kavelo-banner program and on its own. Each
 * Case pairs a Request with the command-line options that ask for the same banner.
 * sameAsTheProgram runs the program through runBanner, renders the request with an Engine, encodes
 * the result through encoded() and compares the bytes. The other slots check failures returned as
 * statuses, fonts read from names, files and bytes, engines on several threads, font and FIGlet
 * queries, comment marks, FIGlet cells and the Stacker. The tests expect DejaVu Sans, Liberation
 * Sans and the standard FIGlet font to be installed.
 */
#include "kavelo/encode.h"
#include "kavelo/engine.h"
#include "kavelo/stacker.h"
#include "tests/cli/runbanner.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <thread>

using namespace kavelo;

namespace {

// Used by the font-file, installed-face and largest-height tests, which all expect DejaVu Sans to
// be at this path.
const char *const dejaVuPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Which encoder encoded() applies to a rendered banner, so that it matches the program's -E and
// --color-depth options.
enum class Output { Text, Ansi16, Ansi256, AnsiTrue, Html, Svg };

// One request, and the kavelo-banner options that ask for the same banner.
struct Case {
    // Rendered by the engine.
    Request request;
    // Given to kavelo-banner; the text itself is added by sameAsTheProgram, not stored here.
    QStringList options;
    Output output = Output::Text;
};

// Every field except the text and the font keeps the Request default, so each row changes only
// what its options name.
Request requestOf(const std::string &text, Font font = Font::installed("Liberation Sans"))
{
    Request request;
    request.text = text;
    request.font = std::move(font);
    return request;
}

// Each ANSI value fixes a colour depth: 16, 256 or true colour. The final return is reached only
// for a value outside the enum.
std::string encoded(const Banner &banner, Output output)
{
    switch (output) {
    case Output::Text:
        return toText(banner);
    case Output::Ansi16:
        return toAnsi(banner, ColourDepth::Colours16);
    case Output::Ansi256:
        return toAnsi(banner, ColourDepth::Colours256);
    case Output::AnsiTrue:
        return toAnsi(banner, ColourDepth::TrueColour);
    case Output::Html:
        return toHtml(banner);
    case Output::Svg:
        return toSvg(banner);
    }
    return {};
}

// Gives an empty vector when the file cannot be opened, which fontFromFileAndBytes then reports
// through QVERIFY(!bytes.empty()).
std::vector<std::uint8_t> fileBytes(const char *path)
{
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

} // namespace

// QTest columns and QFETCH need these types registered with the meta-type system.
Q_DECLARE_METATYPE(Case)
Q_DECLARE_METATYPE(Status)
Q_DECLARE_METATYPE(Request)
Q_DECLARE_METATYPE(AmbiguousWidth)

class TestApiBanner : public QObject {
    Q_OBJECT

private slots:
    // The library's banner is kavelo-banner's, byte for byte. A text of several
    // lines goes to the program on standard input, one line a line.
    void sameAsTheProgram_data()
    {
        QTest::addColumn<Case>("banner");
        const auto row = [](const char *name, Request request, QStringList options, Output output = Output::Text) {
            QTest::newRow(name) << Case{std::move(request), std::move(options), output};
        };
        // Names the font and narrow ambiguous width on the command line. Requests leave these at
        // their defaults and are expected to agree.
        const QStringList face{"-f", "Liberation Sans", "--ambiguous", "narrow"};
        const auto inMode = [](const char *mode) {
            Request request = requestOf("Kavelo");
            request.mode = mode;
            return request;
        };
        // Compact is the mode a request gets when it names none, so the program gets no -m.
        row("compact", requestOf("Kavelo"), face);
        row("ordinary", inMode("ordinary"), face + QStringList{"-m", "ordinary"});
        row("half", inMode("half"), face + QStringList{"-m", "half"});
        row("quadrant", inMode("quadrant"), face + QStringList{"-m", "quadrant"});
        row("braille", inMode("braille"), face + QStringList{"-m", "braille"});
        row("sextant", inMode("sextant"), face + QStringList{"-m", "sextant"});
        row("octant", inMode("octant"), face + QStringList{"-m", "octant"});

        // Turning trimming off in the request corresponds to --no-trim.
        Request untrimmed = requestOf("Kavelo");
        untrimmed.trim = false;
        row("untrimmed", untrimmed, face + QStringList{"--no-trim"});
        Request big = requestOf("Hi");
        big.size = 20;
        big.bold = true;
        row("20 points bold", big, face + QStringList{"-s", "20", "-b"});

        Request centred = requestOf("Kavelo banners");
        centred.mode = "braille";
        centred.width = 30;
        centred.align = Align::Center;
        // A two-word text in a 30-column width, so the line breaker and centring both take part.
        row("braille broken to 30 columns, centred", centred, face + QStringList{"-m", "braille", "-w", "30", "-c"});
        Request right = requestOf("Kavelo banners for all");
        right.width = 40;
        right.align = Align::Right;
        right.gap = 2;
        row("broken to 40 columns, right, gap 2", right, face + QStringList{"-w", "40", "-r", "--gap", "2"});
        // Lines split by newlines, centred with no width, so each line is placed against the
        // widest of them.
        Request lines = requestOf("one\nthree\nfour");
        lines.align = Align::Center;
        lines.mode = "half";
        row("lines centred without a width", lines, face + QStringList{"-m", "half", "-c"});
        Request alone = requestOf("Hi");
        alone.align = Align::Right;
        // The request sets no width, so the engine must place a lone right-aligned line as the
        // program does when given none.
        row("one line to the right of 80 columns", alone, face + QStringList{"-r"});

        Request red = requestOf("Kavelo");
        // The dereference takes for granted that the colour name is accepted.
        red.colour = *Colouring::text("red");
        row("text colour, 256", red, face + QStringList{"--text-color", "red", "-E", "ansi", "--color-depth", "256"},
            Output::Ansi256);
        Request rainbow = requestOf("Kavelo\nbanners");
        rainbow.mode = "half";
        rainbow.align = Align::Center;
        rainbow.colour = *Colouring::gradient("rainbow", GradientDirection::Vertical);
        row("half, vertical rainbow, centred lines, true colour", rainbow,
            face
                + QStringList{"-m", "half", "-c", "--gradient", "rainbow", "--gradient-direction", "vertical", "-E",
                              "ansi", "--color-depth", "truecolor"},
            Output::AnsiTrue);

        Request padded = requestOf("Kave\nlo");
        padded.mode = "braille";
        padded.align = Align::Center;
        padded.colour = *Colouring::text("green");
        // Braille lines centred with colour: the rows get blank cells on the right as well as the
        // left.
        row("braille, padded on the right, text colour", padded,
            face + QStringList{"-m", "braille", "-c", "--text-color", "green", "-E", "ansi", "--color-depth", "16"},
            Output::Ansi16);
        row("HTML", requestOf("Kavelo"), face + QStringList{"-E", "html"}, Output::Html);
        Request html = requestOf("Kavelo");
        html.mode = "braille";
        html.colour = *Colouring::gradient("#ff0000,#0000ff");
        row("HTML, braille, gradient", html,
            face + QStringList{"-m", "braille", "--gradient", "#ff0000,#0000ff", "-E", "html"}, Output::Html);

        // FIGlet rows pass only the FIGlet font name, without the installed-face or --ambiguous
        // options.
        row("FIGlet standard", requestOf("Kavelo", Font::figlet("standard")), {"-f", "standard"});
        Request figletLines = requestOf("Kave\nlo", Font::figlet("standard"));
        figletLines.align = Align::Center;
        figletLines.width = 40;
        row("FIGlet standard, two lines centred in 40", figletLines, {"-f", "standard", "-c", "-w", "40"});
        Request figletColour = requestOf("Hi", Font::figlet("standard"));
        figletColour.colour = *Colouring::gradient("fire");
        row("FIGlet standard, fire", figletColour,
            {"-f", "standard", "--gradient", "fire", "-E", "ansi", "--color-depth", "256"}, Output::Ansi256);
        row("FIGlet standard, SVG", requestOf("Hi", Font::figlet("standard")), {"-f", "standard", "-E", "svg"},
            Output::Svg);
    }
    // A text with a newline goes to standard input with a trailing newline, one line per line; any
    // other text is the final argument.
    void sameAsTheProgram()
    {
        QFETCH(Case, banner);
        const QString text = QString::fromStdString(banner.request.text);
        const bool lines = text.contains(u'\n');
        const Finished run = runBanner(lines ? banner.options : banner.options + QStringList{text},
                                       lines ? (text + u'\n').toUtf8() : QByteArray());
        // The program must succeed before its output means anything.
        QCOMPARE(run.exitCode, 0);

        Engine engine;
        const Result<Banner> made = engine.render(banner.request);
        // The message is read only when rendering failed, because error() is only called on a
        // failed result.
        QVERIFY2(made.ok(), made.ok() ? "" : made.error().message.c_str());
        QCOMPARE(QByteArray::fromStdString(encoded(*made, banner.output)), run.out);
    }

    // Every failure comes back as a status and a message, never as an exception.
    void errorsAsValues_data()
    {
        QTest::addColumn<Request>("request");
        QTest::addColumn<Status>("status");
        QTest::addColumn<QString>("said");

        Request mode = requestOf("Hi");
        mode.mode = "mosaic";
        // Each row expects a status and a fragment of the message, not the whole message.
        QTest::newRow("unknown mode") << mode << Status::BadRequest << "\"mosaic\" is not a mode";
        Request size = requestOf("Hi");
        size.size = 0;
        QTest::newRow("size 0") << size << Status::BadRequest << "the least is 1 pixel";
        Request dot = requestOf("Hi");
        dot.mode = "ordinary";
        dot.dot.clear();
        QTest::newRow("ordinary without a dot") << dot << Status::BadRequest << "not empty";
        // A misspelt family is not found, and the message suggests the nearest installed family.
        QTest::newRow("missing face") << requestOf("Hi", Font::installed("Liberation Sanz")) << Status::FontNotFound
                                      << "the closest installed: \"Liberation Sans\"";
        QTest::newRow("missing font file") << requestOf("Hi", Font::file("/nowhere/font.ttf")) << Status::FontError
                                           << "/nowhere/font.ttf: no such font file.";
        // DejaVuSans.ttf holds one face, so index 3 is out of range.
        QTest::newRow("face index beyond the file's")
            << requestOf("Hi", Font::file(dejaVuPath, 3)) << Status::FontError << "no face 3; the file holds 1 face";
        QTest::newRow("bytes that are no font") << requestOf("Hi", Font::memory({'n', 'o', 't', ' ', 'a', ' ', 'f'}))
                                                << Status::FontError << "font bytes: not a font";
        QTest::newRow("missing FIGlet font")
            << requestOf("Hi", Font::figlet("no-such-figlet-font")) << Status::FontNotFound << "no FIGlet font";
        // Bytes that begin like a FIGlet font but cannot be read as one; the message must point at
        // a line.
        const std::string broken = "flf2a$ 3 2 8 -1 1\ncomment\n";
        QTest::newRow("bad FIGlet bytes") << requestOf("Hi", Font::figletBytes({broken.begin(), broken.end()}))
                                          << Status::FigletFontError << "font bytes: line";
        // The size is given in pixels, so 1e9 is taken as a pixel height and not converted from
        // points.
        Request huge = requestOf("Hi");
        huge.unit = SizeUnit::Pixels;
        huge.size = 1e9;
        QTest::newRow("size beyond the face's") << huge << Status::TooLarge << "too large";
    }
    // All rows fail, so error() is always available here.
    void errorsAsValues()
    {
        QFETCH(Request, request);
        QFETCH(Status, status);
        QFETCH(QString, said);
        Engine engine;
        const Result<Banner> made = engine.render(request);
        QCOMPARE(made.status(), status);
        const QString message = QString::fromStdString(made.error().message);
        QVERIFY2(message.contains(said), qPrintable(message));
    }

    // A face read from its file or from its bytes draws as the installed one.
    void fontFromFileAndBytes()
    {
        // The same face is requested three ways, and all must give the same text output.
        Engine engine;
        const Result<Banner> named = engine.render(requestOf("Kavelo", Font::installed("DejaVu Sans")));
        QVERIFY(named.ok());
        const Result<Banner> file = engine.render(requestOf("Kavelo", Font::file(dejaVuPath)));
        QVERIFY2(file.ok(), file.ok() ? "" : file.error().message.c_str());
        const std::vector<std::uint8_t> bytes = fileBytes(dejaVuPath);
        QVERIFY(!bytes.empty());
        // A second engine reads the face from memory, apart from the one that drew the installed
        // face.
        Engine other;
        const Result<Banner> memory = other.render(requestOf("Kavelo", Font::memory(bytes)));
        QVERIFY2(memory.ok(), memory.ok() ? "" : memory.error().message.c_str());
        QCOMPARE(toText(*file), toText(*named));
        QCOMPARE(toText(*memory), toText(*named));
        // Resolving the memory font must recover the family name from the bytes themselves.
        const Result<Font> resolved = other.resolve(Font::memory(bytes));
        QVERIFY(resolved.ok());
        QCOMPARE(resolved->family, std::string("DejaVu Sans"));
    }

    // Engines on threads of their own, all at once, make what one thread makes.
    void enginesOnThreads()
    {
        // Three different paths: braille, a gradient with a 30-column width that breaks the text,
        // and a FIGlet font.
        std::vector<Request> requests{requestOf("Kavelo"), requestOf("Hello, world", Font::installed("DejaVu Sans")),
                                      requestOf("Hi", Font::figlet("standard"))};
        requests[0].mode = "braille";
        requests[1].colour = *Colouring::gradient("rainbow");
        requests[1].width = 30;
        // The expected outputs come from a single engine on this thread, before any other threads
        // start.
        std::vector<std::string> expected;
        Engine engine;
        for (const Request &request : requests)
            expected.push_back(toAnsi(engine.render(request).value(), ColourDepth::TrueColour));

        // Four threads render 50 banners each, cycling through the requests from an offset of t:
        // thread 1 begins with requests[1], then requests[2], then requests[0].
        constexpr int threadCount = 4;
        constexpr int banners = 50;
        // One counter per thread, so no two threads write to the same element.
        std::vector<int> mismatches(threadCount, 0);
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back([&, t] {
                Engine own;
                for (int i = 0; i < banners; ++i) {
                    const std::size_t which = std::size_t(i + t) % requests.size();
                    const Result<Banner> made = own.render(requests[which]);
                    // A failed render counts as a mismatch just as different bytes do.
                    if (!made || toAnsi(*made, ColourDepth::TrueColour) != expected[which])
                        ++mismatches[std::size_t(t)];
                }
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        // Comparing whole vectors shows which thread failed.
        QCOMPARE(mismatches, std::vector<int>(threadCount, 0));
    }

    // A face named as fontconfig users name it comes back as installedFaces()
    // lists it: the style that the name's bold or italic chose kept.
    void resolvedStyles_data()
    {
        QTest::addColumn<std::string>("family");
        QTest::addColumn<std::string>("style");
        QTest::addColumn<std::string>("resolvedFamily");
        QTest::addColumn<std::string>("resolvedStyle");
        // With no style given, the face comes back as the default style that the listing shows.
        QTest::newRow("family alone") << std::string("DejaVu Sans") << std::string() << std::string("DejaVu Sans")
                                      << std::string("Book");
        // A weight written in the family name moves into the style.
        QTest::newRow("bold in the name")
            << std::string("DejaVu Sans Bold") << std::string() << std::string("DejaVu Sans") << std::string("Bold");
        QTest::newRow("italic in the name") << std::string("Liberation Serif Italic") << std::string()
                                            << std::string("Liberation Serif") << std::string("Italic");
        QTest::newRow("style given") << std::string("DejaVu Sans") << std::string("Bold Oblique")
                                     << std::string("DejaVu Sans") << std::string("Bold Oblique");
    }
    void resolvedStyles()
    {
        QFETCH(std::string, family);
        QFETCH(std::string, style);
        Engine engine;
        // Family and style go in separately, and the checks take the resolved pair, not the input.
        const Result<Font> resolved = engine.resolve(Font::installed(family, style));
        QVERIFY(resolved.ok());
        QTEST(resolved->family, "resolvedFamily");
        QTEST(resolved->style, "resolvedStyle");
    }

    // The installed faces come with where they live and what they cover, as
    // fontconfig knows them.
    void installedFaces()
    {
        Engine engine;
        const std::vector<FaceInfo> faces = engine.installedFaces();
        // The same family and style that resolvedStyles gives for the bare family name.
        const auto dejaVu = std::find_if(faces.begin(), faces.end(), [](const FaceInfo &face) {
            return face.font.family == "DejaVu Sans" && face.font.style == "Book";
        });
        QVERIFY(dejaVu != faces.end());
        QCOMPARE(dejaVu->font.path, std::string(dejaVuPath));
        // Covering is checked over the whole text, including accented letters and the newline.
        QVERIFY(dejaVu->covers("Kavelo \u00e9t\u00e9\n"));
        QVERIFY(!dejaVu->covers("\u3042")); // hiragana: not in DejaVu Sans
        // The list is ordered by family, ignoring case.
        QVERIFY(std::is_sorted(faces.begin(), faces.end(), [](const FaceInfo &a, const FaceInfo &b) {
            return QString::fromStdString(a.font.family)
                       .compare(QString::fromStdString(b.font.family), Qt::CaseInsensitive)
                   < 0;
        }));
    }

    // FIGlet fonts found by name, and made from a face.
    void figletFonts()
    {
        // An upper-case fragment still finds the lower-case name "standard".
        const std::vector<std::string> names = figletFontNames("STAN");
        QVERIFY(std::find(names.begin(), names.end(), "standard") != names.end());
        Engine engine;
        // The text is empty because only the face matters to makeFigletFont; "ascii" names the
        // characters it draws.
        Request request = requestOf("", Font::installed("Liberation Sans"));
        const Result<std::vector<std::uint8_t>> made = engine.makeFigletFont(request, "ascii");
        QVERIFY2(made.ok(), made.ok() ? "" : made.error().message.c_str());
        const std::string text(made->begin(), made->end());
        // The output must begin with the FIGlet header signature.
        QVERIFY(text.starts_with("flf2a"));
        // What was made reads back and sets text.
        const Result<Banner> set = engine.render(requestOf("Hi", Font::figletBytes(*made)));
        QVERIFY2(set.ok(), set.ok() ? "" : set.error().message.c_str());
        QVERIFY(set->height() > 0);
        // An unknown charset is refused as a bad request.
        QCOMPARE(engine.makeFigletFont(request, "no-such-set").status(), Status::BadRequest);
    }

    // A font file's faces, numbered as Font::file() takes them, or why it has none.
    void fontFileFaces_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Status>("status");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QStringList>("faces");

        // Failure messages are matched at their end, because the path may come before them.
        QTest::newRow("one face") << dejaVuPath << Status::Ok << QString() << QStringList{"DejaVu Sans Book"};
        QTest::newRow("missing") << "/nowhere/font.ttf" << Status::FontError << "/nowhere/font.ttf: no such font file."
                                 << QStringList();
        QTest::newRow("a folder") << "/usr/share" << Status::FontError << "/usr/share: a directory, not a font file."
                                  << QStringList();
        // A FIGlet font file exists, but it holds no face that the font reader can use.
        QTest::newRow("a FIGlet font, no face") << "/usr/share/figlet/standard.flf" << Status::FontError
                                                << "standard.flf: not a font file that can be read." << QStringList();
    }
    void fontFileFaces()
    {
        QFETCH(QString, path);
        QFETCH(Status, status);
        QFETCH(QString, said);
        QFETCH(QStringList, faces);
        Engine engine;
        const Result<std::vector<Font>> read = engine.fontFileFaces(path.toStdString());
        QCOMPARE(read.status(), status);
        if (!read) {
            const QString message = QString::fromStdString(read.error().message);
            QVERIFY2(message.endsWith(said), qPrintable(message));
            return;
        }
        QStringList named;
        // Each face points back to the same file, and its index is its position in the list.
        for (std::size_t index = 0; index < read->size(); ++index) {
            const Font &face = (*read)[index];
            QCOMPARE(face.kind, FontKind::File);
            QCOMPARE(face.path, path.toStdString());
            QCOMPARE(face.index, int(index));
            named << QString::fromStdString(face.family + ' ' + face.style);
        }
        QCOMPARE(named, faces);
    }

    // The largest height a face draws at: the request's own when it can draw it.
    void largestPixelHeight_data()
    {
        QTest::addColumn<Request>("request");
        QTest::addColumn<Status>("status");
        QTest::addColumn<int>("least");
        QTest::addColumn<int>("most");

        Request drawable = requestOf("", Font::installed("DejaVu Sans"));
        drawable.unit = SizeUnit::Pixels;
        drawable.size = 40;
        // A pixel height that the face can draw is returned exactly.
        QTest::newRow("drawable: its own") << drawable << Status::Ok << 40 << 40;
        Request points = drawable;
        points.unit = SizeUnit::Points;
        points.size = 12;
        points.dpi = 120;
        // Points become pixels at the given dpi: 12 × 120 / 72 = 20.
        QTest::newRow("points at a dpi: their pixels") << points << Status::Ok << 20 << 20;
        Request huge = drawable;
        huge.size = 1e9;
        // A height too large for the face gives the largest drawable height, somewhere within this
        // range.
        QTest::newRow("too large: the largest below") << huge << Status::Ok << 1000 << 999999999;
        QTest::newRow("missing face") << requestOf("", Font::installed("Liberation Sanz")) << Status::FontNotFound << 0
                                      << 0;
        // A FIGlet font has no scalable height, so the request is refused.
        QTest::newRow("FIGlet font") << requestOf("", Font::figlet("standard")) << Status::BadRequest << 0 << 0;
    }
    void largestPixelHeight()
    {
        QFETCH(Request, request);
        QFETCH(Status, status);
        QFETCH(int, least);
        QFETCH(int, most);
        Engine engine;
        const Result<int> largest = engine.largestPixelHeight(request);
        QCOMPARE(largest.status(), status);
        if (largest) {
            QVERIFY2(*largest >= least && *largest <= most, qPrintable(QString::number(*largest)));
            // Drawn at its own height, the face makes a banner; one pixel above the
            // largest it is too large (and so, unlike the largest, not drawn here).
            Request at = request;
            at.text = "H";
            at.unit = SizeUnit::Pixels;
            // Where least equals most, the exact height is drawn and must succeed; otherwise one
            // pixel above the largest must fail. For example, drawable renders at 40 and gives Ok,
            // while huge with largest L renders at L + 1 and gives TooLarge.
            at.size = least == most ? *largest : *largest + 1;
            QCOMPARE(engine.render(at).status(), least == most ? Status::Ok : Status::TooLarge);
        }
    }

    // The installed families the window lists, by any name that holds the pattern.
    void fontFamilies()
    {
        Engine engine;
        const std::vector<std::string> all = engine.fontFamilies();
        QVERIFY(std::find(all.begin(), all.end(), "DejaVu Sans") != all.end());
        // The pattern matches any part of the name, ignoring case: "dejavu s" finds both Sans and
        // Sans Mono.
        const std::vector<std::string> dejaVu = engine.fontFamilies("dejavu s");
        QVERIFY(std::find(dejaVu.begin(), dejaVu.end(), "DejaVu Sans") != dejaVu.end());
        QVERIFY(std::find(dejaVu.begin(), dejaVu.end(), "DejaVu Sans Mono") != dejaVu.end());
        for (const std::string &name : dejaVu)
            QVERIFY2(QString::fromStdString(name).contains("dejavu s", Qt::CaseInsensitive), name.c_str());
        QVERIFY(dejaVu.size() < all.size());
        QVERIFY(engine.fontFamilies("no family holds this").empty());
    }

    // What a charset names, and a FIGlet font's height, or why not.
    void charsetsAndFigletHeight()
    {
        // ascii is the 95 printable characters from the space (32) to the tilde (126).
        const Result<std::vector<char32_t>> ascii = charsetCharacters("ascii");
        QVERIFY(ascii.ok());
        QCOMPARE(ascii->size(), std::size_t(95));
        QCOMPARE(ascii->front(), U' ');
        QCOMPARE(ascii->back(), U'~');
        const Result<std::vector<char32_t>> unknown = charsetCharacters("klingon");
        QCOMPARE(unknown.status(), Status::BadRequest);
        QVERIFY(QString::fromStdString(unknown.error().message).contains("klingon"));

        Engine engine;
        // Height works only for FIGlet fonts: a missing one is not found, and an installed face is
        // a bad request.
        QCOMPARE(engine.figletHeight(Font::figlet("standard")).value(), 6);
        QCOMPARE(engine.figletHeight(Font::figlet("no-such-figlet-font")).status(), Status::FontNotFound);
        QCOMPARE(engine.figletHeight(Font::installed("DejaVu Sans")).status(), Status::BadRequest);
    }

    // Comment marks round the rows, and the rows that would break them refused.
    void commentedRows()
    {
        Engine engine;
        const Result<Banner> made = engine.render(requestOf("Hi", Font::figlet("standard")));
        QVERIFY(made.ok());
        const Result<std::string> shell = commented(*made, "shell");
        QVERIFY(shell.ok());
        // The shell style puts "# " before the rows.
        QVERIFY(shell->starts_with("# "));
        QCOMPARE(commented(*made, "klingon").status(), Status::BadRequest);
        Banner closing;
        // One cell whose text closes a C comment, so C comment marks cannot wrap it.
        closing.rows = {{Cell{"*/", 2, {}, {}, false, false}}};
        QCOMPARE(commented(closing, "c").status(), Status::Uncommentable);
    }

    // A FIGlet font's cells, one a sub-character: its columns at the request's
    // ambiguous width, blank where it is, coloured where it is not.
    void figletCells_data()
    {
        QTest::addColumn<AmbiguousWidth>("ambiguous");
        QTest::addColumn<bool>("coloured");
        QTest::addColumn<QList<int>>("columns");

        // The block is ambiguous in width and counts 1 or 2, the kanji 2, the combining acute 0,
        // and x and the blank 1 each.
        QTest::newRow("ambiguous narrow, no colour") << AmbiguousWidth::Narrow << false << QList<int>{1, 2, 0, 1, 1};
        QTest::newRow("ambiguous wide, coloured") << AmbiguousWidth::Wide << true << QList<int>{2, 2, 0, 1, 1};
    }
    void figletCells()
    {
        QFETCH(AmbiguousWidth, ambiguous);
        QFETCH(bool, coloured);
        QFETCH(QList<int>, columns);
        // One row high; "a" is a block, a kanji, a combining acute, an x and a hardblank.
        std::string font = "tlf2a$ 1 1 20 -1 0\n";
        // Every character the font needs a row for: the printable ASCII range and seven more code
        // points.
        const std::vector<char32_t> required = [] {
            std::vector<char32_t> codes;
            for (char32_t code = 32; code < 127; ++code)
                codes.push_back(code);
            codes.insert(codes.end(), {196, 214, 220, 228, 246, 252, 223});
            return codes;
        }();
        for (const char32_t code : required)
            font += code == U'a' ? "\u2588\u6F22\u0301x$@@\n" : "@@\n";
        Request request = requestOf("a", Font::figletBytes({font.begin(), font.end()}));
        request.ambiguous = ambiguous;
        if (coloured)
            request.colour = *Colouring::gradient("fire");
        Engine engine;
        const Result<Banner> made = engine.render(request);
        QVERIFY2(made.ok(), made.ok() ? "" : made.error().message.c_str());
        QCOMPARE(made->rows.size(), std::size_t(1));
        const Row &row = made->rows.front();
        // The hardblank comes out as a blank space cell.
        const std::vector<std::string> texts{"\u2588", "\u6F22", "\u0301", "x", " "};
        QCOMPARE(row.size(), texts.size());
        for (std::size_t x = 0; x < row.size(); ++x) {
            const bool blank = texts[x] == " ";
            QCOMPARE(row[x].text, texts[x]);
            QCOMPARE(row[x].columns, columns[qsizetype(x)]);
            QCOMPARE(row[x].blank, blank);
            // Only non-blank cells get foreground colour, and only when the request is coloured;
            // backgrounds stay transparent throughout.
            QCOMPARE(int(row[x].foreground.alpha), coloured && !blank ? 255 : 0);
            QCOMPARE(int(row[x].background.alpha), 0);
        }
    }

    // Lines given one at a time come out as the banner of them all.
    void stackerAsRender()
    {
        // Lines are centred with no width, so where one line goes depends on lines that come after
        // it; the stacker must still match the whole render.
        Request request = requestOf("one\ntwo words\nthree");
        request.align = Align::Center;
        request.mode = "half";
        Engine engine;
        const Result<Banner> whole = engine.render(request);
        QVERIFY(whole.ok());
        Banner stacked;
        // Each group of rows handed to the callback is appended, in order, to one banner.
        Stacker stacker(engine, request, [&stacked](const std::vector<Row> &rows) {
            stacked.rows.insert(stacked.rows.end(), rows.begin(), rows.end());
        });
        for (const char *line : {"one", "two words", "three"})
            QVERIFY(stacker.add(line).ok());
        // finish() gives out any lines still held, so it must run before comparing.
        QVERIFY(stacker.finish().ok());
        QCOMPARE(toText(stacked), toText(*whole));
    }
};

// No application of the test's own: the engine starts Qt Gui as it would in any program.
QTEST_APPLESS_MAIN(TestApiBanner)
#include "test_apibanner.moc"
