#pragma once

#include "compose/cells.h"

#include <QString>

namespace kavelo {

class FontContext;
class WorkBitmap;
struct BannerRequest;
struct DrawStyle;

// Whether the request names a mode and has what the mode reads: a text and a
// size, and the dot and space strings where the mode uses them.
bool isComplete(const BannerRequest &request);

// How the request's text is drawn for its mode; the request names a mode.
DrawStyle drawStyleOf(const BannerRequest &request);

// The request's banner as cells: drawn into the bitmap in its draw style, then
// composed in the request's mode over the area its trim flag picks. The request
// must name a mode and hold what the mode reads.
CellGrid MakeCells(const BannerRequest &request, WorkBitmap &bitmap, FontContext &fonts);

// The same banner as the banner box shows it: its cells as text, rows ended by CR LF.
QString MakeBanner(const BannerRequest &request, WorkBitmap &bitmap, FontContext &fonts);

} // namespace kavelo
