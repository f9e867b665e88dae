#pragma once

#include "draw/pixelview.h"

#include <QImage>

#include <limits>

namespace kavelo {

// The off-screen bitmap a banner is drawn into. Its width and height are its own:
// a text that measures 0 wide still gives a bitmap of 0 x lineHeight, which QImage
// alone could not represent.
class WorkBitmap {
public:
    int width() const { return w; }
    int height() const { return h; }

    // Content does not survive. Negative sizes count as 0. Throws
    // OutOfResourcesError when the pixels cannot be allocated; the bitmap then
    // keeps its size and pixels.
    void resize(int width, int height);

    // The most pixels a new size may have; more fail as a refused allocation does.
    // No limit of our own unless set: it lets tests reach the out-of-resources path.
    void setPixelLimit(qint64 pixels) { pixelLimit = pixels; }

    // One pixel through the image's colour query: the slow, obviously right path.
    bool isInk(int x, int y) const { return isInkColour(image.pixel(x, y)); }
    // Row y as RGB32 pixels, for readers that walk the memory directly.
    const QRgb *row(int y) const { return reinterpret_cast<const QRgb *>(image.constScanLine(y)); }
    PixelView view() const { return {image.constBits(), w, h, image.bytesPerLine(), pictures}; }

    // Whether the drawing holds colour glyphs, as PixelView::pictures says.
    void setPictures(bool drawn) { pictures = drawn; }

    QImage &pixels() { return image; }
    const QImage &pixels() const { return image; }

private:
    int w = 0;
    int h = 0;
    qint64 pixelLimit = std::numeric_limits<qint64>::max();
    bool pictures = false;
    QImage image; // Format_RGB32; null while w or h is 0
};

} // namespace kavelo
