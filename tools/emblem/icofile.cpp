/*
 * Builds a Windows .ico file in memory from a list of images. icoFile first turns each image into
 * a bitmap block through bitmap(): a 40-byte header, a palette for the indexed depths, bottom-up
 * pixel rows, then a 1-bit AND mask. It then writes the 6-byte directory header and one 16-byte
 * entry per image, computing each offset from the sizes of the blocks already built, and appends
 * the blocks in the same order. Palette depths first pass through maskedOpaque and indexed, so
 * transparent pixels are black and have their mask bit set.
 */
#include "tools/emblem/icofile.h"

#include <QtEndian>

namespace {

constexpr int DirectoryHeaderSize = 6;
constexpr int DirectoryEntrySize = 16;
constexpr int BitmapHeaderSize = 40;
// Below half coverage a pixel counts as outside the icon in the AND mask.
constexpr int OpaqueAlpha = 128;

// The 16 colours every Windows display has, in their usual order.
const QList<QRgb> &sixteenColourTable()
{
    static const QList<QRgb> table = {
        qRgb(0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00), qRgb(0x80, 0x80, 0x00),
        qRgb(0x00, 0x00, 0x80), qRgb(0x80, 0x00, 0x80), qRgb(0x00, 0x80, 0x80), qRgb(0xc0, 0xc0, 0xc0),
        qRgb(0x80, 0x80, 0x80), qRgb(0xff, 0x00, 0x00), qRgb(0x00, 0xff, 0x00), qRgb(0xff, 0xff, 0x00),
        qRgb(0x00, 0x00, 0xff), qRgb(0xff, 0x00, 0xff), qRgb(0x00, 0xff, 0xff), qRgb(0xff, 0xff, 0xff),
    };
    return table;
}

void append16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void append32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

int rowBytes(int width, int bitsPerPixel)
{
    // Rounds each row up to a whole number of 32-bit words, e.g. width 24 at 1 bit gives (24 + 31)
    // / 32 * 4 = 4 bytes, and width 16 at 8 bits gives 16 bytes.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

bool isOpaque(QRgb pixel)
{
    // Alpha 128 and above is opaque, 127 and below is transparent; the same test drives both the
    // colour rows and the AND mask.
    return qAlpha(pixel) >= OpaqueAlpha;
}

// Palette images have no alpha: opaque pixels keep their colour, the rest turn
// black, which with a set AND bit leaves the screen as it was.
QImage maskedOpaque(const QImage &image)
{
    QImage out(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Or-ing in 0xff000000 forces full alpha, so the palette conversion sees only opaque
            // colours.
            out.setPixel(x, y, isOpaque(pixel) ? (pixel | 0xff000000u) : qRgb(0, 0, 0));
        }
    }
    return out;
}

QImage indexed(const QImage &image, IconDepth depth)
{
    const QImage opaque = maskedOpaque(image);
    // Asks Qt to map each pixel to a palette colour by threshold rather than by dithering.
    const auto flags = Qt::ThresholdDither | Qt::AvoidDither;
    // The 16-colour depth is forced onto the fixed table, while the 256-colour depth lets Qt build
    // a table from the image's own colours.
    return depth == IconDepth::Colours16 ? opaque.convertToFormat(QImage::Format_Indexed8, sixteenColourTable(), flags)
                                         : opaque.convertToFormat(QImage::Format_Indexed8, flags);
}

int bitsPerPixel(IconDepth depth)
{
    return depth == IconDepth::Alpha32 ? 32 : 8;
}

int paletteEntries(IconDepth depth)
{
    // 1 << 4 gives 16 entries and 1 << 8 gives 256, while Alpha32 has no palette.
    return depth == IconDepth::Alpha32 ? 0 : 1 << int(depth);
}

// Bottom-up rows of straight (not premultiplied) BGRA.
QByteArray alphaRows(const QImage &image)
{
    const int stride = rowBytes(image.width(), 32);
    QByteArray out;
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < image.width(); ++x)
            qToLittleEndian(quint32(image.pixel(x, y)), row.data() + 4 * x);
        out += row;
    }
    return out;
}

// Bottom-up rows of palette indices.
QByteArray indexRows(const QImage &palette)
{
    const int stride = rowBytes(palette.width(), 8);
    QByteArray out;
    for (int y = palette.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < palette.width(); ++x)
            row[x] = char(palette.pixelIndex(x, y));
        out += row;
    }
    return out;
}

QByteArray paletteBytes(const QImage &palette, int entries)
{
    const QList<QRgb> table = palette.colorTable();
    QByteArray out;
    for (int i = 0; i < entries; ++i)
        append32(out, i < table.size() ? (table[i] & 0x00ffffffu) : 0u);
    return out;
}

QByteArray andMask(const QImage &image)
{
    const int stride = rowBytes(image.width(), 1);
    QByteArray out;
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < image.width(); ++x) {
            if (!isOpaque(image.pixel(x, y)))
                row[x / 8] = char(quint8(row[x / 8]) | (0x80u >> (x % 8)));
        }
        out += row;
    }
    return out;
}

QByteArray bitmap(const IconImage &icon)
{
    const QImage &image = icon.image;
    const int entries = paletteEntries(icon.depth);
    QByteArray colours;
    QByteArray pixels;
    if (icon.depth == IconDepth::Alpha32) {
        pixels = alphaRows(image);
    } else {
        const QImage palette = indexed(image, icon.depth);
        colours = paletteBytes(palette, entries);
        pixels = indexRows(palette);
    }
    const QByteArray mask = andMask(image);

    QByteArray out;
    append32(out, BitmapHeaderSize);
    append32(out, quint32(image.width()));
    append32(out, quint32(image.height() * 2)); // the pixel rows and the AND mask
    append16(out, 1);
    append16(out, quint16(bitsPerPixel(icon.depth)));
    append32(out, 0); // uncompressed
    // Covers the pixel rows and the mask but not the palette, e.g. 32 x 32 at 32 bits gives 4096 +
    // 32 * 4 = 4224.
    append32(out, quint32(pixels.size() + mask.size()));
    append32(out, 0);
    append32(out, 0);
    // 16 stays 16, while 256 and Alpha32 (0 entries) both write 0.
    append32(out, quint32(entries == 256 ? 0 : entries)); // 0 means all 256
    append32(out, 0);
    return out + colours + pixels + mask;
}

} // namespace

QByteArray icoFile(const QList<IconImage> &images)
{
    QList<QByteArray> bitmaps;
    for (const IconImage &icon : images)
        bitmaps.append(bitmap(icon));

    QByteArray out;
    append16(out, 0);
    append16(out, 1); // icon, not cursor
    append16(out, quint16(images.size()));
    // The first bitmap starts after all directory entries, e.g. 14 images give 6 + 16 * 14 = 230.
    quint32 offset = DirectoryHeaderSize + DirectoryEntrySize * images.size();
    for (int i = 0; i < images.size(); ++i) {
        const IconImage &icon = images[i];
        out.append(char(icon.image.width() & 0xff)); // 0 stands for 256
        out.append(char(icon.image.height() & 0xff));
        // Colour count is 16 only for the 16-colour depth, and 0 for the others.
        out.append(char(icon.depth == IconDepth::Colours16 ? 16 : 0));
        out.append('\0');
        append16(out, 1);
        // States the enum value (4, 8 or 32), so a 16-colour entry says 4 although its bitmap
        // header says 8.
        append16(out, quint16(icon.depth));
        append32(out, quint32(bitmaps[i].size()));
        append32(out, offset);
        offset += bitmaps[i].size();
    }
    for (const QByteArray &bytes : bitmaps)
        out += bytes;
    return out;
}
