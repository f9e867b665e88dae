#pragma once

#include "forms/refresh.h"

#include <QString>
#include <QStringList>

namespace kavelo::test {

// Lines of a text box holding text, not counting an empty last line: 0 exactly
// when the text is empty.
int countLines(const QString &text);

// The window's controls as one refresh sees them, as plain values.
class FakeOutputs : public BannerOutputs {
public:
    void setDotSpaceEnabled(bool enabled) override;
    void setBannerText(const QString &text) override;
    int bannerLineCount() const override;
    void setCopyEnabled(bool enabled) override;

    // Writes every call down in calls, in order. Off unless asked for: the soak and
    // the benches refresh thousands of times.
    bool recordCalls = false;
    mutable QStringList calls;

    bool dotSpaceEnabled = false;
    QString bannerText;
    bool copyEnabled = false;

private:
    void record(const QString &call) const;
};

} // namespace kavelo::test
