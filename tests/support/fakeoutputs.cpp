#include "tests/support/fakeoutputs.h"

namespace kavelo::test {

void FakeOutputs::setDotSpaceEnabled(bool enabled)
{
    record(enabled ? QStringLiteral("enable fields") : QStringLiteral("disable fields"));
    dotSpaceEnabled = enabled;
}

void FakeOutputs::setBannerText(const QString &text)
{
    record(QStringLiteral("set banner"));
    bannerText = text;
}

int FakeOutputs::bannerLineCount() const
{
    record(QStringLiteral("count lines"));
    return countLines(bannerText);
}

void FakeOutputs::setCopyEnabled(bool enabled)
{
    record(enabled ? QStringLiteral("enable copy") : QStringLiteral("disable copy"));
    copyEnabled = enabled;
}

void FakeOutputs::record(const QString &call) const
{
    if (recordCalls)
        calls << call;
}

} // namespace kavelo::test
