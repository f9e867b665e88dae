#pragma once

#include "colour/colouredbanner.h"
#include "kavelo/banner.h"
#include "kavelo/result.h"

#include <QByteArray>
#include <QRgb>
#include <QString>

#include <string>
#include <vector>

namespace kavelo::api {

// Between the API's standard types and the engine's Qt ones.

inline QString qstring(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline std::string utf8(const QString &text)
{
    return text.toStdString();
}

inline QByteArray bytesOf(const std::vector<std::uint8_t> &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

inline QRgb rgbOf(const Colour &colour)
{
    return qRgba(colour.red, colour.green, colour.blue, colour.alpha);
}

inline Colour colourOf(QRgb rgb)
{
    return {std::uint8_t(qRed(rgb)), std::uint8_t(qGreen(rgb)), std::uint8_t(qBlue(rgb)), std::uint8_t(qAlpha(rgb))};
}

inline Error failure(Status status, const QString &message)
{
    return {status, utf8(message)};
}

// The banner's rows as the engine's coloured cells: what its encoders write.
std::vector<ColouredRow> colouredRows(const Banner &banner);

} // namespace kavelo::api
