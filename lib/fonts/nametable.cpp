#include "fonts/nametable.h"

#include <QStringDecoder>
#include <QtEndian>

#include <array>
#include <optional>

namespace kavelo {

namespace {

constexpr int platformUnicode = 0;
constexpr int platformMac = 1;
constexpr int platformWindows = 3;

struct NameRecord {
    int platform;
    int encoding;
    int language;
    int name;
    QByteArray bytes;
};

// How much a record is wanted, lower first; none for one whose text cannot be read.
std::optional<int> preference(const NameRecord &record)
{
    constexpr int windowsUsEnglish = 0x0409;
    // Windows language ids keep the primary language in the low ten bits.
    constexpr int primaryLanguage = 0x03FF;
    constexpr int english = 0x09;
    switch (record.platform) {
    case platformUnicode:
        return 1;
    case platformWindows:
        // Symbol, BMP and full repertoire encodings are all UTF-16.
        if (record.encoding != 0 && record.encoding != 1 && record.encoding != 10)
            return std::nullopt;
        if (record.language == windowsUsEnglish)
            return 0;
        // The low ten bits pick the primary language: 0x0809 masks to 0x09 and ranks 2, while
        // 0x0407 masks to 0x07 and ranks 4.
        return (record.language & primaryLanguage) == english ? 2 : 4;
    case platformMac:
        // Only Mac records with encoding 0 and language 0 are read; any other Mac record has no
        // rank.
        if (record.encoding == 0 && record.language == 0)
            return 3;
        return std::nullopt;
    }
    return std::nullopt;
}

QString textOf(const NameRecord &record)
{
    if (record.platform == platformMac)
        return QStringDecoder("macintosh").decode(record.bytes);
    // Records of the Unicode platform are decoded as UTF-16 big-endian too.
    return QStringDecoder(QStringDecoder::Utf16BE).decode(record.bytes);
}

quint16 word(const QByteArray &table, qsizetype at)
{
    // The caller must make sure that two bytes at offset at lie inside the table.
    return qFromBigEndian<quint16>(table.constData() + at);
}

} // namespace

FontNotices noticesOfNameTable(const QByteArray &table)
{
    constexpr qsizetype headerSize = 6;
    constexpr qsizetype recordSize = 12;
    constexpr std::array<int, 3> wanted{0, 13, 14};
    std::array<std::optional<int>, 3> best;
    std::array<QString, 3> texts;
    // A table too short for its header gives all three notices empty.
    if (table.size() < headerSize)
        return {};
    const qsizetype count = word(table, 2);
    const qsizetype storage = word(table, 4);
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype at = headerSize + i * recordSize;
        // The first record that does not fit ends the scan, and no record after it is read.
        if (at + recordSize > table.size())
            break;
        const qsizetype length = word(table, at + 8);
        const qsizetype offset = storage + word(table, at + 10);
        // The text's offset counts from the storage area. Text that runs past the end skips only
        // this record.
        if (offset + length > table.size())
            continue;
        const NameRecord record{word(table, at), word(table, at + 2), word(table, at + 4), word(table, at + 6),
                                table.mid(offset, length)};
        const auto slot = std::find(wanted.begin(), wanted.end(), record.name);
        const std::optional<int> rank = preference(record);
        if (slot == wanted.end() || !rank)
            continue;
        const std::size_t index = std::size_t(slot - wanted.begin());
        // The strict comparison keeps the first of several records of equal rank.
        if (!best[index] || *rank < *best[index]) {
            best[index] = rank;
            texts[index] = textOf(record);
        }
    }
    return {texts[0], texts[1], texts[2]};
}

} // namespace kavelo
