#pragma once

#include <QRgb>
#include <QtGlobal>

namespace kavelo {

// Anything but exactly white is ink: no threshold, so smoothed edge pixels count.
constexpr bool isInkColour(QRgb colour)
{
    return (colour & 0xFFFFFFu) != 0xFFFFFFu;
}

// Read-only RGB32 pixels: width x height of them, each row stride bytes after the
// one above. What composing and trimming read, whoever drew the pixels.
struct PixelView {
    const uchar *bits = nullptr;
    int width = 0;
    int height = 0;
    qsizetype stride = 0;
    // Whether colour glyphs (a colour font's emoji) drew some of the pixels in
    // their own colours, besides the pen.
    bool pictures = false;

    const QRgb *operator[](qint64 y) const { return reinterpret_cast<const QRgb *>(bits + y * stride); }
    bool isInk(int x, int y) const { return isInkColour((*this)[y][x]); }
};

} // namespace kavelo
