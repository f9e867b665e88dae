#include "draw/workbitmap.h"

#include "engine/error.h"

#include <algorithm>

namespace kavelo {

void WorkBitmap::resize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == w && height == h)
        return;

    QImage next;
    if (width > 0 && height > 0) {
        if (static_cast<qint64>(width) * height > pixelLimit)
            throw OutOfResourcesError();
        // Qt reports a refused allocation with a null image, not an exception.
        next = QImage(width, height, QImage::Format_RGB32);
        if (next.isNull())
            throw OutOfResourcesError();
    }
    image = std::move(next);
    w = width;
    h = height;
}

} // namespace kavelo
