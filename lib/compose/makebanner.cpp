/*
 * Turns a banner request into cells and then text: the text is drawn into the work bitmap, the
 * trim flag picks the area, and the pixels are composed in the request's mode. drawStyleOf and
 * MakeCells use modeAt's result directly, so callers pass only requests that name a mode, as
 * isComplete checks.
 */
#include "compose/makebanner.h"

#include "compose/composer.h"
#include "compose/modes.h"
#include "draw/rendertext.h"
#include "draw/workbitmap.h"
#include "encode/celltext.h"
#include "engine/bannerrequest.h"

namespace kavelo {

bool isComplete(const BannerRequest &request)
{
    if (request.text.isEmpty() || request.sizeText.isEmpty())
        return false;
    const ModeSpec *mode = modeAt(request.modeIndex);
    if (!mode)
        return false;
    // Ordinary mode writes the dot and space strings, so it needs both; modes with glyphs never
    // read them.
    return !mode->usesDotSpace() || (!request.dot.isEmpty() && !request.space.isEmpty());
}

DrawStyle drawStyleOf(const BannerRequest &request)
{
    return {stretchFor(*modeAt(request.modeIndex), request.cellAspect), request.leastCoverage};
}

CellGrid MakeCells(const BannerRequest &request, WorkBitmap &bitmap, FontContext &fonts)
{
    RenderText(bitmap, fonts, request.text, request.font, drawStyleOf(request));
    const PixelView pixels = bitmap.view();
    return compose(pixels, bannerArea(pixels, request.trim), *modeAt(request.modeIndex));
}

QString MakeBanner(const BannerRequest &request, WorkBitmap &bitmap, FontContext &fonts)
{
    return cellText(MakeCells(request, bitmap, fonts), request.dot, request.space);
}

} // namespace kavelo
