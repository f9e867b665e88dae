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

// Draw the request's text into the bitmap, then compose.
QString MakeBannerCompact(const BannerRequest &request, WorkBitmap &bitmap);
QString MakeBannerOrdinary(const BannerRequest &request, WorkBitmap &bitmap);

} // namespace kavelo
