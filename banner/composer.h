#pragma once

#include "trimrect.h"

#include <QString>

namespace kavelo {

class WorkBitmap;
struct BannerRequest;

// The area a banner covers: the trim rectangle when trimming, else the whole bitmap.
TrimRect bannerArea(const WorkBitmap &bitmap, bool trim);

// Bitmap in, banner text out. Every line ends in CR LF.
QString composeCompact(const WorkBitmap &bitmap, const TrimRect &area);
QString composeOrdinary(const WorkBitmap &bitmap, const TrimRect &area,
                        const QString &dot, const QString &space);
// Cell modes: one character for each cell of pixels, walked from the area's top
// left; a cell cut by the area's right or bottom edge counts the pixels it lacks
// as blank. Half blocks take cells 1 wide and 2 high (space, upper, lower, full
// block), quadrants 2 x 2 (space and the 15 quadrant characters), braille 2 x 4
// (U+2800 plus the dot bits; the blank cell is U+2800 itself).
QString composeHalfBlock(const WorkBitmap &bitmap, const TrimRect &area);
QString composeQuadrant(const WorkBitmap &bitmap, const TrimRect &area);
QString composeBraille(const WorkBitmap &bitmap, const TrimRect &area);

// Draw the request's text into the bitmap, then compose.
QString MakeBannerCompact(const BannerRequest &request, WorkBitmap &bitmap);
QString MakeBannerOrdinary(const BannerRequest &request, WorkBitmap &bitmap);
// The banner of an area of a drawn bitmap in the request's mode, which must be
// one of the five.
QString composeBanner(const BannerRequest &request, const WorkBitmap &bitmap, const TrimRect &area);
// Draw the request's text into the bitmap, then compose in the request's mode.
QString MakeBanner(const BannerRequest &request, WorkBitmap &bitmap);

// What a mode makes its banner of: how many pixels across one character stands
// for, and the character (or ordinary mode's space string) of a cell without ink.
struct ModeCell {
    int pixelsWide = 1;
    QString blank;
};
ModeCell modeCell(const BannerRequest &request);

} // namespace kavelo
