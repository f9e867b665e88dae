/*
 * Parses Windows binary resource formats held in byte arrays: a .res file into its entries, an
 * .ico directory or an icon group into IconEntry lists, an icon image's bitmap header, and a
 * version-info block into a tree of VersionNode. Every parser reads through a Reader whose ok flag
 * turns false on the first out-of-bounds read and stays false. A failed read returns 0, so a
 * parser can read a group of fields with no early exits and then check ok once. readNode recurses
 * into children, and each child must end within its parent's length.
 */
#include "tests/app/winresources.h"

#include <QtEndian>

namespace winres {

namespace {

// Three 16-bit words: reserved, type and entry count.
constexpr qsizetype IconDirHeaderSize = 6;
// An .ico entry ends in a 32-bit file offset (12 + 4 bytes); a group entry ends in a 16-bit
// resource id (12 + 2).
constexpr qsizetype IcoEntrySize = 16;
constexpr qsizetype GroupEntrySize = 14;

qsizetype alignedTo4(qsizetype offset)
{
    // Rounds up to a multiple of 4, e.g. 13 becomes 16 and 16 stays 16.
    return (offset + 3) & ~qsizetype(3);
}

// Bounds-checked little-endian reads; a read past the end clears ok.
class Reader {
public:
    explicit Reader(const QByteArray &bytes) : data(bytes) {}

    // Out of range reads give 0 and leave ok false.
    quint8 u8(qsizetype at) { return fits(at, 1) ? quint8(data[at]) : 0; }
    quint16 u16(qsizetype at) { return fits(at, 2) ? qFromLittleEndian<quint16>(data.constData() + at) : 0; }
    quint32 u32(qsizetype at) { return fits(at, 4) ? qFromLittleEndian<quint32>(data.constData() + at) : 0; }

    // A NUL-terminated UTF-16 string starting at *at; *at ends past the NUL.
    QString string(qsizetype *at)
    {
        QString out;
        // Stops at the NUL or at the first failed read; after a failure *at still moves on, but ok
        // is already false.
        for (quint16 unit = u16(*at); ok && unit != 0; unit = u16(*at)) {
            out.append(QChar(unit));
            *at += 2;
        }
        *at += 2;
        return out;
    }

    // A resource type or name: 0xFFFF then a number, or a string.
    QVariant typeOrName(qsizetype *at)
    {
        // The numbered form takes 4 bytes and comes back as an int in the QVariant.
        if (u16(*at) == 0xffff) {
            const int number = u16(*at + 2);
            *at += 4;
            return number;
        }
        return string(at);
    }

    bool fits(qsizetype at, qsizetype size)
    {
        // Sticky: once ok is false, every later check fails, even for offsets that are in range.
        ok = ok && at >= 0 && size >= 0 && at + size <= data.size();
        return ok;
    }

    // A reference, so the Reader must not outlive the bytes it reads.
    const QByteArray &data;
    bool ok = true;
};

std::optional<QList<IconEntry>> readDirectory(const QByteArray &bytes, qsizetype entrySize)
{
    Reader in(bytes);
    // Reserved word 0 and type 1; anything else is not an icon directory.
    if (in.u16(0) != 0 || in.u16(2) != 1)
        return std::nullopt;
    const int count = in.u16(4);
    QList<IconEntry> entries;
    for (int i = 0; i < count; ++i) {
        // Entry i starts after the header, e.g. the third .ico entry (i = 2) at 6 + 2 * 16 = 38.
        const qsizetype at = IconDirHeaderSize + i * entrySize;
        IconEntry entry;
        // The byte at at + 3 is skipped; a stored 0 means 256.
        entry.width = in.u8(at) == 0 ? 256 : in.u8(at);
        entry.height = in.u8(at + 1) == 0 ? 256 : in.u8(at + 1);
        entry.colourCount = in.u8(at + 2);
        entry.planes = in.u16(at + 4);
        entry.bitCount = in.u16(at + 6);
        entry.bytes = in.u32(at + 8);
        entry.offsetOrId = entrySize == IcoEntrySize ? in.u32(at + 12) : in.u16(at + 12);
        entries.append(entry);
    }
    // One check covers every entry, so a count larger than the data holds rejects the whole
    // directory.
    if (!in.ok)
        return std::nullopt;
    return entries;
}

std::optional<VersionNode> readNode(Reader &in, qsizetype start, qsizetype *end)
{
    const quint16 length = in.u16(start);
    const quint16 valueLength = in.u16(start + 2);
    VersionNode node;
    // Type word 1 marks text; any other value is read as binary.
    node.text = in.u16(start + 4) == 1;
    qsizetype at = start + 6;
    node.key = in.string(&at);
    at = alignedTo4(at);
    // For text, valueLength counts UTF-16 units, so 5 units take 10 bytes.
    const qsizetype valueBytes = node.text ? 2 * qsizetype(valueLength) : valueLength;
    *end = start + length;
    // length of at least 6 keeps the three header words inside the node, and the value must end
    // within the node's length.
    if (!in.ok || length < 6 || !in.fits(start, length) || at + valueBytes > *end)
        return std::nullopt;
    node.value = in.data.mid(at, valueBytes);
    at = alignedTo4(at + valueBytes);
    // Children fill the rest of the node. Each child is at least 6 bytes long or is rejected, so
    // at always moves forward and the loop ends.
    while (at < *end) {
        qsizetype childEnd = 0;
        const std::optional<VersionNode> child = readNode(in, at, &childEnd);
        if (!child || childEnd > *end)
            return std::nullopt;
        node.children.append(*child);
        // Siblings are padded to 4-byte boundaries.
        at = alignedTo4(childEnd);
    }
    return node;
}

} // namespace

std::optional<QList<Resource>> readResFile(const QByteArray &res)
{
    Reader in(res);
    QList<Resource> resources;
    qsizetype at = 0;
    while (at < res.size()) {
        const quint32 dataSize = in.u32(at);
        const quint32 headerSize = in.u32(at + 4);
        qsizetype field = at + 8;
        Resource resource;
        resource.type = in.typeOrName(&field);
        resource.name = in.typeOrName(&field);
        field = alignedTo4(field);
        // The language word sits 6 bytes past the aligned name, after a 32-bit field and a 16-bit
        // field.
        resource.language = in.u16(field + 6);
        // headerSize counts from the start of this entry, including the two size fields.
        const qsizetype dataStart = at + headerSize;
        if (!in.ok || !in.fits(dataStart, dataSize))
            return std::nullopt;
        resource.data = res.mid(dataStart, dataSize);
        // A .res file starts with an empty entry that marks it as 32-bit.
        if (!(dataSize == 0 && resource.type == QVariant(0)))
            resources.append(resource);
        // Each next header starts on a 4-byte boundary.
        at = alignedTo4(dataStart + dataSize);
    }
    return resources;
}

std::optional<QList<IconEntry>> readIcoDirectory(const QByteArray &ico)
{
    return readDirectory(ico, IcoEntrySize);
}

std::optional<QList<IconEntry>> readIconGroup(const QByteArray &group)
{
    return readDirectory(group, GroupEntrySize);
}

std::optional<BitmapHeader> readBitmapHeader(const QByteArray &image)
{
    Reader in(image);
    BitmapHeader header;
    // Fields at their BITMAPINFOHEADER offsets; the fields between compression and the colour
    // count are skipped.
    header.headerSize = int(in.u32(0));
    header.width = int(in.u32(4));
    header.height = int(in.u32(8));
    header.planes = in.u16(12);
    header.bitCount = in.u16(14);
    header.compression = int(in.u32(16));
    header.coloursUsed = int(in.u32(32));
    // The colour count at offset 32 is the last read, so any image shorter than 36 bytes gives
    // nullopt.
    if (!in.ok)
        return std::nullopt;
    return header;
}

QString VersionNode::textValue() const
{
    QString out;
    // Reads byte pairs; a trailing odd byte is ignored.
    for (qsizetype at = 0; at + 1 < value.size(); at += 2)
        out.append(QChar(qFromLittleEndian<quint16>(value.constData() + at)));
    // Strips every trailing NUL, e.g. "1.0\0\0" becomes "1.0".
    while (out.endsWith(QChar(0)))
        out.chop(1);
    return out;
}

const VersionNode *VersionNode::child(const QString &childKey) const
{
    // The first child with the key wins. The pointer stays valid only while children is unchanged.
    for (const VersionNode &node : children) {
        if (node.key == childKey)
            return &node;
    }
    return nullptr;
}

std::optional<VersionNode> readVersionInfo(const QByteArray &data)
{
    Reader in(data);
    qsizetype end = 0;
    // The root's own length bounds the tree, and any bytes after it are ignored.
    return readNode(in, 0, &end);
}

} // namespace winres
