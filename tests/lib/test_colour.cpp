/*
 * Tests the colour stage of banners: sRGB to and from OKLab, gradients interpolated in OKLab,
 * colour parsing and named palettes, and nearest-colour matching in the 16, 256 and mIRC palettes.
 * It also covers recovering ink colours from two drawings made with different pens, averaging ink
 * into coloured cells, and writing coloured rows as ANSI escape sequences or IRC control codes.
 * Small helpers build RGB or ARGB images pixel by pixel and wrap them as PixelView for the library
 * to read. Equality and QTest::toString for cells let rows be compared with QCOMPARE and printed
 * when a comparison fails.
 */
#include "colour/colour.h"
#include "colour/colourstage.h"
#include "encode/colourcodes.h"

#include <QImage>
#include <QTest>

#include <optional>

using namespace kavelo;

// Metatypes so that these types can be QTest data columns.
Q_DECLARE_METATYPE(std::optional<QRgb>)
Q_DECLARE_METATYPE(kavelo::ColouredRow)
Q_DECLARE_METATYPE(kavelo::ColourDepth)
Q_DECLARE_METATYPE(kavelo::GradientDirection)

namespace {

// Colours are 0xAARRGGBB with opaque alpha; none is fully transparent and marks a pixel with no
// ink.
constexpr QRgb red = 0xFFFF0000u;
constexpr QRgb blue = 0xFF0000FFu;
constexpr QRgb yellow = 0xFFFFFF00u;
constexpr QRgb black = 0xFF000000u;
constexpr QRgb white = 0xFFFFFFFFu;
constexpr QRgb none = 0;

// OKLab of sRGB colours as its author published them (and CSS Color 4 uses).
const OkLab redLab{0.62796, 0.22486, 0.12585};
const OkLab blueLab{0.45201, -0.03246, -0.31153};
const OkLab yellowLab{0.96798, -0.07137, 0.19857};

// Component-wise mean of two OKLab points, the colour expected half way along a two-stop gradient.
OkLab midpoint(const OkLab &one, const OkLab &other)
{
    return {(one.L + other.L) / 2, (one.a + other.a) / 2, (one.b + other.b) / 2};
}

QRgb srgbMidpoint(QRgb one, QRgb other)
{
    // Per-channel mean in sRGB, with the +1 rounding halves up: 255 and 0 give 128. It is the
    // answer the gradient must not give.
    return qRgb((qRed(one) + qRed(other) + 1) / 2, (qGreen(one) + qGreen(other) + 1) / 2,
                (qBlue(one) + qBlue(other) + 1) / 2);
}

QImage image(int width, int height, std::initializer_list<QRgb> pixels, QImage::Format format = QImage::Format_RGB32)
{
    QImage out(width, height, format);
    // Filled row by row from the list, which must hold at least width × height colours.
    auto pixel = pixels.begin();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.setPixel(x, y, *pixel++);
    return out;
}

PixelView viewOf(const QImage &image)
{
    // Passing bytesPerLine as the stride lets the reader step over any padding at the end of each
    // row.
    return {image.constBits(), image.width(), image.height(), image.bytesPerLine()};
}

ColouredCell cell(const QString &text, QRgb foreground = 0, QRgb background = 0)
{
    // A foreground or background of 0 means no colour, as blank cells carry in the expected rows.
    return {text, foreground, background};
}

} // namespace

namespace kavelo {
// Field-by-field equality so that QCOMPARE can compare ColouredRows; it is declared in kavelo so
// that lookup finds it beside the type.
bool operator==(const ColouredCell &one, const ColouredCell &other)
{
    return one.text == other.text && one.foreground == other.foreground && one.background == other.background;
}
} // namespace kavelo

namespace QTest {
// Prints each cell as [text foreground background] with the colours in hex, so a failed comparison
// shows the whole row; QTest frees the qstrdup copy.
template <>
char *toString(const kavelo::ColouredRow &row)
{
    QString text;
    for (const kavelo::ColouredCell &c : row)
        text += QStringLiteral("[%1 %2 %3]").arg(c.text).arg(c.foreground, 8, 16).arg(c.background, 8, 16);
    return qstrdup(text.toUtf8().constData());
}
} // namespace QTest

class TestColour : public QObject {
    Q_OBJECT
private slots:
    void okLabOfReferenceColours_data()
    {
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<double>("L");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        // White and black are the ends of lightness, 1 and 0, with no chroma in a or b.
        QTest::newRow("white") << white << 1.0 << 0.0 << 0.0;
        QTest::newRow("black") << black << 0.0 << 0.0 << 0.0;
        QTest::newRow("red") << red << redLab.L << redLab.a << redLab.b;
        QTest::newRow("green") << 0xFF00FF00u << 0.86644 << -0.23389 << 0.17950;
        QTest::newRow("blue") << blue << blueLab.L << blueLab.a << blueLab.b;
        QTest::newRow("yellow") << yellow << yellowLab.L << yellowLab.a << yellowLab.b;
    }
    void okLabOfReferenceColours()
    {
        QFETCH(QRgb, colour);
        QFETCH(double, L);
        QFETCH(double, a);
        QFETCH(double, b);
        const OkLab lab = toOkLab(colour);
        // The tolerance of 1e-4 allows for the published figures being rounded to five decimals.
        QVERIFY2(distance(lab, {L, a, b}) < 1e-4,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(lab.L).arg(lab.a).arg(lab.b)));
    }

    // Every colour on a grid of sRGB comes back from OKLab as it went in.
    void okLabRoundTrip()
    {
        // Steps of 15 run 0, 15, …, 255, so both ends of each channel are included: 18 values a
        // channel, 5832 colours in all.
        for (int r = 0; r < 256; r += 15)
            for (int g = 0; g < 256; g += 15)
                for (int b = 0; b < 256; b += 15)
                    QCOMPARE(fromOkLab(toOkLab(qRgb(r, g, b))), qRgb(r, g, b));
    }

    // Half way between two stops lies the OKLab midpoint, not sRGB's, which goes
    // darker and greyer.
    void gradientMidpoint_data()
    {
        QTest::addColumn<QRgb>("from");
        QTest::addColumn<QRgb>("to");
        QTest::addColumn<double>("L");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        const OkLab redBlue = midpoint(redLab, blueLab);
        const OkLab yellowBlue = midpoint(yellowLab, blueLab);
        QTest::newRow("red to blue") << red << blue << redBlue.L << redBlue.a << redBlue.b;
        QTest::newRow("yellow to blue") << yellow << blue << yellowBlue.L << yellowBlue.a << yellowBlue.b;
        QTest::newRow("black to white: lightness 0.5") << black << white << 0.5 << 0.0 << 0.0;
    }
    void gradientMidpoint()
    {
        QFETCH(QRgb, from);
        QFETCH(QRgb, to);
        QFETCH(double, L);
        QFETCH(double, a);
        QFETCH(double, b);
        // A two-stop gradient in its default direction.
        const ColourSource gradient{{from, to}};
        const OkLab expected{L, a, b};
        const QRgb middle = gradient.at(0.5);
        // Within what 8 bits a channel allow; sRGB's midpoint is far beyond.
        QVERIFY2(distance(toOkLab(middle), expected) < 0.004, qPrintable(QString::number(middle, 16)));
        // The plain sRGB mean must miss by more than ten times the tolerance above, so the test
        // tells the two interpolations apart.
        QVERIFY(distance(toOkLab(srgbMidpoint(from, to)), expected) > 0.04);
        // The ends give the stops themselves, unchanged by the round trip through OKLab.
        QCOMPARE(gradient.at(0), from);
        QCOMPARE(gradient.at(1), to);
    }

    // Stops are spread evenly: with three, the middle one is exactly half way,
    // and each half mixes only its own two.
    void gradientStops()
    {
        const ColourSource gradient{{red, yellow, blue}};
        QCOMPARE(gradient.at(0.5), yellow);
        // With three stops at 0, 0.5 and 1, position 0.25 is half way between red and yellow,
        // expected as mix() of the two rather than as a literal.
        QCOMPARE(gradient.at(0.25), mix(red, yellow, 0.5));
        QCOMPARE(gradient.at(0.75), mix(yellow, blue, 0.5));
        // A single stop gives that colour at any position.
        QCOMPARE(ColourSource{{red}}.at(0.7), red);
    }

    void meanOfColours()
    {
        // No colours give no mean; equal colours give themselves.
        QVERIFY(!meanColour({}));
        QCOMPARE(meanColour({red, red}).value(), red);
        QCOMPARE(meanColour({red, blue}).value(), mix(red, blue, 0.5));
        // Two blacks and two whites, in any order, average as an even mix.
        QCOMPARE(meanColour({black, white, white, black}).value(), mix(black, white, 0.5));
    }

    void parsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QRgb>>("colour");
        QTest::newRow("CSS name") << QStringLiteral("red") << std::optional<QRgb>(red);
        QTest::newRow("CSS name, any case") << QStringLiteral("DarkOrange") << std::optional<QRgb>(0xFFFF8C00u);
        QTest::newRow("CSS name that SVG lacks") << QStringLiteral("RebeccaPurple") << std::optional<QRgb>(0xFF663399u);
        QTest::newRow("#rrggbb") << QStringLiteral("#12ab34") << std::optional<QRgb>(0xFF12AB34u);
        QTest::newRow("#rgb") << QStringLiteral("#0f0") << std::optional<QRgb>(0xFF00FF00u);
        // transparent parses as no colour, so the text is left without one.
        QTest::newRow("transparent is no text colour") << QStringLiteral("transparent") << std::optional<QRgb>();
        QTest::newRow("five digits") << QStringLiteral("#12345") << std::optional<QRgb>();
        // Only 3 and 6 hex digits are accepted; 5 digits, 8 with alpha and 9 all fail.
        QTest::newRow("with alpha") << QStringLiteral("#80ff0000") << std::optional<QRgb>();
        QTest::newRow("nine digits") << QStringLiteral("#fff000000") << std::optional<QRgb>();
        QTest::newRow("no such name") << QStringLiteral("reddish") << std::optional<QRgb>();
        QTest::newRow("empty") << QString() << std::optional<QRgb>();
    }
    void parsing()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<QRgb>, colour);
        QCOMPARE(parseColour(text), colour);
    }

    void palettes()
    {
        QVERIFY(paletteNames().contains(QStringLiteral("rainbow")));
        for (const QString &name : paletteNames()) {
            const std::optional<std::vector<QRgb>> stops = namedPalette(name);
            // Each palette must have at least two stops, all of them opaque.
            QVERIFY2(stops && stops->size() >= 2, qPrintable(name));
            for (QRgb stop : *stops)
                QCOMPARE(qAlpha(stop), 255);
        }
        // A colour name that is not a palette name gives nothing.
        QVERIFY(!namedPalette(u"red"));
    }

    // The nearest colour of each palette, by OKLab distance; equals go to the
    // lower number, so that the 16 colours every client knows come first.
    void nearest_data()
    {
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<int>("ansi16");
        QTest::addColumn<int>("ansi256");
        QTest::addColumn<int>("mirc");
        QTest::newRow("red: in every palette") << red << 9 << 196 << 4;
        // For 256 colours black is expected at 16 and not 0, even though equals go to the lower
        // number; nearestOfPaletteColours likewise checks only 16 to 255.
        QTest::newRow("black: 16, not the themed 0, of 256") << black << 0 << 16 << 1;
        QTest::newRow("white") << white << 15 << 231 << 0;
        QTest::newRow("xterm's dark red") << 0xFFCD0000u << 1 << 160 << 40;
        QTest::newRow("maroon") << 0xFF800000u << 1 << 88 << 5;
        // Pure blue is nearer in OKLab to the dark blue 4 than to the bright blue, so index 4
        // wins.
        QTest::newRow("pure blue: nearer 0000ee than 5c5cff") << blue << 4 << 21 << 60;
        QTest::newRow("navy of mIRC") << 0xFF00007Fu << 4 << 18 << 2;
        QTest::newRow("orange") << 0xFFFFA500u << 3 << 214 << 65;
        QTest::newRow("mid grey") << 0xFF808080u << 8 << 244 << 94;
        QTest::newRow("near white: a grey of the ramp") << 0xFFEEEEEEu << 7 << 255 << 97;
    }
    void nearest()
    {
        QFETCH(QRgb, colour);
        QFETCH(int, ansi16);
        QFETCH(int, ansi256);
        QFETCH(int, mirc);
        QCOMPARE(nearestAnsi16(colour), ansi16);
        QCOMPARE(nearestAnsi256(colour), ansi256);
        QCOMPARE(nearestMirc(colour), mirc);
    }

    // A palette's own colours are their own nearest.
    void nearestOfPaletteColours()
    {
        // Each of the first 16 maps back to its own index, which also shows no two of them are
        // equal.
        for (int i = 0; i < 16; ++i)
            QCOMPARE(nearestAnsi16(ansi16Palette()[std::size_t(i)]), i);
        for (int i = 16; i < 256; ++i)
            QCOMPARE(nearestAnsi256(ansi256Colour(i)), i);
        // mIRC is checked by the colour at the returned index, not by the index, so a colour that
        // occurs twice in the palette still passes.
        const std::span<const QRgb> mirc = mircPalette();
        QCOMPARE(mirc.size(), std::size_t(99));
        for (std::size_t i = 0; i < mirc.size(); ++i)
            QCOMPARE(mircPalette()[std::size_t(nearestMirc(mirc[i]))], mirc[i]);
    }

    // Which pixels the pen drew, told from a second drawing with the other pen;
    // the rest of the ink keeps its colour.
    void inkColours()
    {
        // otherPen inverts each channel and drops alpha: 0x12, 0x80 and 0xFF become 0xED, 0x7F and
        // 0x00.
        QCOMPARE(otherPen(qRgb(0, 0, 0)), 0xFFFFFFu);
        QCOMPARE(otherPen(qRgb(0x12, 0x80, 0xFF)), 0xED7F00u);
        // Blank, pen, pen's grey edge, a colour glyph's pixel, a colour glyph's
        // pixel that happens to be grey, and one of the pen's edge drawn only in
        // the blue channel.
        const QImage drawn = image(6, 1, {white, black, 0xFF808080u, 0xFFFFCC00u, 0xFF404040u, 0xFFFFFFFEu});
        const QImage redrawn = image(6, 1, {white, white, 0xFFFFFFFFu, 0xFFFFCC00u, 0xFF404040u, 0xFFFFFFFFu});
        const ColourSource text{{0xFF336699u}};
        // A pixel that changes between the two drawings is pen ink and takes the text colour. One
        // that matches in both is a glyph's own colour and is kept, grey or not, and white in both
        // is blank and comes out transparent.
        const QImage ink = colourInk(viewOf(drawn), viewOf(redrawn), {0, 0, 6, 1}, text);
        // ARGB32 so that blank pixels can be transparent.
        QCOMPARE(ink.format(), QImage::Format_ARGB32);
        const QRgb expected[] = {none, 0xFF336699u, 0xFF336699u, 0xFFFFCC00u, 0xFF404040u, 0xFF336699u};
        for (int x = 0; x < 6; ++x)
            QCOMPARE(ink.pixel(x, 0), expected[x]);
    }

    // A gradient runs across the area, wherever it lies in the drawing: from its
    // first stop at the area's first column, row, or top left corner, to its last.
    void gradientAcrossArea_data()
    {
        QTest::addColumn<GradientDirection>("direction");
        QTest::addColumn<int>("steps"); // places along the direction over 4 x 3 pixels
        QTest::newRow("horizontal") << GradientDirection::Horizontal << 4;
        QTest::newRow("vertical") << GradientDirection::Vertical << 3;
        QTest::newRow("diagonal") << GradientDirection::Diagonal << 6;
    }
    void gradientAcrossArea()
    {
        QFETCH(GradientDirection, direction);
        QFETCH(int, steps);
        // A 6 x 5 drawing, all pen, with the area 4 x 3 at (1, 2).
        QImage drawn(6, 5, QImage::Format_RGB32);
        // Every pixel turns from black to white between the drawings, so all of it is pen ink and
        // takes the gradient.
        drawn.fill(black);
        QImage redrawn(6, 5, QImage::Format_RGB32);
        redrawn.fill(white);
        const ColourSource gradient{{red, yellow, blue}, direction};
        // The area runs from (1, 2) to (5, 5), excluding the right and bottom edges, as the 4 × 3
        // ink shows.
        const QImage ink = colourInk(viewOf(drawn), viewOf(redrawn), {1, 2, 5, 5}, gradient);
        QCOMPARE(ink.size(), QSize(4, 3));
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                // Diagonal places are x + y, 0 to 5 over 4 × 3, so steps is 6 and place 5 maps to
                // position 1; horizontally x = 1 maps to 1/3.
                const int place = direction == GradientDirection::Horizontal ? x
                                  : direction == GradientDirection::Vertical ? y
                                                                             : x + y;
                QCOMPARE(ink.pixel(x, y), gradient.at(double(place) / (steps - 1)));
            }
        }
        // The area's first pixel takes the first stop and its far corner the last.
        QCOMPARE(ink.pixel(0, 0), red);
        QCOMPARE(ink.pixel(3, 2), blue);
    }

    // Cells from the ink: blank cells without colour, others the mean of their
    // ink; half-block's ▀ on a background where a cell's two pixels differ.
    void cells_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QImage>("ink");
        QTest::addColumn<QList<int>>("patterns");
        QTest::addColumn<ColouredRow>("cells");
        const QImage::Format argb = QImage::Format_ARGB32;
        const QString upper = QStringLiteral("\u2580");
        const QString lower = QStringLiteral("\u2584");
        const QString full = QStringLiteral("\u2588");
        // Patterns are bit masks of a cell's ink pixels, in half mode 1 for the top and 2 for the
        // bottom: red over blue is 3, giving ▀ red on blue.
        QTest::newRow("half: differing pixels become ▀ on the lower's colour; equal ones stay whole")
            << int(HalfBlockMode) << image(4, 2, {red, red, none, red, blue, red, blue, none}, argb)
            << QList<int>{3, 3, 2, 1}
            << ColouredRow{cell(upper, red, blue), cell(full, red), cell(lower, blue), cell(upper, red)};
        // The ink is one pixel row, so each cell's lower pixel is missing; pattern 0 gives a plain
        // space with no colour.
        QTest::newRow("half: the last row's missing pixel is blank")
            << int(HalfBlockMode) << image(2, 1, {red, none}, argb) << QList<int>{1, 0}
            << ColouredRow{cell(upper, red), cell(QStringLiteral(" "))};
        // The compact cell in column 0 covers red over blue and shows their average as foreground
        // only.
        QTest::newRow("compact: the mean, never a background")
            << int(CompactMode) << image(2, 2, {red, none, blue, none}, argb) << QList<int>{3, 0}
            << ColouredRow{cell(QStringLiteral(";"), mix(red, blue, 0.5)), cell(QStringLiteral(" "))};
        // Quadrant bits are 1 top left, 2 top right, 4 bottom left, 8 bottom right: 5 is ▌ over
        // red and blue, and 4 is ▖ in blue alone.
        QTest::newRow("quadrant: the mean of the ink pixels only")
            << int(QuadrantMode) << image(3, 2, {red, none, none, blue, none, blue}, argb) << QList<int>{5, 4}
            << ColouredRow{cell(QStringLiteral("\u258C"), mix(red, blue, 0.5)), cell(QStringLiteral("\u2596"), blue)};
        // Ordinary cells use the dot and space strings given to givenCells below, <> and .., with
        // each dot coloured by its pixel.
        QTest::newRow("ordinary: each pixel its dot or space string")
            << int(OrdinaryMode) << image(3, 1, {red, none, blue}, argb) << QList<int>{1, 0, 1}
            << ColouredRow{cell(QStringLiteral("<>"), red), cell(QStringLiteral("..")),
                           cell(QStringLiteral("<>"), blue)};
        // U+1FB00 takes two UTF-16 units but is one character, so the row still has two cells, not
        // four.
        QTest::newRow("a cell's character beyond the BMP is one cell")
            << int(SextantMode) << image(3, 1, {red, none, red}, argb) << QList<int>{1, 1}
            << ColouredRow{cell(QStringLiteral("\U0001FB00"), red), cell(QStringLiteral("\U0001FB00"), red)};
    }
    void cells()
    {
        QFETCH(int, mode);
        QFETCH(QImage, ink);
        QFETCH(QList<int>, patterns);
        QFETCH(ColouredRow, cells);
        CellGrid grid;
        // The grid is built by hand, one pattern byte per column, so the test fixes which cells
        // are inked without going through compose.
        grid.mode = &bannerModes[mode];
        grid.columns = patterns.size();
        grid.rows = 1;
        for (const int pattern : patterns)
            grid.patterns += char(pattern);
        const ColouredBanner banner = colourCells(ink, grid, givenCells(*grid.mode, u"<>"_qs, u".."_qs));
        QCOMPARE(banner.rows.size(), std::size_t(1));
        QCOMPARE(banner.rows.front(), cells);
        // The banner keeps the ink image it was coloured from.
        QCOMPARE(banner.ink, ink);
    }

    // Codes go where colours change, never inside a cell, and a row that has any
    // ends in a reset.
    void ansi_data()
    {
        QTest::addColumn<ColouredRow>("row");
        QTest::addColumn<ColourDepth>("depth");
        QTest::addColumn<QString>("text");
        const ColouredRow redAB{cell(QStringLiteral("A"), red), cell(QStringLiteral("B"), red)};
        // A row with no colour gets no escape codes at all, not even a reset.
        QTest::newRow("no colour: the text alone") << ColouredRow{cell(QStringLiteral("A")), cell(QStringLiteral(" "))}
                                                   << ColourDepth::TrueColour << QStringLiteral("A ");
        // SGR 38;2 sets a 24-bit foreground, and 0 resets at the end of the row.
        QTest::newRow("one run, 24-bit") << redAB << ColourDepth::TrueColour
                                         << QStringLiteral("\x1b[38;2;255;0;0mAB\x1b[0m");
        QTest::newRow("one run, 256") << redAB << ColourDepth::Colours256 << QStringLiteral("\x1b[38;5;196mAB\x1b[0m");
        // In 16 colours red is index 9, written as the bright foreground 91.
        QTest::newRow("one run, 16") << redAB << ColourDepth::Colours16 << QStringLiteral("\x1b[91mAB\x1b[0m");
        // A colourless cell after a coloured one gets 39, the default foreground, rather than a
        // full reset.
        QTest::newRow("colour, none, colour")
            << ColouredRow{cell(QStringLiteral("A"), red), cell(QStringLiteral(" ")), cell(QStringLiteral("B"), blue)}
            << ColourDepth::Colours256 << QStringLiteral("\x1b[38;5;196mA\x1b[39m \x1b[38;5;21mB\x1b[0m");
        // Only 49 ends the background; the red foreground carries on into the next cell.
        QTest::newRow("a background ends alone")
            << ColouredRow{cell(QStringLiteral("\u2580"), red, blue), cell(QStringLiteral("\u2584"), red)}
            << ColourDepth::Colours256 << QStringLiteral("\x1b[38;5;196;48;5;21m\u2580\x1b[49m\u2584\x1b[0m");
        // 0xCD0000 is index 1, foreground 31; blue is 4, background 44; white is 15, bright
        // background 107.
        QTest::newRow("16: dark and bright backgrounds")
            << ColouredRow{cell(QStringLiteral("\u2580"), 0xFFCD0000u, blue),
                           cell(QStringLiteral("\u2580"), red, white)}
            << ColourDepth::Colours16 << QStringLiteral("\x1b[31;44m\u2580\x1b[91;107m\u2580\x1b[0m");
        // 0xFE0101 and red both map to 196, so nothing is written between them.
        QTest::newRow("colours the depth cannot tell apart: one run")
            << ColouredRow{cell(QStringLiteral("A"), red), cell(QStringLiteral("B"), 0xFFFE0101u)}
            << ColourDepth::Colours256 << QStringLiteral("\x1b[38;5;196mAB\x1b[0m");
        // Blue in 16 colours is 4, foreground 34, written only between whole cells.
        QTest::newRow("a cell of several characters stays whole")
            << ColouredRow{cell(QStringLiteral("<>"), red), cell(QStringLiteral("<>"), blue)} << ColourDepth::Colours16
            << QStringLiteral("\x1b[91m<>\x1b[34m<>\x1b[0m");
    }
    void ansi()
    {
        QFETCH(ColouredRow, row);
        QFETCH(ColourDepth, depth);
        QFETCH(QString, text);
        QCOMPARE(ansiRow(row, depth), text);
    }

    void irc_data()
    {
        QTest::addColumn<ColouredRow>("row");
        QTest::addColumn<QString>("text");
        QTest::newRow("no colour") << ColouredRow{cell(QStringLiteral("A"))} << QStringLiteral("A");
        // Red is mIRC 04, written with two digits, so a following digit 1 cannot join the colour
        // number.
        QTest::newRow("two-digit numbers, so that a digit after is text")
            << ColouredRow{cell(QStringLiteral("1"), red), cell(QStringLiteral("2"), red)}
            << QStringLiteral("\x03"
                              "0412\x0f");
        // 0x00007F is mIRC 02; to drop the background the row resets with 0x0F and then writes the
        // foreground again.
        QTest::newRow("a background, then none: reset first")
            << ColouredRow{cell(QStringLiteral("\u2580"), red, 0xFF00007Fu), cell(QStringLiteral("\u2584"), red)}
            << QStringLiteral("\x03"
                              "04,02\u2580\x0f\x03"
                              "04\u2584\x0f");
        // Blue is mIRC 60; after a colourless cell the next colour starts with a fresh code.
        QTest::newRow("colour, none, colour")
            << ColouredRow{cell(QStringLiteral("A"), red), cell(QStringLiteral(" ")), cell(QStringLiteral("B"), blue)}
            << QStringLiteral("\x03"
                              "04A\x0f \x03"
                              "60B\x0f");
        // The two 0x02 bold toggles cancel each other, but they stand between the colour and ',3',
        // so ',3' is not read as a background of 3.
        QTest::newRow("a comma after a foreground is kept from reading as a background")
            << ColouredRow{cell(QStringLiteral(","), red), cell(QStringLiteral("3"), red)}
            << QStringLiteral("\x03"
                              "04\x02\x02,3\x0f");
    }
    void irc()
    {
        QFETCH(ColouredRow, row);
        QFETCH(QString, text);
        QCOMPARE(ircRow(row), text);
    }
};

QTEST_GUILESS_MAIN(TestColour)
#include "test_colour.moc"
