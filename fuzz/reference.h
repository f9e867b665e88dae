#pragma once

// The trim rectangle and both banners computed pixel by pixel, straight from the
// rules, for the fuzz targets to hold the engine against. Slow on purpose: one
// colour query per pixel read, and four whole scans for the rectangle.

#include "trimrect.h"
#include "workbitmap.h"

#include <QColor>
#include <QString>

namespace kavelo::reference {

// Anything but exactly white, red, green and blue each 255, is ink.
inline bool ink(const WorkBitmap &bitmap, int x, int y)
{
    const QRgb colour = bitmap.pixels().pixel(x, y);
    return !(qRed(colour) == 255 && qGreen(colour) == 255 && qBlue(colour) == 255);
}

inline bool columnHasInk(const WorkBitmap &bitmap, int x)
{
    for (int y = 0; y < bitmap.height(); ++y)
        if (ink(bitmap, x, y))
            return true;
    return false;
}

inline bool rowHasInk(const WorkBitmap &bitmap, int y)
{
    for (int x = 0; x < bitmap.width(); ++x)
        if (ink(bitmap, x, y))
            return true;
    return false;
}

// False, and rect untouched, for a bitmap 0 wide or 0 high. Each scan keeps its
// counter where it stopped: a forward scan that finds nothing stores the counter
// less 1, a backward one the counter plus 2.
inline bool trimRect(const WorkBitmap &bitmap, TrimRect &rect)
{
    const int width = bitmap.width();
    const int height = bitmap.height();
    if (width == 0 || height == 0)
        return false;
    int x = 0;
    while (x < width && !columnHasInk(bitmap, x))
        ++x;
    rect.Left = x == width ? x - 1 : x;
    int y = 0;
    while (y < height && !rowHasInk(bitmap, y))
        ++y;
    rect.Top = y == height ? y - 1 : y;
    x = width - 1;
    while (x >= 0 && !columnHasInk(bitmap, x))
        --x;
    rect.Right = x == -1 ? x + 2 : x + 1;
    y = height - 1;
    while (y >= 0 && !rowHasInk(bitmap, y))
        --y;
    rect.Bottom = y == -1 ? y + 2 : y + 1;
    return true;
}

// The area a composer covers: four zeros, then the trim rectangle when trimming,
// else the whole bitmap.
inline TrimRect area(const WorkBitmap &bitmap, bool trim)
{
    TrimRect rect;
    if (trim)
        trimRect(bitmap, rect);
    else
        rect = {0, 0, bitmap.width(), bitmap.height()};
    return rect;
}

// Pairs of rows while y < Bottom - 1, then the leftover row when Bottom - Top is
// odd, negative odd values included. Signed comparisons throughout.
inline QString compact(const WorkBitmap &bitmap, const TrimRect &rect)
{
    QString banner;
    for (qint32 y = rect.Top; y < rect.Bottom - 1; y += 2) {
        for (qint32 x = rect.Left; x < rect.Right; ++x) {
            const bool top = ink(bitmap, x, y);
            const bool bottom = ink(bitmap, x, y + 1);
            if (!top && !bottom)
                banner += u' ';
            else if (!top && bottom)
                banner += u',';
            else if (top && !bottom)
                banner += u'\'';
            else
                banner += u';';
        }
        banner += u"\r\n";
    }
    const qint32 rows = rect.Bottom - rect.Top;
    if (rows % 2 == 1 || rows % 2 == -1) {
        for (qint32 x = rect.Left; x < rect.Right; ++x)
            banner += ink(bitmap, x, rect.Bottom - 1) ? u'\'' : u' ';
        banner += u"\r\n";
    }
    return banner;
}

inline QString ordinary(const WorkBitmap &bitmap, const TrimRect &rect, const QString &dot,
                        const QString &space)
{
    QString banner;
    for (qint32 y = rect.Top; y < rect.Bottom; ++y) {
        for (qint32 x = rect.Left; x < rect.Right; ++x)
            banner += ink(bitmap, x, y) ? dot : space;
        banner += u"\r\n";
    }
    return banner;
}

} // namespace kavelo::reference
