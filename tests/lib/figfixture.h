#pragma once

#include "figlet/figfont.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QTest>

namespace kavelo {

// A FIGlet font's text, small enough to read in a test: the header line, then
// the 102 characters every font holds, each with the rows drawn gives it (none:
// rows of width 0), every row ended by @ and the last by @@; then tagged, as it
// is written.
inline QByteArray figFontText(const QByteArray &header, int height, const QMap<char32_t, QStringList> &drawn,
                              const QByteArray &tagged = {})
{
    QList<char32_t> required;
    for (char32_t code = 32; code < 127; ++code)
        required << code;
    required << 196 << 214 << 220 << 228 << 246 << 252 << 223;
    QString text = QString::fromUtf8(header) + u'\n';
    for (const char32_t code : required) {
        const QStringList rows = drawn.value(code, QStringList(height, QString()));
        for (int row = 0; row < height; ++row)
            text += rows.value(row) + (row + 1 == height ? QStringLiteral("@@\n") : QStringLiteral("@\n"));
    }
    return text.toUtf8() + tagged;
}

// The font of that text, read; a failed test when it cannot be.
inline FigFont parsedFigFont(const QByteArray &text)
{
    FigFontRead read = parseFigFont(text, QStringLiteral("test.flf"));
    if (!read.font) {
        QTest::qFail(qPrintable(read.error), __FILE__, __LINE__);
        return {};
    }
    return std::move(*read.font);
}

} // namespace kavelo
