#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kavelo {

struct BannerFont;

// The font families installed, each once, sorted without regard to case: what
// --list-fonts prints and what -f takes by name.
QStringList installedFamilies();

// What --list-fonts prints for a pattern: each installed family whose name
// contains it, without regard to case, or else by the first of its other names
// that does (IPAゴシック for IPAGothic); each family once, sorted.
QStringList familyNamesContaining(const QString &pattern);

// Every name -f takes a family by: its own, and the others fontconfig knows it by.
QStringList installedFamilyNames();

// Up to count of names, those alike enough to a face name to be what was meant,
// all without regard to case, spaces and punctuation: first those that contain
// it or that it begins with, then those at most a third of whose letters differ
// from it, each group closest first. None for a name with no letters or digits.
QStringList closestFamilies(const QString &face, const QStringList &names, int count = 3);

// Whether the system draws the font's face name with a face of that name (under
// any of its names, or as installedFamilies() lists it), with a substitute that
// fontconfig's own configuration declares metric-compatible with it (Arial drawn
// as Liberation Sans), or with the family it prefers for a generic name
// (sans-serif, serif, monospace, and its own sans, mono and sans serif); false
// when it would fall back to some other face.
bool hasFace(const BannerFont &font);

// Makes the face name in font one the system draws as named: as it is, or a
// family followed by one of its styles ("DejaVu Sans Bold"), which goes into the
// font's style or its bold and italic. False when the system has no such face.
bool chooseNamedFace(BannerFont &font);

// One face of a font file, as fontconfig reads it.
struct FontFileFace {
    QString family;
    QString style;
};

// The faces of a font file, in the order of their indexes; none when it is no
// font that can be read.
QList<FontFileFace> fontFileFaces(const QString &path);

// Why path cannot be a font file, before reading it: it does not exist, or is a
// directory, a named pipe, a device or a socket. Empty for a file.
QString notAFontFile(const QString &path);

// Loads a font file for this process and draws font in that face of it, exactly:
// its bold and italic become the font's own. False when Qt cannot read the file.
bool useFontFileFace(BannerFont &font, const QString &path, const FontFileFace &face);
// Draws font in a face of the fonts Qt registered as the application font id,
// exactly as useFontFileFace does; false when they hold no such family.
bool useApplicationFontFace(BannerFont &font, int id, const FontFileFace &face);

// The faces of font bytes, as fontFileFaces gives a file's.
QList<FontFileFace> fontDataFaces(const QByteArray &bytes);

// Why a font file cannot be drawn from, said with its path, or empty, its faces
// read into faces.
QString fontFileProblem(const QString &path, QList<FontFileFace> &faces);
// What to say of a face index beyond the count of faces that a font file holds.
QString missingFaceIndex(const QString &path, int index, qsizetype count);
// What to say of a face name that no installed face has: the closest names there
// are, if any.
QString missingFaceMessage(const QString &face);

} // namespace kavelo
