// kavelo-emblem SOURCE_DIR
// Draws the emblem and writes, under SOURCE_DIR:
//   forms/about.png          the About picture, 64 x 64
//   app/kavelo.ico           the Windows icon group
//   app/icons/kavelo-N.png   the Linux icon sizes (hicolor theme and window icon)

#include "tools/emblem/emblem.h"
#include "tools/emblem/icofile.h"
#include "tools/emblem/pngchunks.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int AboutSize = 64;
constexpr int LinuxSizes[] = {16, 24, 32, 48, 64, 128, 256};

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // An open failure, a short write or a failed flush each report the file's error text and
    // return false.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        err() << "kavelo-emblem: cannot write " << path << ": " << file.errorString() << Qt::endl;
        return false;
    }
    QTextStream(stdout) << "wrote " << path << " (" << bytes.size() << " bytes)" << Qt::endl;
    return true;
}

QByteArray pngFile(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // If saving fails the buffer stays empty, withStandardChunks then returns an empty array, and
    // writePng reports it.
    image.save(&buffer, "PNG");
    return withStandardChunks(bytes);
}

bool writePng(const QString &path, int size)
{
    const QByteArray png = pngFile(drawEmblem(size, fullColours()));
    if (png.isEmpty()) {
        err() << "kavelo-emblem: no PNG for " << path << Qt::endl;
        return false;
    }
    return writeFile(path, png);
}

// The order and depths Windows expects of the program's icon group.
QList<IconImage> iconImages()
{
    QList<IconImage> images;
    // Gives 2 + 8 + 4 = 14 images, with the 256-colour set of four sizes appearing twice.
    for (int size : {32, 16})
        images.append({drawEmblem(size, sixteenColours()), IconDepth::Colours16});
    for (int copy = 0; copy < 2; ++copy) {
        for (int size : {48, 32, 24, 16})
            images.append({drawEmblem(size, fullColours()), IconDepth::Colours256});
    }
    for (int size : {48, 32, 24, 16})
        images.append({drawEmblem(size, fullColours()), IconDepth::Alpha32});
    return images;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        err() << "usage: kavelo-emblem SOURCE_DIR" << Qt::endl;
        return 2;
    }
    const QDir source(QString::fromLocal8Bit(argv[1]));
    if (!source.exists(QStringLiteral("forms")) || !source.exists(QStringLiteral("app"))) {
        err() << "kavelo-emblem: " << source.path() << " is not the Kavelo source tree" << Qt::endl;
        return 2;
    }
    // The result is not checked; if the folder cannot be made, the later writes there fail and are
    // reported.
    source.mkpath(QStringLiteral("app/icons"));

    bool ok = writePng(source.filePath(QStringLiteral("forms/about.png")), AboutSize);
    // The call comes before "&& ok", so every file is still written after an earlier failure.
    ok = writeFile(source.filePath(QStringLiteral("app/kavelo.ico")), icoFile(iconImages())) && ok;
    for (int size : LinuxSizes)
        ok = writePng(source.filePath(QStringLiteral("app/icons/kavelo-%1.png").arg(size)), size) && ok;
    // Exit 2 means bad arguments or not the source tree, 1 means some file failed, and 0 means all
    // were written.
    return ok ? 0 : 1;
}
