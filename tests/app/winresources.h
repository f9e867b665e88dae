#pragma once

// Readers for the Windows resource formats the tests check: compiled resource
// files (.res), icon files (.ico) and their groups, and version information.
// Each returns std::nullopt for input that is cut short or inconsistent.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace winres {

enum : int { TypeIcon = 3, TypeGroupIcon = 14, TypeVersion = 16, TypeManifest = 24 };

struct Resource {
    QVariant type; // int for a numbered type, QString for a named one
    QVariant name; // likewise
    quint16 language = 0;
    QByteArray data;
};

std::optional<QList<Resource>> readResFile(const QByteArray &res);

// One entry of an icon file's directory or of an icon group.
struct IconEntry {
    int width = 0; // 256 where the file says 0
    int height = 0;
    int colourCount = 0;
    int planes = 0;
    int bitCount = 0;
    quint32 bytes = 0;
    quint32 offsetOrId = 0; // file offset in an .ico, resource id in a group
};

std::optional<QList<IconEntry>> readIcoDirectory(const QByteArray &ico);
std::optional<QList<IconEntry>> readIconGroup(const QByteArray &group);

// The BITMAPINFOHEADER fields an icon image is checked for.
struct BitmapHeader {
    int headerSize = 0;
    int width = 0;
    int height = 0; // twice the icon's: the pixel rows and the AND mask
    int planes = 0;
    int bitCount = 0;
    int compression = 0;
    int coloursUsed = 0;
};

std::optional<BitmapHeader> readBitmapHeader(const QByteArray &image);

struct VersionNode {
    QString key;
    bool text = false;
    QByteArray value; // binary values as stored; text values as UTF-16LE
    QList<VersionNode> children;

    QString textValue() const; // without the terminating NULs
    const VersionNode *child(const QString &childKey) const;
};

std::optional<VersionNode> readVersionInfo(const QByteArray &data);

} // namespace winres
