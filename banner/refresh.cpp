#include "refresh.h"

#include "bannerrequest.h"
#include "composer.h"

namespace kavelo {

int countLines(const QString &text)
{
    if (text.isEmpty())
        return 0;
    int breaks = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\r') {
            ++breaks;
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (text.at(i) == u'\n') {
            ++breaks;
        }
    }
    const bool lastLineEmpty = text.back() == u'\r' || text.back() == u'\n';
    return breaks + 1 - (lastLineEmpty ? 1 : 0);
}

bool CanMakeBanner(const BannerRequest &request)
{
    if (request.text.isEmpty())
        return false;
    if (request.sizeText.isEmpty())
        return false;
    switch (request.modeIndex) {
    case CompactMode:
    case HalfBlockMode:
    case QuadrantMode:
    case BrailleMode:
        return true;   // modes that read no dot or space string
    case OrdinaryMode:
        break;
    default:
        return false;
    }
    if (request.dot.isEmpty())
        return false;
    return !request.space.isEmpty();
}

void ClearBanner(BannerOutputs &outputs)
{
    outputs.setBannerText(QString());
}

void UpdateBanner(const BannerRequest &request, WorkBitmap &bitmap, BannerOutputs &outputs)
{
    outputs.setDotSpaceEnabled(request.modeIndex == OrdinaryMode);
    if (!CanMakeBanner(request))
        ClearBanner(outputs);
    else
        outputs.setBannerText(MakeBanner(request, bitmap));
    // From the banner box as it now stands, not from the validity test: a
    // valid request can still give an empty banner.
    outputs.setCopyEnabled(outputs.bannerLineCount() != 0);
}

} // namespace kavelo
