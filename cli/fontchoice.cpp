#include "fontchoice.h"

#include "bannerfont.h"
#include "rendertext.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include <fontconfig/fontconfig.h>

namespace kavelo {

namespace {

using PatternPtr = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

PatternPtr familyPattern(const QString &face)
{
    PatternPtr pattern(FcPatternCreate(), &FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(face.toUtf8().constData()));
    return pattern;
}

// The families that fontconfig's configuration declares metric-compatible with
// face (its aliases with binding "same"). Substituted into a pattern they take
// the strong binding of the face before them; the fallbacks it adds for any face,
// down to the generic ones, are bound weakly.
QStringList metricAliases(const QString &face)
{
    const PatternPtr pattern = familyPattern(face);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    QStringList aliases;
    FcValue value;
    FcValueBinding binding;
    for (int i = 1; FcPatternGetWithBinding(pattern.get(), FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
        if (binding != FcValueBindingWeak && value.type == FcTypeString)
            aliases << QString::fromUtf8(reinterpret_cast<const char *>(value.u.s));
    }
    return aliases;
}

// The first family name of each font that has face among its names, as a
// Japanese name of a Japanese face: Qt knows a font by its first name.
QStringList fontsNamed(const QString &face)
{
    const PatternPtr pattern = familyPattern(face);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(FcObjectSetBuild(FC_FAMILY, nullptr),
                                                                        &FcObjectSetDestroy);
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()), &FcFontSetDestroy);
    QStringList names;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8 *name = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch)
            names << QString::fromUtf8(reinterpret_cast<const char *>(name));
    }
    return names;
}

// Qt names a family that several foundries make once for each, as "Family [Foundry]".
QString withoutFoundry(const QString &family)
{
    const qsizetype tag = family.lastIndexOf(QStringLiteral(" ["));
    return tag >= 0 && family.endsWith(QLatin1Char(']')) ? family.left(tag) : family;
}

int editDistance(const QString &a, const QString &b)
{
    std::vector<int> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

QStringList installedFamilies()
{
    QStringList families;
    for (const QString &family : QFontDatabase::families())
        families << withoutFoundry(family);
    families.removeDuplicates();
    std::stable_sort(families.begin(), families.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return families;
}

QStringList familiesContaining(const QStringList &families, const QString &pattern)
{
    return families.filter(pattern, Qt::CaseInsensitive);
}

QStringList closestFamilies(const QString &face, const QStringList &families, int count)
{
    const QString wanted = face.toCaseFolded();
    struct Ranked {
        bool contains;
        int distance;
        QString family;
    };
    std::vector<Ranked> ranked;
    for (const QString &family : families) {
        const QString folded = family.toCaseFolded();
        const bool contains = folded.contains(wanted);
        ranked.push_back({contains, contains ? int(folded.size()) : editDistance(wanted, folded), family});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked &a, const Ranked &b) {
        return a.contains != b.contains ? a.contains : a.distance < b.distance;
    });
    QStringList closest;
    for (std::size_t i = 0; i < ranked.size() && closest.size() < count; ++i)
        closest << ranked[i].family;
    return closest;
}

bool hasFace(const BannerFont &font)
{
    // Which face serves a name does not depend on the size; asked at an everyday
    // one, in the font the banner is drawn in, whose engine the drawing then reuses
    // at that size.
    BannerFont everyday = font;
    everyday.pixelHeight = 16;
    const QString &face = font.face;
    const QString used = withoutFoundry(QFontInfo(drawingFont(everyday)).family());
    return used.compare(face, Qt::CaseInsensitive) == 0 || fontsNamed(face).contains(used, Qt::CaseInsensitive)
        || metricAliases(face).contains(used, Qt::CaseInsensitive)
        || installedFamilies().contains(face, Qt::CaseInsensitive);
}

std::optional<QString> loadFontFile(const QString &path)
{
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty())
        return std::nullopt;
    return families.first();
}

} // namespace kavelo
