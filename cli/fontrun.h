#pragma once

#include "kavelo/engine.h"
#include "kavelo/fonts.h"
#include "kavelo/request.h"

#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

namespace kavelo {

// How the size was given, for the message when it is too large.
struct SizeAsked {
    // "100 points" or "40 pixels", as the user gave it.
    QString text;
    bool inPoints = true;
    int dpi = 96;
    QString dpiText = QStringLiteral("96");
    // The points or pixels given.
    qint64 count = 12;
};

// The font -f names, as given: a face name or a font file's path, the face of
// the file --face-index numbers, and the em height in pixels the size asks for.
struct FontAsked {
    QString face;
    std::optional<int> faceIndex;
    int pixelHeight = 16;
    SizeAsked size;
};

// A path, not a face name: with a slash, or the name of a file here.
bool isFontFilePath(const QString &argument);

// The face -f names: the installed face of that name, or the face of the font
// file named, found and checked to be drawable at the size asked, with the
// request's bold and italic. None, said why, when there is no such face or it
// cannot be drawn that large.
std::optional<Font> chooseFace(Engine &engine, const Request &request, const FontAsked &asked, QIODevice &errors);

// The FIGlet font that -f names for a banner, found and read from the files
// alone: none when it names a face; failed, said why, when it names a FIGlet
// font that cannot be found or read. A name is looked for in the FIGlet folders
// before any face of that name, so that a FIGlet banner needs neither Qt Gui
// nor fontconfig.
struct FigletChoice {
    std::optional<Font> font;
    bool failed = false;
};
FigletChoice chooseFigletFont(Engine &engine, const QString &asked, const QStringList &folders, QIODevice &errors);

// Writes file, a FIGlet font of the characters of charset, each drawn alone as
// the request draws it in the face asked for. Messages go to errors. Returns the
// exit status: 0, or 1 when the set or the face cannot be used, a character
// cannot be drawn, or the file cannot be written, which is then left as it was.
int makeFigletFont(Engine &engine, Request request, const FontAsked &asked, const QString &charset, const QString &file,
                   QIODevice &errors);

// Writes the font families installed, each once, and the FIGlet fonts of the
// folders (those of -d, then the system's), each marked so, sorted together, one a
// line: all of them, or those with a name that contains pattern. When pattern is
// a font file's path, writes its faces instead, each with its index. Returns the
// exit status.
int listFonts(Engine &engine, const QString &pattern, const QStringList &figletFolders, QIODevice &output,
              QIODevice &errors);

} // namespace kavelo
