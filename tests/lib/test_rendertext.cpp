#include "compose/composer.h"
#include "compose/makebanner.h"
#include "draw/bannerfont.h"
#include "draw/cachedtext.h"
#include "draw/decorations.h"
#include "draw/drawnextent.h"
#include "draw/fontcontext.h"
#include "draw/glyphcache.h"
#include "draw/inkcoverage.h"
#include "draw/rendertext.h"
#include "engine/bannerrequest.h"
#include "engine/error.h"
#include "tests/support/pictures.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QTest>
#include <QtMath>

#include <algorithm>
#include <limits>

using namespace kavelo;
using namespace kavelo::test;

Q_DECLARE_METATYPE(kavelo::BannerFont)
Q_DECLARE_METATYPE(kavelo::Stretch)

namespace {

BannerFont arial(int pixelHeight)
{
    BannerFont font;
    font.face = QStringLiteral("Arial");
    font.pixelHeight = pixelHeight;
    return font;
}

BannerFont faceAt(const QString &face, int pixelHeight, bool italic, bool underline)
{
    BannerFont font = arial(pixelHeight);
    font.face = face;
    font.italic = italic;
    font.underline = underline;
    return font;
}

// The font of the current row's face, pixelHeight, italic and underline columns.
BannerFont rowFont()
{
    QFETCH(QString, face);
    QFETCH(int, pixelHeight);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    return faceAt(face, pixelHeight, italic, underline);
}

WorkBitmap drawn(const QString &text, const BannerFont &font, const DrawStyle &style = {})
{
    WorkBitmap bitmap;
    FontContext fonts;
    RenderText(bitmap, fonts, text, font, style);
    return bitmap;
}

// Which pixels are ink, row by row.
QList<QList<bool>> inkOf(const WorkBitmap &bitmap)
{
    QList<QList<bool>> rows;
    for (int y = 0; y < bitmap.height(); ++y) {
        QList<bool> row;
        for (int x = 0; x < bitmap.width(); ++x)
            row << bitmap.isInk(x, y);
        rows << row;
    }
    return rows;
}

// The same text as QPainter::drawText alone draws it, on a bitmap of that size,
// as far right as the bitmap makes room for ink left of the text's origin.
WorkBitmap drawnByQt(const QString &text, const BannerFont &font, QSize size)
{
    WorkBitmap bitmap;
    bitmap.resize(size.width(), size.height());
    bitmap.pixels().fill(0xFFFFFFFFu);
    const QFont qtFont = drawingFont(font);
    QPainter painter(&bitmap.pixels());
    painter.setFont(qtFont);
    painter.setPen(QColor(font.colour));
    GlyphCache measured;
    painter.drawText(QPoint(drawnExtent(text, qtFont, measured).left, QFontMetrics(qtFont).ascent()), text);
    return bitmap;
}

// The text drawn on an image of the given size as RenderText draws it, its first
// character's origin at x = left, whatever falls outside the image cut off: its
// glyphs by QPainter::drawText up to 64 px unstretched, else from a glyph cache,
// and its lines across its advance.
QImage drawnAt(const QString &text, const BannerFont &font, QSize size, int left, const Stretch &stretch = {})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    const QFont qtFont = drawingFont(font);
    QFont glyphFont = qtFont;
    glyphFont.setUnderline(false);
    glyphFont.setStrikeOut(false);
    const QFontMetrics metrics(qtFont);
    const QPoint origin(left, qRound(metrics.ascent() * stretch.down));
    const QRgb colour = 0xFF000000u | font.colour;
    if (font.pixelHeight <= largestPainterPixelHeight && stretch.isNone()) {
        QPainter painter(&image);
        painter.setFont(glyphFont);
        painter.setPen(QColor(colour));
        painter.drawText(origin, text);
    } else {
        GlyphCache cache;
        drawCachedText(image, cache, glyphFont, text, colour, origin, stretch);
    }
    drawDecorations(image, qtFont, origin, qRound(metrics.horizontalAdvance(text) * stretch.across), colour,
                    stretch.down);
    return image;
}

// The width of the text's bitmap by the advance alone: the advance width, plus
// the italic allowance for its last character (not a surrogate pair here).
int advanceWidth(const QString &text, const BannerFont &font)
{
    const QFontMetrics metrics(drawingFont(font));
    const int advance = metrics.horizontalAdvance(text);
    return font.italic ? widthWithItalicAllowance(advance, metrics.horizontalAdvance(text.right(1))) : advance;
}

// The columns from the first to past the last that hold ink.
std::pair<int, int> inkColumns(const QImage &image)
{
    int first = image.width();
    int end = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isInkColour(image.pixel(x, y))) {
                first = std::min(first, x);
                end = std::max(end, x + 1);
            }
        }
    }
    return {first, end};
}

// Whether the font drawn is the face asked for, not a fallback for a face that
// is not installed.
bool drawsInFace(const BannerFont &font)
{
    return QFontInfo(drawingFont(font)).family().section(QStringLiteral(" ["), 0, 0) == font.face;
}

// Intersection over union of the ink of two drawings of the same size.
double inkOverlap(const WorkBitmap &a, const WorkBitmap &b)
{
    qint64 both = 0;
    qint64 either = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            both += a.isInk(x, y) && b.isInk(x, y);
            either += a.isInk(x, y) || b.isInk(x, y);
        }
    }
    return either == 0 ? 1.0 : double(both) / double(either);
}

// The rows in which every pixel is ink.
QList<int> solidRows(const WorkBitmap &bitmap)
{
    QList<int> rows;
    for (int y = 0; y < bitmap.height(); ++y) {
        bool solid = true;
        for (int x = 0; x < bitmap.width() && solid; ++x)
            solid = bitmap.isInk(x, y);
        if (solid)
            rows << y;
    }
    return rows;
}

// A banner's ink as rows of '#' and '.', read back from compact mode's characters.
QStringList compactInk(const QString &banner)
{
    QStringList rows;
    for (const QString &line : banner.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        QString top;
        QString bottom;
        for (const QChar c : line) {
            top += c == u'\'' || c == u';' ? u'#' : u'.';
            bottom += c == u',' || c == u';' ? u'#' : u'.';
        }
        rows << top << bottom;
    }
    return rows;
}

// A size for each way of drawing: QPainter's up to 64 px, the glyph cache above.
void addSizeRows()
{
    QTest::addColumn<int>("pixelHeight");
    QTest::newRow("16 px, QPainter") << 16;
    QTest::newRow("133 px, glyph cache") << 133;
}

} // namespace

class TestRenderText : public QObject {
    Q_OBJECT
private slots:
    void italicAllowance_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lastCharWidth");
        QTest::addColumn<int>("expected");
        QTest::newRow("24 adds 11") << 100 << 24 << 111;
        QTest::newRow("25 adds 11, not 12") << 100 << 25 << 111;
        QTest::newRow("26 adds 12") << 100 << 26 << 112;
        QTest::newRow("50 adds 23, not 24") << 100 << 50 << 123;
        QTest::newRow("75 adds 35, not 36") << 0 << 75 << 35;
        QTest::newRow("37 adds 17") << 0 << 37 << 17;
        QTest::newRow("0 adds nothing") << 40 << 0 << 40;
        QTest::newRow("25 at a width of 8000") << 8000 << 25 << 8011;
    }
    void italicAllowance()
    {
        QFETCH(int, width);
        QFETCH(int, lastCharWidth);
        QFETCH(int, expected);
        QCOMPARE(widthWithItalicAllowance(width, lastCharWidth), expected);
    }

    void sizeIsLineHeightByAdvance_data() { addSizeRows(); }
    void sizeIsLineHeightByAdvance()
    {
        QFETCH(int, pixelHeight);
        const BannerFont font = arial(pixelHeight);
        const QFontMetrics metrics(drawingFont(font));
        for (const QString &text : {u"a"_qs, u"A"_qs, u"g"_qs, u"   "_qs, u"Kavelo 日本"_qs}) {
            const WorkBitmap bitmap = drawn(text, font);
            QCOMPARE(bitmap.height(), metrics.height());
            QCOMPARE(bitmap.width(), metrics.horizontalAdvance(text));
        }
    }

    // Italic adds room after the last character, a surrogate pair measured whole.
    void italicWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("last");
        // Each begins with a letter whose ink stays right of its origin.
        QTest::newRow("ends in a letter") << u"Kavelo"_qs << u"o"_qs;
        QTest::newRow("ends in a surrogate pair")
            << QString::fromUcs4(U"n\U0001D400") << QString::fromUcs4(U"\U0001D400");
        QTest::newRow("a lone high surrogate is its own character")
            << u"n"_qs + QChar(0xD835) << QString(QChar(0xD835));
    }
    void italicWidth()
    {
        QFETCH(QString, text);
        QFETCH(QString, last);
        BannerFont font = arial(133);
        font.italic = true;
        const QFontMetrics metrics(drawingFont(font));
        const int expected = widthWithItalicAllowance(metrics.horizontalAdvance(text), metrics.horizontalAdvance(last));
        QCOMPARE(drawn(text, font).width(), expected);
        QVERIFY(expected > metrics.horizontalAdvance(text));
        if (last.size() == 2) {
            // The pair and its low surrogate alone must measure differently, or
            // this row would not tell the two rules apart.
            QVERIFY(metrics.horizontalAdvance(last) != metrics.horizontalAdvance(last.right(1)));
        }
    }

    // Glyphs whose ink reaches left of their origin or right of their advance and
    // the italic allowance: the bitmap makes just enough room for all of it, the
    // text shifted right by what lies left of its origin, and its lines with it.
    // The measure says so from the font's metrics, before anything is drawn.
    void overhangingInkIsKept_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<QString>("text");
        QTest::newRow("DejaVu Serif j: the hook left of the origin")
            << u"DejaVu Serif"_qs << 40 << false << false << u"j"_qs;
        QTest::newRow("DejaVu Serif j underlined: the line shifts with the text")
            << u"DejaVu Serif"_qs << 40 << false << true << u"j"_qs;
        QTest::newRow("DejaVu Serif Italic j") << u"DejaVu Serif"_qs << 40 << true << false << u"j"_qs;
        QTest::newRow("DejaVu Serif Italic f: both sides, beyond the italic allowance")
            << u"DejaVu Serif"_qs << 40 << true << false << u"f"_qs;
        QTest::newRow("C059 f: the hook right of the advance") << u"C059"_qs << 40 << false << false << u"f"_qs;
        QTest::newRow("C059 f, glyph cache") << u"C059"_qs << 133 << false << false << u"f"_qs;
        QTest::newRow("Z003 f: both sides") << u"Z003"_qs << 40 << false << false << u"f"_qs;
        QTest::newRow("Z003 f underlined, glyph cache") << u"Z003"_qs << 133 << false << true << u"f"_qs;
        QTest::newRow("Z003 with a Japanese fallback glyph between")
            << u"Z003"_qs << 40 << false << false << u"f日f"_qs;
        QTest::newRow("Z003 f after a tab, placed as drawText places it")
            << u"Z003"_qs << 40 << false << false << u"f\tf"_qs;
        QTest::newRow("Z003 f after a line separator, on the same baseline")
            << u"Z003"_qs << 40 << false << false << u"f\u2028f"_qs;
    }
    void overhangingInkIsKept()
    {
        QFETCH(QString, text);
        const BannerFont font = rowFont();
        QVERIFY2(drawsInFace(font), qPrintable(font.face + u" is not installed"_qs));
        const QFontMetrics metrics(drawingFont(font));

        // All the ink, drawn with room to spare on either side.
        const int margin = font.pixelHeight;
        const QImage unclipped =
            drawnAt(text, font, {metrics.horizontalAdvance(text) + 2 * margin, metrics.height()}, margin);
        const auto [first, end] = inkColumns(unclipped);
        const int left = margin - first;
        const int width = std::max(left, 0) + std::max(advanceWidth(text, font), end - margin);
        QVERIFY2(left > 0 || width > advanceWidth(text, font), "nothing overhangs");

        GlyphCache measured;
        const DrawnExtent extent = drawnExtent(text, drawingFont(font), measured);
        QCOMPARE(extent.left, std::max(left, 0));
        QCOMPARE(extent.width, width);
        QCOMPARE(extent.advance, metrics.horizontalAdvance(text));

        const WorkBitmap bitmap = drawn(text, font);
        QCOMPARE(bitmap.width(), width);
        QCOMPARE(bitmap.height(), metrics.height());
        QVERIFY(bitmap.pixels() == unclipped.copy(margin - extent.left, 0, width, metrics.height()));
    }

    // Letters apart from each other ink as much together as each does alone:
    // none loses pixels for being first or last.
    void lettersInkAsMuchTogetherAsAlone_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("text");
        QTest::newRow("DejaVu Serif") << u"DejaVu Serif"_qs << 40 << false << u"x j"_qs;
        QTest::newRow("DejaVu Serif Italic") << u"DejaVu Serif"_qs << 40 << true << u"x j"_qs;
        QTest::newRow("DejaVu Serif Italic, a Japanese fallback glyph")
            << u"DejaVu Serif"_qs << 16 << true << u"j 日 f"_qs;
        QTest::newRow("C059") << u"C059"_qs << 40 << false << u"f f"_qs;
        QTest::newRow("C059, glyph cache") << u"C059"_qs << 133 << false << u"f f"_qs;
        QTest::newRow("Z003") << u"Z003"_qs << 40 << false << u"f f"_qs;
        QTest::newRow("Z003, glyph cache") << u"Z003"_qs << 133 << false << u"f f"_qs;
    }
    void lettersInkAsMuchTogetherAsAlone()
    {
        QFETCH(QString, face);
        QFETCH(int, pixelHeight);
        QFETCH(bool, italic);
        QFETCH(QString, text);
        const BannerFont font = faceAt(face, pixelHeight, italic, false);
        QVERIFY2(drawsInFace(font), qPrintable(face + u" is not installed"_qs));
        qint64 alone = 0;
        for (const QString &letter : text.split(u' '))
            alone += inkCount(drawn(letter, font));
        QCOMPARE(inkCount(drawn(text, font)), alone);
    }

    // Where no ink reaches beyond the advance and the italic allowance, the
    // drawing is what it always was: that size, the text at x = 0. Ink that
    // overhangs within the text changes nothing either.
    void nothingOverhangingDrawsAsBefore_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<QString>("text");
        QTest::newRow("Liberation Sans") << u"Liberation Sans"_qs << 16 << false << false << u"Kavelo"_qs;
        QTest::newRow("Liberation Sans underlined, a Japanese fallback glyph")
            << u"Liberation Sans"_qs << 16 << false << true << u"Kavelo 日本"_qs;
        QTest::newRow("Liberation Sans Italic") << u"Liberation Sans"_qs << 16 << true << false << u"Kavelo"_qs;
        QTest::newRow("DejaVu Sans") << u"DejaVu Sans"_qs << 27 << false << false << u"(1+2)=3, 45%!"_qs;
        QTest::newRow("IPAGothic") << u"IPAGothic"_qs << 27 << false << false << u"漢字かなカナ"_qs;
        QTest::newRow("DejaVu Serif: the hook of j over the space")
            << u"DejaVu Serif"_qs << 40 << false << false << u"x j"_qs;
        QTest::newRow("C059: the hook of f over the o") << u"C059"_qs << 40 << false << false << u"fo"_qs;
        QTest::newRow("Liberation Sans, glyph cache") << u"Liberation Sans"_qs << 133 << false << false << u"Kavelo"_qs;
        QTest::newRow("Liberation Sans Italic underlined, glyph cache")
            << u"Liberation Sans"_qs << 133 << true << true << u"Kavelo"_qs;
    }
    void nothingOverhangingDrawsAsBefore()
    {
        QFETCH(QString, text);
        const BannerFont font = rowFont();
        QVERIFY2(drawsInFace(font), qPrintable(font.face + u" is not installed"_qs));
        const QFontMetrics metrics(drawingFont(font));
        const int width = advanceWidth(text, font);

        GlyphCache measured;
        const DrawnExtent extent = drawnExtent(text, drawingFont(font), measured);
        QCOMPARE(extent.left, 0);
        QCOMPARE(extent.width, width);
        QCOMPARE(extent.advance, metrics.horizontalAdvance(text));

        const WorkBitmap bitmap = drawn(text, font);
        QCOMPARE(bitmap.width(), width);
        QCOMPARE(bitmap.height(), metrics.height());
        QVERIFY(bitmap.pixels() == drawnAt(text, font, {width, metrics.height()}, 0));
    }

    void spacesGiveNoInk_data() { addSizeRows(); }
    void spacesGiveNoInk()
    {
        QFETCH(int, pixelHeight);
        const WorkBitmap bitmap = drawn(u"    "_qs, arial(pixelHeight));
        QVERIFY(bitmap.width() > 0);
        QVERIFY(bitmap.height() > 0);
        QCOMPARE(inkCount(bitmap), 0);
    }

    void shorterTextLeavesNothingBehind_data() { addSizeRows(); }
    void shorterTextLeavesNothingBehind()
    {
        QFETCH(int, pixelHeight);
        const BannerFont font = arial(pixelHeight);
        WorkBitmap reused;
        FontContext fonts;
        RenderText(reused, fonts, u"WWW longer text"_qs, font);
        RenderText(reused, fonts, u"ab"_qs, font);
        const WorkBitmap fresh = drawn(u"ab"_qs, font);
        QCOMPARE(reused.width(), fresh.width());
        QCOMPARE(reused.height(), fresh.height());
        QVERIFY(reused.pixels() == fresh.pixels());
    }

    void whiteTextGivesNoInk_data() { addSizeRows(); }
    void whiteTextGivesNoInk()
    {
        QFETCH(int, pixelHeight);
        BannerFont font = arial(pixelHeight);
        font.colour = qRgb(255, 255, 255);
        font.underline = true;
        QCOMPARE(inkCount(drawn(u"Kavelo 日本"_qs, font)), 0);
    }

    // Every pixel that the glyphs cover fully is ink, even in a colour one step
    // from white.
    void nearWhiteTextIsInk_data() { addSizeRows(); }
    void nearWhiteTextIsInk()
    {
        QFETCH(int, pixelHeight);
        BannerFont font = arial(pixelHeight);
        const WorkBitmap black = drawn(u"Kavelo"_qs, font);
        font.colour = qRgb(254, 254, 254);
        const WorkBitmap nearWhite = drawn(u"Kavelo"_qs, font);
        qint64 covered = 0;
        for (int y = 0; y < black.height(); ++y) {
            for (int x = 0; x < black.width(); ++x) {
                if ((black.pixels().pixel(x, y) & 0xFFFFFFu) == 0) {
                    ++covered;
                    QVERIFY2(nearWhite.isInk(x, y), qPrintable(u"pixel %1, %2"_qs.arg(x).arg(y)));
                }
            }
        }
        QVERIFY(covered > 0);
    }

    // Underline and strike-out run from the first column to the last: the text
    // drawn advances exactly the measured width, fallback glyphs included.
    void linesSpanTheText_data()
    {
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<QString>("text");
        for (const QString &text : {u"ab c"_qs, u"日本語"_qs, u"a 日 "_qs}) {
            QTest::addRow("'%s', 16 px", qPrintable(text)) << 16 << text;
            QTest::addRow("'%s', 133 px", qPrintable(text)) << 133 << text;
        }
    }
    void linesSpanTheText()
    {
        QFETCH(int, pixelHeight);
        QFETCH(QString, text);
        BannerFont font = arial(pixelHeight);
        const int baseline = QFontMetrics(drawingFont(font)).ascent();

        font.underline = true;
        const QList<int> underline = solidRows(drawn(text, font));
        QVERIFY(!underline.isEmpty());
        QVERIFY(underline.front() >= baseline);

        font.underline = false;
        font.strikeOut = true;
        const QList<int> strikeOut = solidRows(drawn(text, font));
        QVERIFY(!strikeOut.isEmpty());
        QVERIFY(strikeOut.back() < baseline);
    }

    // Up to 64 px the drawing is QPainter's, lines included; above, where the
    // glyph cache stands in for QPainter's slow path, the ink must still agree.
    void matchesQtDrawText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<BannerFont>("font");
        QTest::addColumn<double>("minimumOverlap");
        const auto styled = [](int pixelHeight, auto style) {
            BannerFont font = arial(pixelHeight);
            style(font);
            return font;
        };
        const QString latin = u"Kavelo, gjq AV Wa!"_qs;
        const QString japanese = u"日本語のバナー"_qs;
        for (const int size : {16, 64, 65, 133}) {
            const double overlap = size <= 64 ? 1.0 : 0.999;
            QTest::addRow("regular, %d px", size) << latin << arial(size) << overlap;
            QTest::addRow("bold, %d px", size)
                << latin << styled(size, [](BannerFont &f) { f.bold = true; }) << overlap;
            QTest::addRow("italic, %d px", size)
                << latin << styled(size, [](BannerFont &f) { f.italic = true; }) << overlap;
            QTest::addRow("underline, %d px", size)
                << latin << styled(size, [](BannerFont &f) { f.underline = true; }) << overlap;
            QTest::addRow("strike-out, %d px", size)
                << latin << styled(size, [](BannerFont &f) { f.strikeOut = true; }) << overlap;
            QTest::addRow("bold italic underline, %d px", size) << latin << styled(size, [](BannerFont &f) {
                f.bold = true;
                f.italic = true;
                f.underline = true;
            }) << overlap;
            QTest::addRow("maroon, %d px", size)
                << latin << styled(size, [](BannerFont &f) { f.colour = qRgb(128, 0, 0); }) << overlap;
            QTest::addRow("CJK by fallback, %d px", size) << japanese << arial(size) << overlap;
            QTest::addRow("tab and line separator, %d px", size) << u"a\tb\u2028cd"_qs << arial(size) << overlap;
            QTest::addRow("CJK bold, synthetic italic, %d px", size) << u"Ab日本"_qs << styled(size, [](BannerFont &f) {
                f.bold = true;
                f.italic = true;
            }) << overlap;
        }
    }
    void matchesQtDrawText()
    {
        QFETCH(QString, text);
        QFETCH(BannerFont, font);
        QFETCH(double, minimumOverlap);
        const WorkBitmap ours = drawn(text, font);
        const WorkBitmap qt = drawnByQt(text, font, ours.pixels().size());
        if (minimumOverlap == 1.0) {
            QVERIFY(ours.pixels() == qt.pixels());
        } else {
            const double overlap = inkOverlap(qt, ours);
            QVERIFY2(overlap >= minimumOverlap, qPrintable(u"ink overlap %1"_qs.arg(overlap)));
        }
    }

    // Sizes and widths Qt takes but cannot measure: the banner would come out
    // empty or wrong, so the drawing stops with the out-of-resources error and
    // leaves the last drawing alone.
    void beyondWhatQtMeasures_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<QString>("text");
        QTest::newRow("Arial 18,200 px: negative ascent") << u"Arial"_qs << 18200 << u"."_qs;
        QTest::newRow("DejaVu Sans 17,700 px: negative ascent") << u"DejaVu Sans"_qs << 17700 << u"."_qs;
        QTest::newRow("IPAGothic 20,000 px: negative ascent") << u"IPAGothic"_qs << 20000 << u"."_qs;
        QTest::newRow("65,536 px: a 32 px box font instead") << u"Arial"_qs << 65536 << u"."_qs;
        QTest::newRow("the most the font dialog gives at 96 ppi")
            << u"Arial"_qs << std::numeric_limits<int>::max() / 72 << u"."_qs;
        QTest::newRow("41,000 M at 1,000 px: 34 million px wide, measured wrapped round")
            << u"Arial"_qs << 1000 << QString(41'000, u'M');
    }
    void beyondWhatQtMeasures()
    {
        QFETCH(QString, face);
        QFETCH(int, pixelHeight);
        QFETCH(QString, text);
        BannerFont font = arial(pixelHeight);
        font.face = face;
        WorkBitmap bitmap;
        FontContext fonts;
        RenderText(bitmap, fonts, u"Ka"_qs, arial(16));
        const QImage before = bitmap.pixels();
        QVERIFY_THROWS_EXCEPTION(OutOfResourcesError, RenderText(bitmap, fonts, text, font));
        QVERIFY(bitmap.pixels() == before);
    }

    // Sizes and texts just inside what Qt measures are drawn as usual.
    void withinWhatQtMeasures_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<QString>("text");
        QTest::newRow("Arial 4,000 px") << u"Arial"_qs << 4000 << u"."_qs;
        QTest::newRow("IPAGothic 1 px") << u"IPAGothic"_qs << 1 << u"日本"_qs;
        QTest::newRow("150,000 spaces at 16 px: long enough to be measured in pieces")
            << u"Arial"_qs << 16 << QString(150'000, u' ');
        QTest::newRow("70,000 surrogate pairs at 16 px, measured in pieces")
            << u"DejaVu Sans"_qs << 16 << QString::fromUcs4(U"\U0001D400").repeated(70'000);
    }
    void withinWhatQtMeasures()
    {
        QFETCH(QString, face);
        QFETCH(int, pixelHeight);
        QFETCH(QString, text);
        BannerFont font = arial(pixelHeight);
        font.face = face;
        const QFontMetrics metrics(drawingFont(font));
        const WorkBitmap bitmap = drawn(text, font);
        QCOMPARE(bitmap.height(), metrics.height());
        QCOMPARE(bitmap.width(), metrics.horizontalAdvance(text));
        QVERIFY(bitmap.width() > 0);
    }

    // A glyph whose mask cannot be had stops the drawing with the out-of-resources
    // error and is not kept blank: once masks can be had again, the same bitmap
    // draws it as a new one does. A glyph without an outline needs no mask.
    void refusedGlyphIsNotCached()
    {
        const BannerFont font = arial(133);
        WorkBitmap bitmap;
        FontContext fonts;
        fonts.glyphCache().setPixelLimit(100);
        try {
            RenderText(bitmap, fonts, u"K"_qs, font);
            QFAIL("a glyph was drawn without its mask");
        } catch (const OutOfResourcesError &error) {
            QCOMPARE(error.message(), QStringLiteral("システムリソースが足りません"));
        }
        fonts.glyphCache().setPixelLimit(0);
        RenderText(bitmap, fonts, u" "_qs, font);
        QCOMPARE(inkCount(bitmap), 0);

        fonts.glyphCache().setPixelLimit(std::numeric_limits<qint64>::max());
        RenderText(bitmap, fonts, u"K"_qs, font);
        const WorkBitmap fresh = drawn(u"K"_qs, font);
        QVERIFY(inkCount(fresh) > 0);
        QVERIFY(bitmap.pixels() == fresh.pixels());
    }

    // A control character takes its glyph from the fallback fonts Qt has loaded,
    // and measuring a text loads them: the first drawing must be the next one.
    // Sizes no other test uses, so that no fallback font is loaded yet.
    void controlCharacterWithFallback_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("text");
        QTest::newRow("NUL before a CJK character, QPainter") << u"Arial"_qs << 11 << false << QChar(0) + u"瑉"_qs;
        QTest::newRow("NULs among Hebrew and Myanmar, italic, glyph cache: three measurings")
            << u"DejaVu Sans"_qs << 188 << true
            << QString::fromUtf16(u"f\u0000\uFB25\u106E\u0000\u0000\u0000\u2500\u02FB", 9);
    }
    void controlCharacterWithFallback()
    {
        QFETCH(QString, face);
        QFETCH(int, pixelHeight);
        QFETCH(bool, italic);
        QFETCH(QString, text);
        BannerFont font = arial(pixelHeight);
        font.face = face;
        font.bold = true;
        font.italic = italic;
        font.underline = true; // ink along the whole measured width
        const WorkBitmap first = drawn(text, font);
        const WorkBitmap second = drawn(text, font);
        QCOMPARE(first.width(), second.width());
        QVERIFY(first.pixels() == second.pixels());
    }

    // Stretched, the bitmap is the font's line height and drawn extent stretched,
    // and holds all the ink the stretched glyphs and lines have, none cut off.
    void stretchedInkIsKept_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Stretch>("stretch");
        const Stretch stretches[] = {{2, 1}, {1.5, 1}, {1, 2}};
        for (const Stretch &stretch : stretches) {
            const QByteArray by = QStringLiteral("%1 x %2").arg(stretch.across).arg(stretch.down).toLatin1();
            QTest::addRow("DejaVu Serif j, %s", by.constData())
                << u"DejaVu Serif"_qs << 40 << false << false << u"j"_qs << stretch;
            QTest::addRow("DejaVu Serif Italic f underlined, %s", by.constData())
                << u"DejaVu Serif"_qs << 40 << true << true << u"f"_qs << stretch;
            QTest::addRow("C059 f, glyph cache size, %s", by.constData())
                << u"C059"_qs << 133 << false << false << u"f"_qs << stretch;
            QTest::addRow("Z003 with a Japanese fallback glyph between, %s", by.constData())
                << u"Z003"_qs << 21 << false << false << u"f日f"_qs << stretch;
        }
    }
    void stretchedInkIsKept()
    {
        QFETCH(QString, text);
        QFETCH(Stretch, stretch);
        const BannerFont font = rowFont();
        QVERIFY2(drawsInFace(font), qPrintable(font.face + u" is not installed"_qs));
        const QFontMetrics metrics(drawingFont(font));
        const int height = qCeil(metrics.height() * stretch.down);

        const int margin = 2 * font.pixelHeight;
        const QImage unclipped =
            drawnAt(text, font, {qRound(metrics.horizontalAdvance(text) * stretch.across) + 2 * margin, height}, margin,
                    stretch);
        const auto [first, end] = inkColumns(unclipped);
        QVERIFY(first < end);

        const WorkBitmap bitmap = drawn(text, font, {stretch});
        GlyphCache measured;
        const DrawnExtent extent = drawnExtent(text, drawingFont(font), measured, stretch);
        QCOMPARE(bitmap.width(), extent.width);
        QCOMPARE(bitmap.height(), height);
        QCOMPARE(extent.advance, qRound(metrics.horizontalAdvance(text) * stretch.across));
        const int left = margin - extent.left;
        QVERIFY(first >= left && end <= left + extent.width);
        QVERIFY(bitmap.pixels() == unclipped.copy(left, 0, extent.width, height));
        FontContext context;
        QCOMPARE(TextMeasure(font, context, stretch).drawnWidth(text), extent.width);
        QVERIFY(TextMeasure(font, context, stretch).advance(text) <= extent.width);
    }

    // A text drawn from the layout that measuring it made comes out as one laid
    // out anew, by QPainter, from the glyph cache and stretched, lines and all; a
    // measure of another text, or of one laid out anew whenever it is drawn, is
    // not taken.
    void drawnFromItsMeasure_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<Stretch>("stretch");
        QTest::addColumn<QString>("measured");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        const QString mixed = QStringLiteral("Kavelo \u6F22\u5B57 fi");
        const Stretch none;
        QTest::newRow("by QPainter, underlined, a fallback font")
            << u"Liberation Sans"_qs << 20 << false << true << none << mixed << mixed << true;
        QTest::newRow("from the glyph cache, italic")
            << u"DejaVu Sans"_qs << 100 << true << false << none << mixed << mixed << true;
        QTest::newRow("stretched across")
            << u"Liberation Sans"_qs << 20 << false << false << Stretch{2, 1} << mixed << mixed << true;
        QTest::newRow("another text measured last")
            << u"Liberation Sans"_qs << 20 << false << true << none << u"Kavelo"_qs << u"Kave1o"_qs << false;
        QTest::newRow("a control character") << u"Liberation Sans"_qs << 20 << false << false << none
                                             << QStringLiteral("a\u0001b") << QStringLiteral("a\u0001b") << false;
    }
    void drawnFromItsMeasure()
    {
        QFETCH(Stretch, stretch);
        QFETCH(QString, measured);
        QFETCH(QString, text);
        QFETCH(bool, taken);
        const BannerFont font = rowFont();
        QVERIFY2(drawsInFace(font), qPrintable(font.face + u" is not installed"_qs));
        FontContext context;
        const TextMeasure measure(font, context, stretch);
        measure.drawnWidth(measured);
        QCOMPARE(measure.lastMeasured(text) != nullptr, taken);

        WorkBitmap bitmap;
        RenderText(bitmap, context, text, font, {stretch}, measure.lastMeasured(measured));
        const WorkBitmap fresh = drawn(text, font, {stretch});
        QCOMPARE(bitmap.width(), fresh.width());
        QCOMPARE(bitmap.height(), fresh.height());
        QVERIFY(bitmap.pixels() == fresh.pixels());
    }

    // A colour font's emoji has a picture, not an outline: at every size and
    // stretch it is drawn as QPainter draws the text stretched, wholly within the
    // bitmap, never left out where no outline can be had.
    void pictureGlyphsAtEverySize_data()
    {
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<Stretch>("stretch");
        const Stretch stretches[] = {{1, 1}, {2, 1}, {4.0 / 3, 1}, {1, 1.5}};
        for (const int size : {40, 65, 133})
            for (const Stretch &stretch : stretches)
                QTest::addRow("%d px, %g x %g", size, stretch.across, stretch.down) << size << stretch;
    }
    void pictureGlyphsAtEverySize()
    {
        QFETCH(int, pixelHeight);
        QFETCH(Stretch, stretch);
        const QString text = u"\U0001F980"_qs; // a crab
        // Named, not reached by fallback: other faces with emoji may be installed.
        const BannerFont font = faceAt(u"Noto Color Emoji"_qs, pixelHeight, false, false);
        const QFont qtFont = drawingFont(font);
        const QList<QGlyphRun> runs = glyphRunsOnOneLine(text, qtFont);
        QVERIFY(runs.size() == 1 && runs.front().rawFont().familyName() == u"Noto Color Emoji"_qs);

        const WorkBitmap bitmap = drawn(text, font, {stretch});
        const int margin = 2 * pixelHeight;
        QImage qt(bitmap.width() + 2 * margin, bitmap.height(), QImage::Format_RGB32);
        qt.fill(0xFFFFFFFFu);
        {
            QPainter painter(&qt);
            GlyphCache measured;
            painter.translate(margin - drawnExtent(text, qtFont, measured, stretch).left,
                              qRound(QFontMetrics(qtFont).ascent() * stretch.down));
            painter.scale(stretch.across, stretch.down);
            painter.setFont(qtFont);
            painter.drawText(QPoint(), text);
        }
        const auto [first, end] = inkColumns(qt);
        QVERIFY(first < end);
        QVERIFY(first >= margin && end <= margin + bitmap.width());
        QVERIFY(bitmap.pixels() == qt.copy(margin, 0, bitmap.width(), bitmap.height()));
    }

    // A drawing says whether colour glyphs drew in it, for the colour stage to
    // tell their pixels from the pen's: a colour font's emoji does, in either way
    // of drawing; text without one, or a colour font's blank, does not.
    void drawingSaysWhenItHoldsPictures_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<bool>("pictures");
        const QString emojiFace = u"Noto Color Emoji"_qs;
        const QString crab = u"\U0001F980"_qs;
        QTest::newRow("letters, QPainter") << u"Arial"_qs << u"Kavelo"_qs << 40 << false;
        QTest::newRow("letters, glyph cache") << u"Arial"_qs << u"Kavelo"_qs << 133 << false;
        QTest::newRow("emoji, QPainter") << emojiFace << crab << 40 << true;
        QTest::newRow("emoji, glyph cache") << emojiFace << crab << 133 << true;
        QTest::newRow("emoji face, a space alone") << emojiFace << u" "_qs << 40 << false;
    }
    void drawingSaysWhenItHoldsPictures()
    {
        QFETCH(QString, face);
        QFETCH(QString, text);
        QFETCH(int, pixelHeight);
        QFETCH(bool, pictures);
        const WorkBitmap bitmap = drawn(text, faceAt(face, pixelHeight, false, false));
        QCOMPARE(bitmap.view().pictures, pictures);
    }

    // With a least coverage, a pixel stays ink when the glyphs cover at least that
    // many 255ths of it, as the same pixel drawn in black tells (255 less its
    // grey; the mean of the channels where they differ), and keeps its colour.
    void leastCoverageAtTheEdges_data()
    {
        QTest::addColumn<int>("least");
        QTest::addColumn<QRgb>("inBlack");
        QTest::addColumn<bool>("ink");
        const auto grey = [](int coverage) { return qRgb(255 - coverage, 255 - coverage, 255 - coverage); };
        for (const int least : {1, 2, 127, 128, 254, 255}) {
            if (least > 1)
                QTest::addRow("least %d, covered %d: blank", least, least - 1) << least << grey(least - 1) << false;
            QTest::addRow("least %d, covered %d: ink", least, least) << least << grey(least) << true;
            if (least < 255)
                QTest::addRow("least %d, covered %d: ink", least, least + 1) << least << grey(least + 1) << true;
        }
        QTest::newRow("least 1, uncovered: blank") << 1 << grey(0) << false;
        // Channels 0x40, 0x80 and 0xC0 cover 191, 127 and 63: 127 on the mean.
        QTest::newRow("smoothed per subpixel, least 127: ink") << 127 << qRgb(0x40, 0x80, 0xC0) << true;
        QTest::newRow("smoothed per subpixel, least 128: blank") << 128 << qRgb(0x40, 0x80, 0xC0) << false;
    }
    void leastCoverageAtTheEdges()
    {
        QFETCH(int, least);
        QFETCH(QRgb, inBlack);
        QFETCH(bool, ink);
        const QRgb drawnColour = qRgb(0xC0, 0x40, 0x20);
        QImage drawing(2, 1, QImage::Format_RGB32);
        drawing.fill(drawnColour);
        QImage black(2, 1, QImage::Format_RGB32);
        black.setPixel(0, 0, qRgb(0, 0, 0));
        black.setPixel(1, 0, inBlack);
        keepCoveredInk(drawing, black, least);
        QCOMPARE(drawing.pixel(0, 0), drawnColour);
        QCOMPARE(drawing.pixel(1, 0), ink ? drawnColour : qRgb(255, 255, 255));
    }

    // The ink at a least coverage is the same whatever the text's colour, and in
    // black text it is the pixels at least that dark: at 1 every pixel the
    // default rule inks, at 255 those covered whole, the lines among them.
    void leastCoverageWhateverTheColour_data()
    {
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<Stretch>("stretch");
        QTest::newRow("16 px, QPainter") << 16 << false << Stretch{};
        QTest::newRow("16 px underlined") << 16 << true << Stretch{};
        QTest::newRow("16 px stretched across") << 16 << false << Stretch{2, 1};
        QTest::newRow("100 px, glyph cache") << 100 << false << Stretch{};
        QTest::newRow("100 px underlined, stretched down") << 100 << true << Stretch{1, 2};
    }
    void leastCoverageWhateverTheColour()
    {
        QFETCH(int, pixelHeight);
        QFETCH(bool, underline);
        QFETCH(Stretch, stretch);
        const QString text = u"Kavelo 日本"_qs;
        BannerFont font = arial(pixelHeight);
        font.underline = underline;
        const WorkBitmap asDrawn = drawn(text, font, {stretch});
        BannerFont coloured = font;
        coloured.colour = qRgb(0xE0, 0x60, 0xB0);

        for (const int least : {1, 64, 128, 255}) {
            const WorkBitmap black = drawn(text, font, {stretch, least});
            QList<QList<bool>> darkEnough;
            for (int y = 0; y < asDrawn.height(); ++y) {
                QList<bool> row;
                for (int x = 0; x < asDrawn.width(); ++x)
                    row << (255 - qGreen(asDrawn.pixels().pixel(x, y)) >= least);
                darkEnough << row;
            }
            QCOMPARE(inkOf(black), darkEnough);
            QCOMPARE(inkOf(drawn(text, coloured, {stretch, least})), inkOf(black));
            QVERIFY(inkCount(black) > 0);
            if (least == 1)
                QCOMPARE(inkOf(black), inkOf(asDrawn));
            if (least == 255)
                QVERIFY(inkCount(black) < inkCount(asDrawn));
            if (least == 255 && underline)
                QVERIFY(!solidRows(black).isEmpty());
        }
    }

    void compactAndOrdinaryAgree_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("trim");
        for (const bool trim : {true, false}) {
            const char *area = trim ? "trimmed" : "untrimmed";
            QTest::addRow("Kavelo 12 px %s", area) << u"Kavelo"_qs << 12 << false << trim;
            QTest::addRow("gjq italic 16 px %s", area) << u"gjq"_qs << 16 << true << trim;
            QTest::addRow("日本 33 px %s", area) << u"日本"_qs << 33 << false << trim;
            QTest::addRow("Wy 133 px %s", area) << u"Wy"_qs << 133 << false << trim;
        }
    }
    void compactAndOrdinaryAgree()
    {
        QFETCH(QString, text);
        QFETCH(int, pixelHeight);
        QFETCH(bool, italic);
        QFETCH(bool, trim);
        BannerRequest request;
        request.text = text;
        request.font = arial(pixelHeight);
        request.font.italic = italic;
        request.trim = trim;
        request.dot = u"#"_qs;
        request.space = u"."_qs;
        WorkBitmap bitmap;
        FontContext fonts;
        request.modeIndex = OrdinaryMode;
        const QStringList ordinary =
            MakeBanner(request, bitmap, fonts).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        request.modeIndex = CompactMode;
        QStringList compact = compactInk(MakeBanner(request, bitmap, fonts));
        QVERIFY(!ordinary.isEmpty());
        if (compact.size() == ordinary.size() + 1) {
            // An odd height: the last line came from one row, its lower half blank.
            QCOMPARE(compact.back(), QString(ordinary.front().size(), u'.'));
            compact.removeLast();
        }
        QCOMPARE(compact, ordinary);
    }
};

QTEST_MAIN(TestRenderText)
#include "test_rendertext.moc"
