#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kavelo {

struct BannerFont;

// The font families installed, each once, sorted without regard to case: what
// --list-fonts prints and what -f takes by name.
QStringList installedFamilies();

// Those whose names contain pattern, without regard to case.
QStringList familiesContaining(const QStringList &families, const QString &pattern);

// Up to count of families, the closest to a face name first: those that contain
// it, shortest first, then by edit distance, without regard to case.
QStringList closestFamilies(const QString &face, const QStringList &families, int count = 3);

// Whether the system draws the font's face name with a face of that name (under
// any of its names, or as installedFamilies() lists it), or with a substitute that
// fontconfig's own configuration declares metric-compatible with it (Arial drawn
// as Liberation Sans); false when it would fall back to some other face.
bool hasFace(const BannerFont &font);

// Loads a font file for this process; the family of its first face, or nullopt
// when it is no font Qt can read.
std::optional<QString> loadFontFile(const QString &path);

} // namespace kavelo
