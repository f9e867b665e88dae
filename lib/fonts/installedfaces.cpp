/*
 * Lists every face fontconfig knows, each with its first family name, its style, its file, its
 * index within that file, its remaining family names and the code points its charset covers,
 * folded into ranges. The list is sorted by family without regard to case, then by style, and an
 * entry with the same family and style as the one before it is dropped.
 */
#include "fonts/installedfaces.h"

#include <QFile>

#include <algorithm>
#include <memory>

#include <fontconfig/fontconfig.h>

namespace kavelo {

namespace {

// Empty when the pattern has no string at that index; the caller reads an empty name as the end of
// a face's family names.
QString stringAt(FcPattern *pattern, const char *object, int index)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

// The charset's code points as ranges, from its pages of 256 bits.
QList<std::pair<char32_t, char32_t>> rangesOf(FcCharSet *charset)
{
    // Each set bit of a page stands for base plus word * 32 + bit. A code point one past the last
    // range's end extends that range, so bits for 0x41, 0x42, 0x43 and 0x45 give (0x41, 0x43) and
    // (0x45, 0x45).
    QList<std::pair<char32_t, char32_t>> ranges;
    FcChar32 map[FC_CHARSET_MAP_SIZE];
    FcChar32 next = 0;
    for (FcChar32 base = FcCharSetFirstPage(charset, map, &next); base != FC_CHARSET_DONE;
         base = FcCharSetNextPage(charset, map, &next)) {
        for (int word = 0; word < FC_CHARSET_MAP_SIZE; ++word) {
            for (int bit = 0; bit < 32; ++bit) {
                if (!(map[word] & (1u << bit)))
                    continue;
                const char32_t code = base + FcChar32(word * 32 + bit);
                if (!ranges.isEmpty() && ranges.last().second + 1 == code)
                    ranges.last().second = code;
                else
                    ranges.append({code, code});
            }
        }
    }
    return ranges;
}

} // namespace

QList<InstalledFace> installedFaceList()
{
    // An empty pattern matches every installed font; the object set names the only properties
    // copied into each result.
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> all(FcPatternCreate(), &FcPatternDestroy);
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, FC_CHARSET, nullptr), &FcObjectSetDestroy);
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(FcFontList(nullptr, all.get(), objects.get()),
                                                                        &FcFontSetDestroy);
    QList<InstalledFace> faces;
    // A null set, when the listing fails, gives an empty list.
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern *pattern = fonts->fonts[i];
        InstalledFace face;
        face.family = stringAt(pattern, FC_FAMILY, 0);
        face.style = stringAt(pattern, FC_STYLE, 0);
        face.path = stringAt(pattern, FC_FILE, 0);
        // A face with no index leaves the call without a match, and index keeps its initial 0.
        FcPatternGetInteger(pattern, FC_INDEX, 0, &face.index);
        // Family names after the first, read until the first index that has none.
        for (int name = 1;; ++name) {
            const QString other = stringAt(pattern, FC_FAMILY, name);
            if (other.isEmpty())
                break;
            face.otherNames << other;
        }
        FcCharSet *charset = nullptr;
        // Without a charset the coverage stays empty.
        if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset) == FcResultMatch)
            face.coverage = rangesOf(charset);
        faces << face;
    }
    std::sort(faces.begin(), faces.end(), [](const InstalledFace &a, const InstalledFace &b) {
        const int family = a.family.compare(b.family, Qt::CaseInsensitive);
        return family != 0 ? family < 0 : a.style < b.style;
    });
    // Each once: a face installed in two places is listed once.
    faces.erase(std::unique(faces.begin(), faces.end(),
                            [](const InstalledFace &a, const InstalledFace &b) {
                                // Families compare with case here, though the sort ignores it, and
                                // only neighbours are compared; the first of a run is kept.
                                return a.family == b.family && a.style == b.style;
                            }),
                faces.end());
    return faces;
}

} // namespace kavelo
