#include "fonts/fontchoice.h"

#include "draw/bannerfont.h"
#include "draw/rendertext.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

// FreeType's, then fontconfig's that reads its faces, in this order.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fcfreetype.h>

namespace kavelo {

namespace {

using PatternPtr = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
using FontSetPtr = std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)>;

// Which face serves a name does not depend on the size; asked at an everyday
// one, in the font the banner is drawn in, whose engine the drawing then reuses.
constexpr int everydayPixelHeight = 16;

QString fromFc(const FcChar8 *text)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(text));
}

QString stringOf(FcPattern *pattern, const char *object, int index = 0)
{
    FcChar8 *text = nullptr;
    return FcPatternGetString(pattern, object, index, &text) == FcResultMatch ? fromFc(text) : QString();
}

PatternPtr familyPattern(const QString &face)
{
    PatternPtr pattern(FcPatternCreate(), &FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(face.toUtf8().constData()));
    return pattern;
}

// The installed fonts that match pattern, with their family names and styles.
FontSetPtr fontsMatching(const FcPattern *pattern)
{
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(FcObjectSetBuild(FC_FAMILY, FC_STYLE, nullptr),
                                                                        &FcObjectSetDestroy);
    return FontSetPtr(FcFontList(nullptr, const_cast<FcPattern *>(pattern), objects.get()), &FcFontSetDestroy);
}

// The family names that a name is given after fontconfig's configuration has
// been applied to it, and whether each is bound strongly.
struct ConfiguredName {
    QString family;
    bool strong;
};
QList<ConfiguredName> configuredNames(const QString &face)
{
    const PatternPtr pattern = familyPattern(face);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    QList<ConfiguredName> names;
    FcValue value;
    FcValueBinding binding;
    for (int i = 0; FcPatternGetWithBinding(pattern.get(), FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
        if (value.type == FcTypeString)
            names.append({fromFc(value.u.s), binding != FcValueBindingWeak});
    }
    return names;
}

// The families that fontconfig's configuration declares metric-compatible with
// face (its aliases with binding "same"). Substituted into a pattern they take
// the strong binding of the face before them; the fallbacks it adds for any face,
// down to the generic ones, are bound weakly.
QStringList metricAliases(const QString &face)
{
    QStringList aliases;
    const QList<ConfiguredName> names = configuredNames(face);
    for (qsizetype i = 1; i < names.size(); ++i) {
        if (names[i].strong)
            aliases << names[i].family;
    }
    return aliases;
}

// The generic families, which fontconfig's configuration fills with the installed
// families it prefers; it puts them in place of its own other spellings of them.
bool isGenericFamily(const QString &face)
{
    const QList<ConfiguredName> names = configuredNames(face);
    const auto named = std::find_if(names.begin(), names.end(), [](const ConfiguredName &name) { return name.strong; });
    return named != names.end()
           && QStringList{QStringLiteral("sans-serif"), QStringLiteral("serif"), QStringLiteral("monospace")}.contains(
               named->family, Qt::CaseInsensitive);
}

struct Face {
    QString family;
    QString style;

    bool operator==(const Face &) const = default;
};

// Each installed face that has face among its names, as its first family name, the
// one Qt knows it by, and its style: a Japanese name of a Japanese face, or a name
// that only some of a family's faces carry.
QList<Face> facesNamed(const QString &face)
{
    const FontSetPtr fonts = fontsMatching(familyPattern(face).get());
    QList<Face> faces;
    for (int i = 0; fonts && i < fonts->nfont; ++i)
        faces.append({stringOf(fonts->fonts[i], FC_FAMILY), stringOf(fonts->fonts[i], FC_STYLE)});
    return faces;
}

// Qt names a family that several foundries make once for each, as "Family [Foundry]".
QString withoutFoundry(const QString &family)
{
    const qsizetype tag = family.lastIndexOf(QStringLiteral(" ["));
    return tag >= 0 && family.endsWith(QLatin1Char(']')) ? family.left(tag) : family;
}

// The face the system draws the font in.
Face faceDrawn(BannerFont font)
{
    font.pixelHeight = everydayPixelHeight;
    const QFontInfo drawn(drawingFont(font));
    return {withoutFoundry(drawn.family()), drawn.styleName()};
}

struct BoldItalic {
    bool bold;
    bool italic; // or oblique
};
BoldItalic boldItalicOf(const Face &face)
{
    return {QFontDatabase::weight(face.family, face.style) >= QFont::Bold,
            QFontDatabase::font(face.family, face.style, everydayPixelHeight).style() != QFont::StyleNormal};
}

// Draws font in that face. The face's own bold and italic become the font's, so
// that they count for the italic allowance and are not added again. Its style is
// named only where bold and italic alone would draw another face, or always when
// exact: -b and -i then embolden or slant that very face, as they do a family
// without a bold or an italic face.
void chooseStyle(BannerFont &font, const Face &face, bool exact)
{
    const BoldItalic own = boldItalicOf(face);
    BannerFont plain = font;
    plain.style.clear();
    plain.bold = own.bold;
    plain.italic = own.italic;
    font.bold = font.bold || own.bold;
    font.italic = font.italic || own.italic;
    font.style = exact || faceDrawn(plain).style != face.style ? face.style : QString();
}

// A name that only some faces of a family carry, Qt takes for the whole family
// (DejaVu Sans Light, the second name of DejaVu Sans ExtraLight, for DejaVu Sans
// Book): the font is drawn in the one of those faces closest in bold and italic.
void keepToFacesNamed(BannerFont &font)
{
    if (installedFamilies().contains(font.face, Qt::CaseInsensitive))
        return;
    const QList<Face> named = facesNamed(font.face);
    if (named.isEmpty() || named.contains(faceDrawn(font)))
        return;
    const auto closeness = [&](const Face &face) {
        const BoldItalic own = boldItalicOf(face);
        return 2 * int(own.italic == font.italic) + int(own.bold == font.bold);
    };
    const Face closest = *std::max_element(named.begin(), named.end(),
                                           [&](const Face &a, const Face &b) { return closeness(a) < closeness(b); });
    chooseStyle(font, closest, false);
}

// "DejaVu Sans Bold": a face name, then one of its family's styles. The longest
// face name that the system has wins.
bool chooseFaceAndStyle(BannerFont &font)
{
    const QStringList words = font.face.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype cut = words.size() - 1; cut >= 1; --cut) {
        BannerFont named = font;
        named.face = words.first(cut).join(QLatin1Char(' '));
        if (!hasFace(named))
            continue;
        const QString family = faceDrawn(named).family;
        const QString asked = words.sliced(cut).join(QLatin1Char(' '));
        for (const QString &style : QFontDatabase::styles(family)) {
            if (style.compare(asked, Qt::CaseInsensitive) == 0) {
                chooseStyle(named, {family, style}, false);
                font = named;
                return true;
            }
        }
    }
    return false;
}

// Case, spaces and punctuation aside: "dejavusans" for "DejaVu Sans".
QList<char32_t> comparable(const QString &name)
{
    QList<char32_t> kept;
    for (const char32_t c : name.toCaseFolded().toUcs4()) {
        if (QChar::isLetterOrNumber(c))
            kept << c;
    }
    return kept;
}

int editDistance(const QList<char32_t> &a, const QList<char32_t> &b)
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

bool contains(const QList<char32_t> &text, const QList<char32_t> &part)
{
    return std::search(text.begin(), text.end(), part.begin(), part.end()) != text.end();
}

bool startsWith(const QList<char32_t> &text, const QList<char32_t> &start)
{
    return text.size() >= start.size() && std::equal(start.begin(), start.end(), text.begin());
}

} // namespace

QStringList installedFamilies()
{
    QStringList families;
    for (const QString &family : QFontDatabase::families())
        families << withoutFoundry(family);
    families.removeDuplicates();
    std::stable_sort(families.begin(), families.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return families;
}

namespace {

// Each installed family with the other names fontconfig knows its faces by,
// leaving out those that are families of their own.
QList<QStringList> familiesWithOtherNames()
{
    const QStringList families = installedFamilies();
    QList<QStringList> named;
    for (const QString &family : families)
        named.append({family});
    const PatternPtr all(FcPatternCreate(), &FcPatternDestroy);
    const FontSetPtr fonts = fontsMatching(all.get());
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        const qsizetype at = families.indexOf(stringOf(fonts->fonts[i], FC_FAMILY));
        for (int n = 1; at >= 0; ++n) {
            const QString other = stringOf(fonts->fonts[i], FC_FAMILY, n);
            if (other.isEmpty())
                break;
            if (!families.contains(other, Qt::CaseInsensitive) && !named[at].contains(other))
                named[at] << other;
        }
    }
    return named;
}

} // namespace

QStringList familyNamesContaining(const QString &pattern)
{
    QStringList found;
    for (const QStringList &names : familiesWithOtherNames()) {
        const auto match = std::find_if(names.begin(), names.end(), [&](const QString &name) {
            return name.contains(pattern, Qt::CaseInsensitive);
        });
        if (match != names.end())
            found << *match;
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return found;
}

QStringList installedFamilyNames()
{
    QStringList names;
    for (const QStringList &family : familiesWithOtherNames())
        names << family;
    return names;
}

QStringList closestFamilies(const QString &face, const QStringList &names, int count)
{
    const QList<char32_t> wanted = comparable(face);
    if (wanted.isEmpty())
        return {};
    // Part of a name only from three characters on: fewer are part of too many.
    constexpr qsizetype shortestPart = 3;
    struct Ranked {
        bool contains;
        qsizetype distance;
        QString name;
    };
    std::vector<Ranked> ranked;
    for (const QString &name : names) {
        const QList<char32_t> other = comparable(name);
        // A part of the name, or the name followed by more (a style it lacks):
        // the fewer letters besides, the closer.
        if ((wanted.size() >= shortestPart && contains(other, wanted))
            || (other.size() >= shortestPart && startsWith(wanted, other))) {
            ranked.push_back({true, std::abs(other.size() - wanted.size()), name});
            continue;
        }
        // Alike when at most a third of the longer name differs.
        const int distance = editDistance(wanted, other);
        if (3 * distance <= std::max(wanted.size(), other.size()))
            ranked.push_back({false, distance, name});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked &a, const Ranked &b) {
        return a.contains != b.contains ? a.contains : a.distance < b.distance;
    });
    QStringList closest;
    for (std::size_t i = 0; i < ranked.size() && closest.size() < count; ++i)
        closest << ranked[i].name;
    return closest;
}

bool hasFace(const BannerFont &font)
{
    const QString &face = font.face;
    const QString used = faceDrawn(font).family;
    const auto named = facesNamed(face);
    return used.compare(face, Qt::CaseInsensitive) == 0
           || std::any_of(named.begin(), named.end(),
                          [&](const Face &each) { return each.family.compare(used, Qt::CaseInsensitive) == 0; })
           || metricAliases(face).contains(used, Qt::CaseInsensitive)
           || installedFamilies().contains(face, Qt::CaseInsensitive) || isGenericFamily(face);
}

bool chooseNamedFace(BannerFont &font)
{
    if (font.face.isEmpty())
        return false;
    if (hasFace(font)) {
        keepToFacesNamed(font);
        return true;
    }
    return chooseFaceAndStyle(font);
}

QList<FontFileFace> fontFileFaces(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    QList<FontFileFace> faces;
    int count = 1;
    // Up to the first that cannot be read, so that each keeps its index.
    for (int index = 0; index < count; ++index) {
        const PatternPtr face(
            FcFreeTypeQuery(reinterpret_cast<const FcChar8 *>(file.constData()), index, nullptr, &count),
            &FcPatternDestroy);
        if (!face)
            break;
        faces.append({stringOf(face.get(), FC_FAMILY), stringOf(face.get(), FC_STYLE)});
    }
    return faces;
}

QString notAFontFile(const QString &path)
{
    struct stat status;
    if (stat(QFile::encodeName(path).constData(), &status) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? QStringLiteral("no such font file")
                                                   : QString::fromLocal8Bit(std::strerror(errno));
    }
    if (S_ISREG(status.st_mode))
        return QString();
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("a directory, not a font file");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("a named pipe, not a font file");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QStringLiteral("a device, not a font file");
    return QStringLiteral("a socket, not a font file");
}

bool useFontFileFace(BannerFont &font, const QString &path, const FontFileFace &face)
{
    // Qt registers every face of the file, each in the place of any installed face
    // of the same family and style, so that the family and the style draw this one.
    const int id = QFontDatabase::addApplicationFont(path);
    return id >= 0 && useApplicationFontFace(font, id, face);
}

bool useApplicationFontFace(BannerFont &font, int id, const FontFileFace &face)
{
    if (!QFontDatabase::applicationFontFamilies(id).contains(face.family))
        return false;
    font.face = face.family;
    chooseStyle(font, {face.family, face.style}, true);
    return true;
}

QList<FontFileFace> fontDataFaces(const QByteArray &bytes)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return {};
    const std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> owned(library, &FT_Done_FreeType);
    QList<FontFileFace> faces;
    FT_Long count = 1;
    // Up to the first that cannot be read, so that each keeps its index.
    for (FT_Long index = 0; index < count; ++index) {
        FT_Face read = nullptr;
        if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte *>(bytes.constData()), FT_Long(bytes.size()),
                               index, &read)
            != 0)
            break;
        const std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> face(read, &FT_Done_Face);
        count = read->num_faces;
        const PatternPtr pattern(FcFreeTypeQueryFace(read, reinterpret_cast<const FcChar8 *>(""), int(index), nullptr),
                                 &FcPatternDestroy);
        if (!pattern)
            break;
        faces.append({stringOf(pattern.get(), FC_FAMILY), stringOf(pattern.get(), FC_STYLE)});
    }
    return faces;
}

QString fontFileProblem(const QString &path, QList<FontFileFace> &faces)
{
    const QString problem = notAFontFile(path);
    if (!problem.isEmpty())
        return QStringLiteral("%1: %2.").arg(path, problem);
    faces = fontFileFaces(path);
    return faces.isEmpty() ? QStringLiteral("%1: not a font file that can be read.").arg(path) : QString();
}

QString missingFaceIndex(const QString &path, int index, qsizetype count)
{
    const QString held = count == 1 ? QStringLiteral("1 face, number 0")
                                    : QStringLiteral("%1 faces, numbered 0 to %2").arg(count).arg(count - 1);
    return QStringLiteral("%1: no face %2; the file holds %3.").arg(path, QString::number(index), held);
}

QString missingFaceMessage(const QString &face)
{
    const QStringList closest = closestFamilies(face, installedFamilyNames());
    if (closest.isEmpty())
        return QStringLiteral("no font face \"%1\" here, nor one of a name like it; --list-fonts lists those "
                              "installed.")
            .arg(face);
    QStringList quoted;
    for (const QString &name : closest)
        quoted << QStringLiteral("\"%1\"").arg(name);
    const QString names = quoted.size() < 2 ? quoted.join(QString())
                                            : quoted.mid(0, quoted.size() - 1).join(QStringLiteral(", "))
                                                  + QStringLiteral(" and ") + quoted.last();
    return QStringLiteral("no font face \"%1\" here; the closest installed: %2.").arg(face, names);
}

} // namespace kavelo
