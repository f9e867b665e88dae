#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kavelo {

// Files read whole (fonts, character lists) are regular files, once links are
// followed, and of a bounded size: a named pipe would block the reader, a device
// never end, and a file larger than the bound is refused before it is held.

// The most a file or a font unpacked from an archive may hold: more than any
// font or list of characters needs.
inline constexpr qint64 largestInputFile = qint64(64) << 20;

struct FileRead {
    std::optional<QByteArray> bytes;
    // Why there are none: "a named pipe, not a regular file", "larger than 64 MiB",
    // or what the system says.
    QString why;
};

// The bytes of a regular file of at most largest bytes. Anything else is not
// opened for reading, let alone read.
FileRead readRegularFile(const QString &path, qint64 largest = largestInputFile);

// "larger than 64 MiB": the words for a file or an archive member beyond largest.
QString largerThan(qint64 largest);

} // namespace kavelo
