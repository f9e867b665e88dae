/*
 * Checks whether a request can make a banner, makes it by drawing the text and composing its area
 * in the request's mode, and fills the outputs. UpdateBanner sets the dot and space enabling, then
 * the banner text, then the copy enabling, which reads the text just set.
 */
#include "banner/refresh.h"

#include "banner/bannerrequest.h"
#include "banner/composer.h"
#include "banner/modes.h"
#include "banner/rendertext.h"
#include "banner/workbitmap.h"

namespace kavelo {

bool CanMakeBanner(const BannerRequest &request)
{
    // A request is refused when its text or size text is empty, its mode index names no mode, or
    // its mode uses dot and space strings and either one is empty.
    if (request.text.isEmpty() || request.sizeText.isEmpty())
        return false;
    const ModeSpec *mode = modeAt(request.modeIndex);
    if (!mode)
        return false;
    return !mode->usesDotSpace() || (!request.dot.isEmpty() && !request.space.isEmpty());
}

void ClearBanner(BannerOutputs &outputs)
{
    outputs.setBannerText(QString());
}

DrawStyle drawStyleOf(const BannerRequest &request)
{
    // modeAt is dereferenced without a check, so the request must already have passed
    // CanMakeBanner.
    return {stretchFor(*modeAt(request.modeIndex), request.cellAspect), request.leastCoverage};
}

QString MakeBanner(const BannerRequest &request, WorkBitmap &bitmap, FontContext &fonts)
{
    RenderText(bitmap, fonts, request.text, request.font, drawStyleOf(request));
    const PixelView pixels = bitmap.view();
    return compose(pixels, bannerArea(pixels, request.trim), *modeAt(request.modeIndex), request.dot, request.space);
}

void UpdateBanner(const BannerRequest &request, WorkBitmap &bitmap, FontContext &fonts, BannerOutputs &outputs)
{
    const ModeSpec *mode = modeAt(request.modeIndex);
    // The dot and space controls follow the selected mode alone, even when the rest of the request
    // is not valid.
    outputs.setDotSpaceEnabled(mode && mode->usesDotSpace());
    if (!CanMakeBanner(request))
        ClearBanner(outputs);
    else
        outputs.setBannerText(MakeBanner(request, bitmap, fonts));
    // From the banner box as it now stands, not from the validity test: a
    // valid request can still give an empty banner.
    outputs.setCopyEnabled(outputs.bannerLineCount() != 0);
}

} // namespace kavelo
