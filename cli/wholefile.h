#pragma once

#include <QByteArray>
#include <QString>

namespace kavelo {

// Writes the bytes to path whole or not at all, every write and flush checked.
// A regular file (or a new one) is written to a new file in its folder, flushed
// to the disk and renamed to path; until then, and on any failure, path stays
// as it was. "-", a named pipe or a character device is written into as it is.
// Anything else (a directory, a socket, a block device) is refused. Empty, or
// why the bytes could not be written.
QString writeWhole(const QString &path, const QByteArray &bytes);

} // namespace kavelo
