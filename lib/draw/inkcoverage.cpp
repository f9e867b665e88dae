#include "draw/inkcoverage.h"

#include <QImage>
#include <QRgb>

namespace kavelo {

int coverageOf(unsigned int blackOnWhite)
{
    // The channels agree unless the glyphs were smoothed per subpixel; then the
    // pixel's share is their mean.
    return (3 * 255 - qRed(blackOnWhite) - qGreen(blackOnWhite) - qBlue(blackOnWhite)) / 3;
}

void keepCoveredInk(QImage &drawing, const QImage &inBlack, int leastCoverage)
{
    for (int y = 0; y < drawing.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(drawing.scanLine(y));
        const QRgb *black = reinterpret_cast<const QRgb *>(inBlack.constScanLine(y));
        for (int x = 0; x < drawing.width(); ++x) {
            if (coverageOf(black[x]) < leastCoverage)
                row[x] = 0xFFFFFFFFu;
        }
    }
}

} // namespace kavelo
