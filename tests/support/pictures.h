#pragma once

#include "compose/trimrect.h"
#include "draw/workbitmap.h"

#include <QMetaType>
#include <QStringList>

// Bitmaps and banners written as pictures, so that a test shows what it checks.
namespace kavelo::test {

// Rows of '#' (black ink), '+' (near-white ink, 254 255 255) and '.' (white).
// No rows gives a 0 x 0 bitmap; empty rows a bitmap 0 wide.
WorkBitmap bitmapFromPicture(const QStringList &rows);

// The bitmap read back pixel by pixel: '#' for ink, '.' for blank.
QStringList pictureOf(const WorkBitmap &bitmap);

// The banner text of these lines, each followed by CR LF.
QString bannerText(const QStringList &lines);

// Ink pixels, counted pixel by pixel.
qint64 inkCount(const WorkBitmap &bitmap);

// GetTrimRect of the whole bitmap.
bool GetTrimRect(const WorkBitmap &bitmap, TrimRect &rect);

} // namespace kavelo::test

namespace kavelo {
// Lets QCOMPARE print a rectangle that differs.
char *toString(const TrimRect &rect);
} // namespace kavelo

Q_DECLARE_METATYPE(kavelo::TrimRect)
