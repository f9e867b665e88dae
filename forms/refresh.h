#pragma once

#include "compose/makebanner.h"

#include <QString>

namespace kavelo {

class FontContext;
class WorkBitmap;
struct BannerRequest;

// What one refresh writes. The window implements it over its controls; the engine
// knows nothing of widgets.
class BannerOutputs {
public:
    virtual ~BannerOutputs() = default;
    virtual void setDotSpaceEnabled(bool enabled) = 0;
    // The whole banner box text in one assignment; unchanged text leaves it untouched.
    virtual void setBannerText(const QString &text) = 0;
    virtual int bannerLineCount() const = 0;
    virtual void setCopyEnabled(bool enabled) = 0;
};

// Whether the request names a mode and has what the mode reads: a text and a
// size, and the dot and space strings where the mode uses them.
bool CanMakeBanner(const BannerRequest &request);

void ClearBanner(BannerOutputs &outputs);

// Field enabling, validity test, compose or clear, then the copy button from the
// banner box. A failure while drawing or composing propagates, leaving the banner
// box and the copy button as they were.
void UpdateBanner(const BannerRequest &request, WorkBitmap &bitmap, FontContext &fonts, BannerOutputs &outputs);

} // namespace kavelo
