#pragma once

#include <QString>
#include <QStringList>

namespace kavelo {

// FIGlet fonts on the command line: which -f names one, and where they are found.

// Where FIGlet fonts are looked for by name: the folders given with -d, in their
// order, then the one where the system's figlet and toilet keep theirs.
QStringList figletFontFolders(const QStringList &given);

// Whether -f takes its argument for a FIGlet font without asking for a face of
// that name first: a name ending in .flf or .tlf, or the path of a file that
// begins as one.
bool namesFigletFont(const QString &asked);

// The file of the FIGlet font -f names: the path given, or the first font of
// that name, with or without its .flf or .tlf, in the folders. Empty for none.
QString figletFontFile(const QString &asked, const QStringList &folders);

// The FIGlet fonts in the folders whose name contains pattern, without regard
// to case: each name once, the first folder's, sorted.
QStringList figletFontNames(const QString &pattern, const QStringList &folders);

} // namespace kavelo
