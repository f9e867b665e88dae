#pragma once

#include "colour/colour.h"
#include "colour/colouredbanner.h"
#include "compose/cells.h"
#include "compose/trimrect.h"
#include "draw/fontcontext.h"
#include "draw/pixelview.h"
#include "draw/workbitmap.h"
#include "engine/bannerrequest.h"
#include "layout/cellwidths.h"

#include <QImage>
#include <QString>

namespace kavelo {

// The coloured ink of text's banner line, drawn in pixels, over area. Where the
// drawing holds colour glyphs, the text is drawn once more into redrawn with the
// request's font, whose colour is otherPen's of the one it was drawn in: only
// that tells a colour glyph's pixels from the pen's where they meet.
QImage colouredInk(WorkBitmap &redrawn, FontContext &fonts, const BannerRequest &otherPenRequest,
                   const ColourSource &source, const QString &text, const PixelView &pixels, const TrimRect &area);

// The cells and ink of text's banner line in colour: its cells composed from
// the pixels, each written as the strings say.
ColouredBanner colouredLine(WorkBitmap &redrawn, FontContext &fonts, const BannerRequest &otherPenRequest,
                            const CellStrings &strings, const ColourSource &source, const QString &text,
                            const PixelView &pixels, const CellGrid &cells);

} // namespace kavelo
