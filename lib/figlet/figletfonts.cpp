/*
 * Decides whether an -f argument names a FIGlet font, and finds its file. An argument with a
 * slash, or one naming a file in the current folder, is judged as a path. Any other name is looked
 * up in each folder in turn, and the first match wins. figletFontNames gathers the .flf and .tlf
 * names in the folders that contain a pattern.
 */
#include "figlet/figletfonts.h"

#include "figlet/figfont.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kavelo {

namespace {

const QStringList extensions = {QStringLiteral(".flf"), QStringLiteral(".tlf")};

bool hasFigletExtension(const QString &name)
{
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const QString &extension) { return name.endsWith(extension, Qt::CaseInsensitive); });
}

bool beginsAsFigletFont(const QString &path)
{
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) && hasFigFontSignature(file.read(4));
}

} // namespace

QStringList figletFontFolders(const QStringList &given)
{
    return given + QStringList{QStringLiteral("/usr/share/figlet")};
}

bool namesFigletFont(const QString &asked)
{
    return hasFigletExtension(asked) || beginsAsFigletFont(asked);
}

QString figletFontFile(const QString &asked, const QStringList &folders)
{
    // A path is never looked up in the folders: if the current folder holds a file named big that
    // is not a font, big gives empty even when a folder holds big.flf.
    if (asked.contains(QLatin1Char('/')) || QFileInfo(asked).isFile())
        return namesFigletFont(asked) ? asked : QString();
    const QStringList names =
        hasFigletExtension(asked) ? QStringList{asked} : QStringList{asked + extensions[0], asked + extensions[1]};
    for (const QString &folder : folders) {
        for (const QString &name : names) {
            const QString path = QDir(folder).filePath(name);
            if (QFileInfo(path).isFile())
                return path;
        }
    }
    return QString();
}

QStringList figletFontNames(const QString &pattern, const QStringList &folders)
{
    QStringList names;
    for (const QString &folder : folders) {
        const QStringList files =
            QDir(folder).entryList({QStringLiteral("*.flf"), QStringLiteral("*.tlf")}, QDir::Files | QDir::Readable);
        for (const QString &file : files) {
            const QString name = QFileInfo(file).completeBaseName();
            if (name.contains(pattern, Qt::CaseInsensitive) && !names.contains(name))
                names << name;
        }
    }
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

} // namespace kavelo
