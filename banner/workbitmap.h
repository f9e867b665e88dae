#pragma once

#include <QImage>
#include <QRgb>

namespace kavelo {

// Anything but exactly white is ink: no threshold, so smoothed edge pixels count.
constexpr bool isInkColour(QRgb colour) { return (colour & 0xFFFFFFu) != 0xFFFFFFu; }

// The off-screen bitmap a banner is drawn into. Its width and height are its own:
// a text that measures 0 wide still gives a bitmap of 0 x lineHeight, which QImage
// alone could not represent.
class WorkBitmap {
public:
    int width() const { return w; }
    int height() const { return h; }

    // Content does not survive. Throws OutOfResourcesError when the pixels cannot
    // be allocated.
    void resize(int width, int height);

    // One pixel through the image's colour query: the slow, obviously right path.
    bool isInk(int x, int y) const { return isInkColour(image.pixel(x, y)); }
    // Row y as RGB32 pixels, for readers that walk the memory directly.
    const QRgb *row(int y) const { return reinterpret_cast<const QRgb *>(image.constScanLine(y)); }

    QImage &pixels() { return image; }
    const QImage &pixels() const { return image; }

private:
    int w = 0;
    int h = 0;
    QImage image;   // Format_RGB32; null while w or h is 0
};

} // namespace kavelo
