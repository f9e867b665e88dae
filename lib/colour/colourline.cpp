/*
 * Turns one drawn banner line into coloured ink and then coloured cells, picking the plain
 * colouring or the one that redraws the text to tell colour-glyph pixels from the pen's.
 */
#include "colour/colourline.h"

#include "colour/colourstage.h"
#include "compose/makebanner.h"
#include "draw/rendertext.h"

namespace kavelo {

QImage colouredInk(WorkBitmap &redrawn, FontContext &fonts, const BannerRequest &otherPenRequest,
                   const ColourSource &source, const QString &text, const PixelView &pixels, const TrimRect &area)
{
    // Without pictures every ink pixel is the pen's, so no second drawing is made.
    if (!pixels.pictures)
        return colourInk(pixels, area, source);
    // redrawn is overwritten, and colourInk reads it at the same coordinates as pixels, so both
    // must share one layout.
    RenderText(redrawn, fonts, text, otherPenRequest.font, drawStyleOf(otherPenRequest));
    return colourInk(pixels, redrawn.view(), area, source);
}

ColouredBanner colouredLine(WorkBitmap &redrawn, FontContext &fonts, const BannerRequest &otherPenRequest,
                            const CellStrings &strings, const ColourSource &source, const QString &text,
                            const PixelView &pixels, const CellGrid &cells)
{
    return colourCells(colouredInk(redrawn, fonts, otherPenRequest, source, text, pixels, cells.area), cells, strings);
}

} // namespace kavelo
