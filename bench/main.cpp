// kavelo-bench: timings of the banner engine, printed as tables. Each section
// is one function named in main's table; add a section the same way. Sections
// named as arguments run alone (kavelo-bench engine colour), else all of them.

#include "bench/bannerboxbench.h"
#include "bench/hostilepastebench.h"
#include "cli/colourrows.h"
#include "colour/colour.h"
#include "compose/composer.h"
#include "compose/makebanner.h"
#include "compose/trimrect.h"
#include "draw/bannerfont.h"
#include "draw/fontcontext.h"
#include "draw/rendertext.h"
#include "draw/workbitmap.h"
#include "encode/celltext.h"
#include "encode/colourcodes.h"
#include "engine/bannerprinter.h"
#include "engine/bannerrequest.h"
#include "forms/refresh.h"
#include "layout/cellwidths.h"
#include "tests/support/fakeoutputs.h"
#include "tests/support/pictures.h"
#include "tests/support/soak.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kavelo;

namespace {

// The resolution that every section passes to pointsToPixelHeight to turn point sizes into pixel
// heights.
constexpr int screenPpi = 96;

// A line of ordinary prose, repeated to the length wanted.
QString sampleText(int characters)
{
    // The prose is 57 characters with its trailing space. So 200 characters take four copies
    // (228), cut back to 200, and 12 characters give "Kavelo turns".
    const QString prose = QStringLiteral("Kavelo turns a line of text into a banner of characters. ");
    QString text;
    while (text.size() < characters)
        text += prose;
    return text.left(characters);
}

BannerFont arialAt(int pixelHeight)
{
    // Only the face and the pixel height are set; the other BannerFont fields keep their defaults.
    BannerFont font;
    font.face = QStringLiteral("Arial");
    font.pixelHeight = pixelHeight;
    return font;
}

// Median milliseconds of one work(). Each sample runs work() often enough to
// last about 50 microseconds, so that the clock's own cost does not count;
// samples are taken for about 0.3 s, at least 5 of them.
template <typename Work>
double medianMs(Work work)
{
    QElapsedTimer timer;
    timer.start();
    // The first call is timed alone to size the batches and is not a sample. Taking 10,000 ns once
    // gives 5 repeats a sample and 20 ns gives 2,500; anything over 50,000 ns runs once. The
    // 10,000 cap bounds very fast work, and the max with 1 keeps the division's divisor from being
    // zero.
    work();
    const qint64 once = std::max<qint64>(timer.nsecsElapsed(), 1);
    const qint64 repeats = std::clamp<qint64>(50'000 / once, 1, 10'000);

    std::vector<double> times;
    QElapsedTimer total;
    total.start();
    // Takes at least 5 samples, then more while under 300 ms and under 500 samples. A slow work()
    // can take the section well past 0.3 s.
    while (times.size() < 5 || (total.elapsed() < 300 && times.size() < 500)) {
        timer.start();
        for (qint64 i = 0; i < repeats; ++i)
            work();
        times.push_back(timer.nsecsElapsed() / 1e6 / double(repeats));
    }
    // nth_element places the middle value without a full sort; an even count gives the upper
    // middle. Each sample is already in milliseconds per call.
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// What the trim and the composers are measured against: one QImage::pixel()
// call per pixel of the bitmap.
qint64 readPixelByPixel(const QImage &image)
{
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += isInkColour(image.pixel(x, y));
    return ink;
}

struct Case {
    int characters;
    int points;
};
// Each case is a text length in characters and a point size; each case gives one row per mode in
// engineStages.
constexpr Case cases[] = {{12, 12}, {40, 100}, {200, 100}};

QByteArray modeName(const ModeSpec &mode)
{
    return QString(mode.name).toLatin1();
}

// The call is qualified as kavelo::compose so it reaches the library's compose, not this wrapper.
// The dot and space come from a default BannerRequest.
QString compose(const ModeSpec &mode, const WorkBitmap &bitmap, const TrimRect &area)
{
    const BannerRequest defaults;
    return cellText(kavelo::compose(bitmap.view(), area, mode), defaults.dot, defaults.space);
}

void engineStages()
{
    std::printf("Engine stages, Arial, trimming on (median microseconds)\n");
    std::printf("%-20s %-9s %-10s %8s %8s %8s %9s %7s %9s\n", "text", "mode", "bitmap", "draw", "trim", "compose",
                "pixel()", "ratio", "/compact");
    for (const Case &c : cases) {
        const QString text = sampleText(c.characters);
        // Each case gets its own bitmap and font context; the draw step fills the bitmap that trim
        // and compose then read.
        const BannerFont font = arialAt(pointsToPixelHeight(c.points, screenPpi));
        WorkBitmap bitmap;
        FontContext fonts;
        const double draw = medianMs([&] { RenderText(bitmap, fonts, text, font); });
        TrimRect area;
        const double trim = medianMs([&] { test::GetTrimRect(bitmap, area); });
        qint64 ink = 0;
        // ink and length sum the results so that each measured call has a use.
        const double plain = medianMs([&] { ink += readPixelByPixel(bitmap.pixels()); });

        double compact = 0;
        for (const ModeSpec &mode : bannerModes) {
            qsizetype length = 0;
            const double composing = medianMs([&] { length += compose(mode, bitmap, area).size(); });
            // compact is taken from the compact row of the same case, and the /compact column
            // divides by it.
            if (mode.mode == CompactMode)
                compact = composing;
            const QString name = QStringLiteral("%1 chars at %2 pt").arg(c.characters).arg(c.points);
            const QString size = QStringLiteral("%1x%2").arg(bitmap.width()).arg(bitmap.height());
            // Times are printed in microseconds (ms × 1000). The ratio is pixel() reading over
            // trim plus compose: 2.0 ms against 0.02 + 0.06 ms gives 25x, which meets 20x.
            std::printf("%-20s %-9s %-10s %8.1f %8.2f %8.2f %9.1f %6.0fx %8.2fx\n", qPrintable(name),
                        modeName(mode).constData(), qPrintable(size), draw * 1000, trim * 1000, composing * 1000,
                        plain * 1000, plain / (trim + composing), composing / compact);
        }
    }
    std::printf("ratio: pixel() reading over trim + compose; target at least 20x\n");
    std::printf("/compact: compose time over compact mode's for the same bitmap; target for every\n"
                "mode at most 1.5x\n\n");
}

// A line as kavelo-banner prints it alone, its rows collected rather than
// written: without colour, and in a rainbow at each depth of terminal escapes.
void colourStage()
{
    std::printf("Colour stage: 40 chars at 48 pt, half mode, a line printed alone (median ms)\n");
    BannerRequest request;
    request.sizeText = QStringLiteral("48");
    request.font = arialAt(pointsToPixelHeight(48, screenPpi));
    request.modeIndex = HalfBlockMode;
    const QString text = sampleText(40);
    // The same cells serve the uncoloured and the coloured printers, so only the colouring differs
    // between them.
    const CellStrings cells = givenCells(*modeAt(request.modeIndex), request.dot, request.space);
    qsizetype written = 0;
    const auto collect = [&](const QStringList &rows) {
        for (const QString &row : rows)
            written += row.size();
    };
    Drawing drawing;
    // collect sums the lengths of the rows that printAlone hands it, instead of writing them.
    BannerPrinter plain(drawing, request, cells, std::nullopt, Stacking(), collect);
    const double uncoloured = medianMs([&] { plain.printAlone(text); });
    std::printf("%-22s %8.3f ms\n", "uncoloured", uncoloured);
    const ColourSource rainbow{*namedPalette(u"rainbow")};
    const std::pair<const char *, ColourDepth> depths[] = {{"rainbow, 256 colours", ColourDepth::Colours256},
                                                           {"rainbow, 24-bit", ColourDepth::TrueColour},
                                                           {"rainbow, 16 colours", ColourDepth::Colours16}};
    for (const auto &[name, depth] : depths) {
        ColourRows colourRows(request, cells, rainbow, {RowCodes::Ansi, depth});
        // Each depth gets its own ColourRows, and the printer's colouring callback passes each
        // line, its pixels and its grid through it. The ratio to the uncoloured time is what the
        // 1.1x target checks.
        BannerPrinter coloured(drawing, request, cells, std::nullopt, Stacking(), collect,
                               [&](const QString &line, const PixelView &pixels, const CellGrid &grid) {
                                   return colourRows.rows(line, pixels, grid);
                               });
        const double ms = medianMs([&] { coloured.printAlone(text); });
        std::printf("%-22s %8.3f ms  %5.2fx the uncoloured (target at most 1.1x)\n", name, ms, ms / uncoloured);
    }
    std::printf("\n");
}

void wholeRefresh()
{
    std::printf("Whole refresh (UpdateBanner), 40 chars at 100 pt (median ms)\n");
    BannerRequest request;
    request.text = sampleText(40);
    request.font = arialAt(pointsToPixelHeight(100, screenPpi));
    for (const ModeSpec &mode : bannerModes) {
        request.modeIndex = mode.mode;
        // bitmap and fonts persist across medianMs's calls, so each refresh after the first reuses
        // them. The "first" row below builds both anew inside every call.
        WorkBitmap bitmap;
        FontContext fonts;
        test::FakeOutputs sink;
        const double refresh = medianMs([&] { UpdateBanner(request, bitmap, fonts, sink); });
        std::printf("%-9s %8.3f ms   (target under 10 ms)\n", modeName(mode).constData(), refresh);
    }
    // A new bitmap each time: every glyph is rendered into the cache first.
    request.modeIndex = CompactMode;
    test::FakeOutputs sink;
    const double first = medianMs([&] {
        WorkBitmap bitmap;
        FontContext fonts;
        UpdateBanner(request, bitmap, fonts, sink);
    });
    std::printf("%-9s %8.3f ms   (compact, empty glyph cache)\n\n", "first", first);
}

// The window's refresh of 40 chars at 100 pt, twenty times once the caches are
// full: what valgrind --tool=callgrind --toggle-collect='*steadyRefreshes*'
// counts the instructions of.
[[gnu::noinline]] qsizetype steadyRefreshes(const BannerRequest &request, WorkBitmap &bitmap, FontContext &fonts)
{
    // Summing the banner sizes gives the twenty calls a result that is returned.
    qsizetype length = 0;
    for (int i = 0; i < 20; ++i)
        length += MakeBanner(request, bitmap, fonts).size();
    return length;
}

void refreshInstructions()
{
    BannerRequest request;
    request.text = sampleText(40);
    request.font = arialAt(pointsToPixelHeight(100, screenPpi));
    WorkBitmap bitmap;
    FontContext fonts;
    // One MakeBanner before the timer fills the caches, so the twenty timed calls are all steady;
    // the single timing is divided by 20.
    MakeBanner(request, bitmap, fonts);
    QElapsedTimer timer;
    timer.start();
    const qsizetype length = steadyRefreshes(request, bitmap, fonts);
    std::printf("MakeBanner, 40 chars at 100 pt, compact, 20 times after one: %.3f ms each (%lld characters)\n\n",
                timer.nsecsElapsed() / 1e6 / 20, static_cast<long long>(length));
}

void drawingCostPerPixel()
{
    std::printf("Drawing cost per output pixel, 40 chars (RenderText, median)\n");
    const QString text = sampleText(40);
    // 48 comes first in the list, so at48 is set before any row divides by it, and the 48 px row
    // shows 1.00.
    double at48 = 0;
    for (const int pixelHeight : {48, 64, 65, 133}) {
        WorkBitmap bitmap;
        FontContext fonts;
        const BannerFont font = arialAt(pixelHeight);
        const double draw = medianMs([&] { RenderText(bitmap, fonts, text, font); });
        // Per-pixel cost in nanoseconds: 1.2 ms over a 2,000 by 60 bitmap (120,000 pixels) is 10
        // ns a pixel.
        const double perPixel = draw * 1e6 / (double(bitmap.width()) * bitmap.height());
        if (pixelHeight == 48)
            at48 = perPixel;
        std::printf("%3d px  %-10s %8.3f ms  %6.2f ns/pixel  %4.2f x the cost at 48 px\n", pixelHeight,
                    qPrintable(QStringLiteral("%1x%2").arg(bitmap.width()).arg(bitmap.height())), draw, perPixel,
                    perPixel / at48);
    }
    std::printf("target: 133 px at most 2 x the cost at 48 px\n\n");
}

// The soak of the test suite, with its memory: resident memory, after the
// allocator has given back what it keeps free, before the first refresh,
// after the hundredth and after the last.
void soakMemory()
{
    constexpr int refreshes = 10'000;
    std::printf("Soak: %d random refreshes in one process (resident memory, MiB)\n", refreshes);
    const qint64 start = soak::residentBytes();
    qint64 afterHundred = 0;
    QElapsedTimer timer;
    timer.start();
    // The callback receives the number of refreshes done. The reading after the hundredth is the
    // baseline, so growth during the first hundred is left out of "end - after 100".
    soak::runRefreshes(refreshes, 2024, [&](int done) {
        if (done == 100)
            afterHundred = soak::residentBytes();
    });
    const double seconds = timer.elapsed() / 1000.0;
    const qint64 end = soak::residentBytes();
    const auto mib = [](qint64 bytes) { return double(bytes) / (1 << 20); };
    std::printf("start %.1f   after 100 %.1f   end %.1f   end - after 100 %+.1f   (%.1f s)\n", mib(start),
                mib(afterHundred), mib(end), mib(end - afterHundred), seconds);
    std::printf("target: end within a few MiB of after 100\n\n");
}

void sampleBanner()
{
    std::printf("A banner: \"Kavelo\", Arial 12 pt, compact, trimmed\n");
    BannerRequest request;
    request.text = QStringLiteral("Kavelo");
    request.font = arialAt(pointsToPixelHeight(12, screenPpi));
    WorkBitmap bitmap;
    FontContext fonts;
    const QString banner = MakeBanner(request, bitmap, fonts);
    // Carriage returns are removed from a copy, so only line feeds break the printed rows.
    std::printf("%s\n", qPrintable(QString(banner).remove(u'\r')));
}

} // namespace

int main(int argc, char **argv)
{
    // QApplication is created before any section runs, since the paste section needs one.
    QApplication app(argc, argv);
    const std::pair<const char *, void (*)()> sections[] = {
        {"engine", engineStages},         {"refresh", wholeRefresh},
        {"colour", colourStage},          {"instructions", refreshInstructions},
        {"drawing", drawingCostPerPixel}, {"soak", soakMemory},
        {"sample", sampleBanner},         {"bannerbox", bannerBoxRepaint},
        {"paste", hostilePasteRefresh},
    };
    // The sections named on the command line, or else all of them.
    const QStringList named = app.arguments().mid(1);
    // Sections run in the table's order, whatever the order of the arguments. A name that matches
    // no section runs nothing, and main returns 0 either way.
    for (const auto &[name, section] : sections) {
        if (named.isEmpty() || named.contains(QLatin1StringView(name)))
            section();
    }
    return 0;
}
