#pragma once

#include "colour/colour.h"
#include "colour/colouredbanner.h"
#include "compose/trimrect.h"
#include "draw/fontcontext.h"
#include "draw/pixelview.h"
#include "draw/workbitmap.h"
#include "engine/bannerrequest.h"
#include "layout/cellwidths.h"

#include <QString>
#include <QStringList>

namespace kavelo {

// The cells and ink of text's banner line in colour, composed from pixels over
// area into the rows plain: the text drawn once more into redrawn with the
// request's font, whose colour is otherPen's of the one it was drawn in, to tell
// colour glyphs from the pen's; each blank cell as the cells' blank.
ColouredBanner colouredLine(WorkBitmap &redrawn, FontContext &fonts, const BannerRequest &otherPenRequest,
                            const CellStrings &cells, const ColourSource &source, const QString &text,
                            const PixelView &pixels, const TrimRect &area, const QStringList &plain);

} // namespace kavelo
