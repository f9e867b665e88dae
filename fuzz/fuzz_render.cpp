// Drawing and composing any UTF-16 text, lone surrogates, marks, right-to-left,
// control and zero-width characters included, in a few fonts, sizes, styles and
// every mode. Checks what holds for any text: H is the line height and W at least
// the advance width plus any italic allowance; compact mode has ceil((Bottom - Top) / 2)
// lines of Right - Left characters; compact, ordinary and the bitmap agree pixel
// for pixel; each cell mode's banner reads back as the ordinary banner's pixels;
// every line ends in CR LF. Input:
//   byte 0: the face; byte 1: the size, 1 to 64 px below 0x80, 65 to 192 px from
//   it (the glyph cache's sizes); byte 2: bold, italic, underline, strike-out,
//   trim, pitch (two bits), white text;
//   then the text, two bytes (UTF-16, little-endian) a unit, at most 64 units
//   (16 above 64 px), which keeps the bitmaps, and so the runs, small.

#include "compose/composer.h"
#include "draw/bannerfont.h"
#include "draw/fontcontext.h"
#include "draw/rendertext.h"
#include "encode/celltext.h"
#include "engine/bannerrequest.h"
#include "forms/refresh.h"
#include "tests/support/reference.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace kavelo;

namespace {

const char *const faces[] = {"Arial", "DejaVu Sans", "IPAGothic"};

[[noreturn]] void fail(const char *what, const BannerRequest &request, const WorkBitmap &bitmap)
{
    std::fprintf(stderr, "%s: \"%s\" (%d units) in %s %d px, bitmap %d x %d\n", what, qPrintable(request.text),
                 int(request.text.size()), qPrintable(request.font.face), request.font.pixelHeight, bitmap.width(),
                 bitmap.height());
    std::abort();
}

BannerRequest requestFrom(const uint8_t *data, size_t size)
{
    BannerRequest request;
    request.font.face = QString::fromLatin1(faces[data[0] % std::size(faces)]);
    request.font.pixelHeight = data[1] < 0x80 ? 1 + data[1] % 64 : 65 + (data[1] - 0x80);
    const uint8_t style = data[2];
    request.font.bold = style & 1;
    request.font.italic = style & 2;
    request.font.underline = style & 4;
    request.font.strikeOut = style & 8;
    request.trim = style & 16;
    request.font.pitch = FontPitch((style >> 5 & 3) % 3);
    request.font.colour = style & 128 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    const size_t units = std::min<size_t>((size - 3) / 2, request.font.pixelHeight > 64 ? 16 : 64);
    for (size_t i = 0; i < units; ++i)
        request.text += QChar(char16_t(data[3 + 2 * i] | data[4 + 2 * i] << 8));
    request.dot = QStringLiteral("#");
    request.space = QStringLiteral(".");
    return request;
}

// The last character: its last unit, or the surrogate pair it ends.
QString lastCharacter(const QString &text)
{
    const qsizetype n = text.size();
    if (n >= 2 && text[n - 2].isHighSurrogate() && text[n - 1].isLowSurrogate())
        return text.right(2);
    return text.right(1);
}

void checkSize(const BannerRequest &request, const WorkBitmap &bitmap)
{
    const QFontMetrics metrics(drawingFont(request.font));
    int width = metrics.horizontalAdvance(request.text);
    if (request.font.italic)
        width = widthWithItalicAllowance(width, metrics.horizontalAdvance(lastCharacter(request.text)));
    // Wider where ink overhangs, by as much as the fonts' glyphs reach.
    if (bitmap.height() != metrics.height() || bitmap.width() < width)
        fail("size", request, bitmap);
}

// Lines of the banner, each of which must have ended in CR LF.
QStringList linesOf(const QString &banner, const BannerRequest &request, const WorkBitmap &bitmap)
{
    const std::optional<QStringList> lines = reference::lines(banner);
    if (!lines)
        fail("a line not ended by CR LF", request, bitmap);
    return *lines;
}

void checkBanners(const BannerRequest &request, const WorkBitmap &bitmap, const QString &compact,
                  const QString &ordinary)
{
    const TrimRect area = reference::area(bitmap, request.trim);
    const qint64 height = qint64(area.Bottom) - area.Top;
    const qint64 rows = std::max<qint64>(height, 0);
    const qint64 columns = std::max<qint64>(qint64(area.Right) - area.Left, 0);
    const QStringList compactLines = linesOf(compact, request, bitmap);
    const QStringList ordinaryLines = linesOf(ordinary, request, bitmap);
    if (ordinaryLines.size() != rows)
        fail("ordinary line count", request, bitmap);
    if (height < 0) {
        // A drawing without ink, trimmed: Top is H - 1 and Bottom 1. An odd height
        // leaves one blank line from row 0, as wide as the inverted columns allow.
        const QStringList blank = height % 2 != 0 ? QStringList{QString(columns, u' ')} : QStringList();
        if (compactLines != blank)
            fail("compact banner of an inverted area", request, bitmap);
        return;
    }
    if (compactLines.size() != (rows + 1) / 2)
        fail("compact line count", request, bitmap);

    for (qint64 row = 0; row < rows; ++row) {
        const QString &line = ordinaryLines[row];
        const QString &pair = compactLines[row / 2];
        if (line.size() != columns || pair.size() != columns)
            fail("line length", request, bitmap);
        for (qint64 column = 0; column < columns; ++column) {
            const bool inked = bitmap.isInk(int(area.Left + column), int(area.Top + row));
            const QChar c = pair[column];
            const bool compactInk = row % 2 == 0 ? c == u'\'' || c == u';' : c == u',' || c == u';';
            if ((line[column] == u'#') != inked || compactInk != inked)
                fail("pixel", request, bitmap);
        }
    }
    // The leftover line's lower half, the row below the area, is blank.
    if (rows % 2 == 1)
        for (const QChar c : compactLines.back())
            if (c != u' ' && c != u'\'')
                fail("leftover line", request, bitmap);
}

// Each cell mode, drawn afresh through its own entry, reads back as the pixels
// of the ordinary banner of the same drawing, stretched as the mode stretches
// it, whose dot and space are '#' and '.'.
void checkCellModes(BannerRequest request, WorkBitmap &bitmap, FontContext &fonts)
{
    const struct {
        const char *name;
        BannerMode index;
        reference::CellMode mode;
    } cellModes[] = {
        {"half-block banner", HalfBlockMode, reference::CellMode::HalfBlock},
        {"quadrant banner", QuadrantMode, reference::CellMode::Quadrant},
        {"braille banner", BrailleMode, reference::CellMode::Braille},
        {"sextant banner", SextantMode, reference::CellMode::Sextant},
        {"octant banner", OctantMode, reference::CellMode::Octant},
    };
    for (const auto &cells : cellModes) {
        request.modeIndex = cells.index;
        const std::optional<QStringList> read = reference::pixelsOf(cells.mode, MakeBanner(request, bitmap, fonts));
        RenderText(bitmap, fonts, request.text, request.font, drawStyleOf(request));
        const PixelView pixels = bitmap.view();
        const QString ordinary = cellText(compose(pixels, bannerArea(pixels, request.trim), *modeAt(OrdinaryMode)),
                                          request.dot, request.space);
        if (!read || read != reference::inWholeCells(cells.mode, ordinary))
            fail(cells.name, request, bitmap);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes on the fonts it matches are no faults, and would drown the log.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    static int argc = 1;
    static char name[] = "fuzz_render";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *application = new QGuiApplication(argc, argv);
    Q_UNUSED(application);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 5)
        return 0;
    const BannerRequest request = requestFrom(data, size);

    // One bitmap and glyph cache for the whole run, as the window keeps them.
    static WorkBitmap bitmap;
    static FontContext fonts;
    BannerRequest ordinaryRequest = request;
    ordinaryRequest.modeIndex = OrdinaryMode;
    const QString ordinary = MakeBanner(ordinaryRequest, bitmap, fonts);
    checkSize(request, bitmap);
    const PixelView pixels = bitmap.view();
    const QString compact = cellText(compose(pixels, bannerArea(pixels, request.trim), bannerModes[CompactMode]));
    checkBanners(request, bitmap, compact, ordinary);
    if (MakeBanner(request, bitmap, fonts) != compact)
        fail("compact after a second drawing", request, bitmap);
    checkCellModes(request, bitmap, fonts);
    // Between two refreshes the window's event loop runs, and with it Qt's cache upkeep.
    QCoreApplication::processEvents();
    return 0;
}
