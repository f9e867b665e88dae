/*
 * Rewrites a PNG byte stream chunk by chunk. After the signature check it walks each length, type,
 * data, CRC chunk and copies every chunk whose type is not in DroppedTypes. It inserts freshly
 * built sRGB and pHYs chunks right after IHDR, with chunk and crc32 forming them.
 */
#include "tools/emblem/pngchunks.h"

#include <QtEndian>

#include <algorithm>
#include <array>

namespace {

const QByteArray Signature("\x89PNG\r\n\x1a\n", 8);
constexpr quint32 PixelsPerMetre = 2835;
constexpr char PerceptualIntent = 0;
constexpr char UnitMetre = 1;

// The chunks this rewrite replaces or drops.
const std::array<QByteArray, 9> DroppedTypes = {"sRGB", "gAMA", "cHRM", "iCCP", "pHYs", "tEXt", "zTXt", "iTXt", "tIME"};

quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray chunk(const QByteArray &type, const QByteArray &data)
{
    const QByteArray typeAndData = type + data;
    // The CRC covers type and data but not the length field.
    return bigEndian(quint32(data.size())) + typeAndData + bigEndian(crc32(typeAndData));
}

} // namespace

QByteArray withStandardChunks(const QByteArray &png)
{
    if (!png.startsWith(Signature))
        return {};

    QByteArray out = Signature;
    qsizetype pos = Signature.size();
    // 12 bytes is the fixed overhead: length, type and CRC, four bytes each.
    while (pos + 12 <= png.size()) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + pos);
        // A length running past the end of the input makes the result empty.
        if (length > quint32(png.size() - pos - 12))
            return {};
        const QByteArray type = png.mid(pos + 4, 4);
        const qsizetype whole = 12 + qsizetype(length);
        if (std::find(DroppedTypes.begin(), DroppedTypes.end(), type) == DroppedTypes.end())
            out += png.mid(pos, whole);
        if (type == "IHDR") {
            out += chunk("sRGB", QByteArray(1, PerceptualIntent));
            out += chunk("pHYs", bigEndian(PixelsPerMetre) + bigEndian(PixelsPerMetre) + QByteArray(1, UnitMetre));
        }
        pos += whole;
    }
    // Leftover bytes too short for a chunk also make the result empty; copied chunks' CRCs are not
    // checked.
    return pos == png.size() ? out : QByteArray();
}
