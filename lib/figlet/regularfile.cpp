/*
 * Reads a file whole only after checking twice that it is regular and no larger than the bound: by
 * stat on the path, then by fstat on the opened descriptor. Each failure returns no bytes and a
 * reason: the system's words for errno, what kind of file it is, or largerThan. Descriptor closes
 * the descriptor on every return after the open.
 */
#include "figlet/regularfile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavelo {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString notRegular(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a directory, not a regular file");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device, not a regular file");
    // Reached only for a mode that is not regular, so any type left after directories, pipes and
    // devices is reported as a socket.
    return QStringLiteral("a socket, not a regular file");
}

class Descriptor {
public:
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    const int fd;
};

} // namespace

QString largerThan(qint64 largest)
{
    // Shown in whole MiB, rounded down: 64 << 20 bytes gives "larger than 64 MiB".
    return QStringLiteral("larger than %1 MiB").arg(largest >> 20);
}

FileRead readRegularFile(const QString &path, qint64 largest)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    // Looked at before opening: opening a named pipe waits for a writer, and
    // opening some devices does something.
    if (::stat(name.constData(), &status) != 0)
        return {std::nullopt, systemError(errno)};
    if (!S_ISREG(status.st_mode))
        return {std::nullopt, notRegular(status.st_mode)};
    // Without waiting, and looked at again, should it have been swapped since.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.fd < 0)
        return {std::nullopt, systemError(errno)};
    if (::fstat(file.fd, &status) != 0)
        return {std::nullopt, systemError(errno)};
    if (!S_ISREG(status.st_mode))
        return {std::nullopt, notRegular(status.st_mode)};
    if (status.st_size > largest)
        return {std::nullopt, largerThan(largest)};

    // Up to its end, which may come later than its size said, never past largest.
    QByteArray bytes(qsizetype(status.st_size), Qt::Uninitialized);
    qsizetype held = 0;
    while (true) {
        if (held == bytes.size()) {
            if (held > largest)
                return {std::nullopt, largerThan(largest)};
            bytes.resize(std::min<qsizetype>(qsizetype(largest) + 1, held + 65536));
        }
        const ssize_t got = ::read(file.fd, bytes.data() + held, std::size_t(bytes.size() - held));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {std::nullopt, systemError(errno)};
        if (got == 0)
            break;
        held += got;
    }
    if (held > largest)
        return {std::nullopt, largerThan(largest)};
    bytes.truncate(held);
    return {std::move(bytes), QString()};
}

} // namespace kavelo
