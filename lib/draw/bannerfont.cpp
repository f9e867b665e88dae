/*
 * Converts between point sizes and pixel heights, and builds a QFont from a BannerFont's plain
 * values.
 */
#include "draw/bannerfont.h"

#include <cstdlib>

namespace kavelo {

namespace {

// a x b / c to the nearest integer, halves away from zero.
int mulDivRounded(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    const long long quotient = product / c;
    const long long remainder = product % c;
    // Division truncates toward zero, so a remainder of at least half the divisor steps one away
    // from zero: 100 x 96 = 9600, and 9600 / 72 = 133 remainder 24; 48 < 72, so the result stays
    // 133.
    const int sign = (product < 0) != (c < 0) ? -1 : 1;
    return static_cast<int>(2 * std::llabs(remainder) >= std::llabs(c) ? quotient + sign : quotient);
}

} // namespace

int pointsToPixelHeight(int points, int ppi)
{
    return mulDivRounded(points, ppi, 72);
}

int pixelHeightToPoints(int pixelHeight, int ppi)
{
    return mulDivRounded(pixelHeight, 72, ppi);
}

QFont BannerFont::toQFont() const
{
    QFont font(face);
    if (!style.isEmpty())
        font.setStyleName(style);
    font.setPixelSize(pixelHeight);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    // With Default, the font's own pitch is left as it is.
    if (pitch != FontPitch::Default)
        font.setFixedPitch(pitch == FontPitch::Fixed);
    return font;
}

} // namespace kavelo
