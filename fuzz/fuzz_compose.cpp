// Trimming and every composer on small bitmaps of any size, 0 wide or high
// included, against the per-pixel reference; each cell mode's banner also reads
// back as the pixels of the ordinary banner. Input:
//   byte 0: width, 0 to 255; byte 1: height, 0 to 47;
//   byte 2: bit 0 trim, bits 1-2 the dot string's length, bits 3-4 the space string's;
//   then the dot and space strings, two bytes (UTF-16, little-endian) a unit;
//   then one byte a pixel, row by row, choosing a colour from the palette below.
//   Pixels the input does not reach stay white, so short inputs give bitmaps
//   without ink.

#include "compose/composer.h"
#include "encode/celltext.h"
#include "tests/support/pictures.h"
#include "tests/support/reference.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace kavelo;

namespace {

// Blank, ink, and the colours next to white on either side of the rule.
constexpr QRgb palette[] = {
    0xFFFFFFFF, // white
    0xFF000000, // black
    0x00FFFFFF, // white with no alpha: blank, only red, green and blue count
    0xFFFEFFFF, // red 254: ink
    0xFFFFFFFE, // blue 254: ink
    0xFFFFFEFF, // green 254: ink
    0x80808080, // grey
    0xFFFFFFFF, // white again, so that blank outweighs ink
};

class Input {
public:
    Input(const uint8_t *data, size_t size) : data(data), size(size) {}

    uint8_t byte() { return at < size ? data[at++] : 0; }
    bool empty() const { return at >= size; }
    QString string(int length)
    {
        QString text;
        for (int i = 0; i < length; ++i) {
            const uint8_t low = byte();
            text += QChar(char16_t(low | byte() << 8));
        }
        return text;
    }

private:
    const uint8_t *data;
    size_t size;
    size_t at = 0;
};

void fail(const char *what, const WorkBitmap &bitmap, const TrimRect &area)
{
    std::fprintf(stderr, "%s differs: bitmap %d x %d, area %d %d %d %d\n", what, bitmap.width(), bitmap.height(),
                 area.Left, area.Top, area.Right, area.Bottom);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input input(data, size);
    const int width = input.byte();
    const int height = input.byte() % 48;
    const uint8_t options = input.byte();
    const bool trim = options & 1;
    const QString dot = input.string(options >> 1 & 3);
    const QString space = input.string(options >> 3 & 3);

    WorkBitmap bitmap;
    bitmap.resize(width, height);
    if (!bitmap.pixels().isNull()) {
        bitmap.pixels().fill(0xFFFFFFFFu);
        for (int y = 0; y < height && !input.empty(); ++y) {
            QRgb *row = reinterpret_cast<QRgb *>(bitmap.pixels().scanLine(y));
            for (int x = 0; x < width && !input.empty(); ++x)
                row[x] = palette[input.byte() % std::size(palette)];
        }
    }

    const TrimRect untouched{-7, -8, -9, -10};
    TrimRect found = untouched;
    TrimRect expected = untouched;
    if (test::GetTrimRect(bitmap, found) != reference::trimRect(bitmap, expected) || found != expected)
        fail("GetTrimRect", bitmap, expected);

    const PixelView view = bitmap.view();
    const TrimRect area = reference::area(bitmap, trim);
    if (bannerArea(view, trim) != area)
        fail("bannerArea", bitmap, area);
    if (cellText(compose(view, area, bannerModes[CompactMode])) != reference::compact(bitmap, area))
        fail("compact", bitmap, area);
    if (cellText(compose(view, area, bannerModes[OrdinaryMode]), dot, space)
        != reference::ordinary(bitmap, area, dot, space))
        fail("ordinary", bitmap, area);

    const QString pixels = reference::ordinary(bitmap, area, QStringLiteral("#"), QStringLiteral("."));
    const struct {
        const char *name;
        reference::CellMode mode;
        BannerMode index;
    } cellModes[] = {
        {"half", reference::CellMode::HalfBlock, HalfBlockMode},
        {"quadrant", reference::CellMode::Quadrant, QuadrantMode},
        {"braille", reference::CellMode::Braille, BrailleMode},
        {"sextant", reference::CellMode::Sextant, SextantMode},
        {"octant", reference::CellMode::Octant, OctantMode},
    };
    for (const auto &cells : cellModes) {
        const QString banner = cellText(compose(view, area, bannerModes[cells.index]));
        if (banner != reference::cells(cells.mode, bitmap, area))
            fail(cells.name, bitmap, area);
        const std::optional<QStringList> read = reference::pixelsOf(cells.mode, banner);
        if (!read || read != reference::inWholeCells(cells.mode, pixels))
            fail(cells.name, bitmap, area);
    }
    return 0;
}
