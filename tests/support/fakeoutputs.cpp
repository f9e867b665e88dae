/*
 * Implements the fake controls. Each setter writes a call name through record before storing its
 * value, and bannerLineCount records too, so a test can check the order of calls a refresh makes.
 * record is const and calls is mutable, which lets the const line count be written down.
 */
#include "tests/support/fakeoutputs.h"

namespace kavelo::test {

int countLines(const QString &text)
{
    if (text.isEmpty())
        return 0;
    int breaks = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A \r\n pair counts as one break, and a lone \r or \n as one each; "a\r\nb\n" gives 2
        // breaks.
        if (text.at(i) == u'\r') {
            ++breaks;
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (text.at(i) == u'\n') {
            ++breaks;
        }
    }
    // A break at the very end closes the last line without starting another, so "a\n" counts 1
    // line, as does "a".
    const bool lastLineEmpty = text.back() == u'\r' || text.back() == u'\n';
    return breaks + 1 - (lastLineEmpty ? 1 : 0);
}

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
