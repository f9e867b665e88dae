#include "cli/wholefile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdlib>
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

// Every byte, or why not.
QString writeAll(int fd, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            return systemError(errno);
        if (wrote == 0)
            return systemError(ENOSPC);
        done += wrote;
    }
    return {};
}

QString closed(int fd)
{
    return ::close(fd) == 0 || errno == EINTR ? QString() : systemError(errno);
}

// What a new file's permissions are: everyone's read and write, less the umask.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// To a new file beside target, then renamed over it: readers see the old file
// or the whole new one.
QString replaceFile(const QString &target, mode_t mode, const QByteArray &bytes)
{
    const QFileInfo info(target);
    QByteArray temporary = QFile::encodeName(info.path() + QStringLiteral("/.") + info.fileName()) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return systemError(errno);
    QString problem = ::fchmod(fd, mode) != 0 ? systemError(errno) : writeAll(fd, bytes);
    if (problem.isEmpty() && ::fdatasync(fd) != 0)
        problem = systemError(errno);
    const QString closing = closed(fd);
    if (problem.isEmpty())
        problem = closing;
    if (problem.isEmpty() && ::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0)
        problem = systemError(errno);
    if (!problem.isEmpty())
        ::unlink(temporary.constData());
    return problem;
}

// A named pipe or a character device, written into; another kind of file that
// has taken its place since is left alone.
QString writeInto(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return systemError(errno);
    struct stat status;
    QString problem = ::fstat(fd, &status) != 0 ? systemError(errno)
                      : !S_ISFIFO(status.st_mode) && !S_ISCHR(status.st_mode)
                          ? QStringLiteral("it changed into another kind of file while being written")
                          : writeAll(fd, bytes);
    const QString closing = closed(fd);
    return problem.isEmpty() ? closing : problem;
}

QString refused(mode_t mode)
{
    const QString kind = S_ISDIR(mode)    ? QStringLiteral("a directory")
                         : S_ISBLK(mode)  ? QStringLiteral("a block device")
                         : S_ISSOCK(mode) ? QStringLiteral("a socket")
                                          : QStringLiteral("not a file");
    return QStringLiteral("%1; a font is written to a file, a named pipe, a character device or - (standard "
                          "output)")
        .arg(kind);
}

} // namespace

QString writeWhole(const QString &path, const QByteArray &bytes)
{
    // Past a file-size limit a write then fails with EFBIG, said as any other
    // failure, rather than the signal ending the program part way.
    std::signal(SIGXFSZ, SIG_IGN);
    if (path == QLatin1String("-"))
        return writeAll(STDOUT_FILENO, bytes);
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        if (errno != ENOENT)
            return systemError(errno);
        return replaceFile(path, newFileMode(), bytes);
    }
    if (S_ISREG(status.st_mode))
        return replaceFile(QFileInfo(path).canonicalFilePath(), status.st_mode & 07777, bytes);
    if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode))
        return writeInto(path, bytes);
    return refused(status.st_mode);
}

} // namespace kavelo
