#pragma once

#include "encode/colourcodes.h"

#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QStringView>

// Colour codes in kavelo-banner's output read back, cell by cell.

// One character of output with the colours it was written in; 0 for none.
struct Shown {
    QString text;
    QRgb foreground = 0;
    QRgb background = 0;
};
using ShownRow = QList<Shown>;

// Output read back: each row's characters and colours, or why it could not be.
struct Decoded {
    QList<ShownRow> rows;
    QString error;
    bool coded = false; // any code at all

    // The text without its codes, rows ending in LF.
    QByteArray plain() const
    {
        QString text;
        for (const ShownRow &row : rows) {
            for (const Shown &shown : row)
                text += shown.text;
            text += u'\n';
        }
        return text.toUtf8();
    }
};

inline QRgb opaque(QRgb colour)
{
    return colour | 0xFF000000u;
}

// How colours come out: the escapes of a depth, or IRC's codes.
enum class Codes { Ansi16, Ansi256, TrueColour, Irc };

inline QList<QStringView> parametersOf(QStringView text)
{
    QList<QStringView> parameters;
    for (QStringView p : text.split(u';'))
        parameters << p;
    return parameters;
}

// Reads SGR sequences as a terminal would, accepting only the forms of one
// depth, and IRC's codes as a client would. In every row with codes the last is
// a reset: nothing after it is coloured.
inline Decoded decode(const QByteArray &out, Codes codes)
{
    Decoded decoded;
    QStringList rows = QString::fromUtf8(out).split(u'\n');
    if (rows.takeLast() != QString())
        return {{}, QStringLiteral("the output does not end a row"), false};
    for (const QString &row : rows) {
        ShownRow shown;
        QRgb foreground = 0;
        QRgb background = 0;
        bool coded = false;
        bool lastWasReset = false;
        const auto fail = [&](const QString &why) {
            decoded.error = QStringLiteral("%1 in %2").arg(why, QString(row).replace(u'\x1b', u'~'));
        };
        for (qsizetype i = 0; i < row.size() && decoded.error.isEmpty();) {
            const QChar c = row.at(i);
            if (codes != Codes::Irc && c == u'\x1b') {
                const qsizetype end = row.indexOf(u'm', i);
                if (i + 1 >= row.size() || row.at(i + 1) != u'[' || end < 0) {
                    fail(QStringLiteral("an escape that is not SGR"));
                    break;
                }
                const QList<QStringView> p = parametersOf(QStringView(row).mid(i + 2, end - i - 2));
                for (qsizetype k = 0; k < p.size() && decoded.error.isEmpty(); ++k) {
                    const int n = p[k].toInt();
                    const bool isBackground = n == 48 || n == 49 || (n >= 40 && n <= 47) || (n >= 100 && n <= 107);
                    QRgb &target = isBackground ? background : foreground;
                    if (n == 0) {
                        foreground = background = 0;
                    } else if (n == 39 || n == 49) {
                        target = 0;
                    } else if ((n == 38 || n == 48) && k + 4 < p.size() && p[k + 1] == u"2"
                               && codes == Codes::TrueColour) {
                        target = qRgb(p[k + 2].toInt(), p[k + 3].toInt(), p[k + 4].toInt());
                        k += 4;
                    } else if ((n == 38 || n == 48) && k + 2 < p.size() && p[k + 1] == u"5" && codes == Codes::Ansi256
                               && p[k + 2].toInt() >= 16 && p[k + 2].toInt() <= 255) {
                        target = kavelo::ansi256Colour(p[k + 2].toInt());
                        k += 2;
                    } else if (codes == Codes::Ansi16 && ((n >= 30 && n <= 37) || (n >= 40 && n <= 47))) {
                        target = opaque(kavelo::ansi16Palette()[std::size_t(n % 10)]);
                    } else if (codes == Codes::Ansi16 && ((n >= 90 && n <= 97) || (n >= 100 && n <= 107))) {
                        target = opaque(kavelo::ansi16Palette()[std::size_t(8 + n % 10)]);
                    } else {
                        fail(QStringLiteral("SGR %1 not of this depth").arg(p[k].toString()));
                    }
                }
                coded = true;
                lastWasReset = QStringView(row).mid(i, end + 1 - i) == u"\x1b[0m";
                i = end + 1;
            } else if (codes == Codes::Irc && (c == u'\x03' || c == u'\x0f' || c == u'\x02')) {
                ++i;
                if (c == u'\x0f')
                    foreground = background = 0;
                // Always two digits, so that digits of the text after them stay text.
                const auto number = [&](QRgb &colour) {
                    if (i + 2 > row.size() || !row.at(i).isDigit() || !row.at(i + 1).isDigit())
                        return fail(QStringLiteral("a colour number not of two digits"));
                    const int n = QStringView(row).mid(i, 2).toInt();
                    if (n >= int(kavelo::mircPalette().size()))
                        return fail(QStringLiteral("colour number %1").arg(n));
                    colour = opaque(kavelo::mircPalette()[std::size_t(n)]);
                    i += 2;
                };
                if (c == u'\x03') {
                    number(foreground);
                    if (i < row.size() && row.at(i) == u',') {
                        ++i;
                        number(background);
                    }
                }
                coded = true;
                lastWasReset = c == u'\x0f';
            } else {
                const qsizetype length = c.isHighSurrogate() ? 2 : 1;
                shown << Shown{row.mid(i, length), foreground, background};
                i += length;
            }
        }
        if (!decoded.error.isEmpty())
            return decoded;
        if (coded && !lastWasReset)
            return {{}, QStringLiteral("a row whose last code is no reset: ") + row, false};
        decoded.coded = decoded.coded || coded;
        decoded.rows << shown;
    }
    return decoded;
}
