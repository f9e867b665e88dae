#include "forms/refresh.h"

#include "compose/modes.h"
#include "engine/bannerrequest.h"

namespace kavelo {

bool CanMakeBanner(const BannerRequest &request)
{
    return isComplete(request);
}

void ClearBanner(BannerOutputs &outputs)
{
    outputs.setBannerText(QString());
}

void UpdateBanner(const BannerRequest &request, WorkBitmap &bitmap, FontContext &fonts, BannerOutputs &outputs)
{
    const ModeSpec *mode = modeAt(request.modeIndex);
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
