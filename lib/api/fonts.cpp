/*
 * Builds fonts of each kind and lists the FIGlet font folders and names. Every factory but
 * installed clears the family, which is filled in later when the font is resolved. Byte fonts hold
 * their bytes in a shared vector, and the engine keys its caches by that vector's address.
 * FaceInfo checks a text against a face's ranges of covered characters. The folder and name lists
 * pass through the FIGlet font code, converted between standard and Qt strings.
 */
#include "kavelo/fonts.h"

#include "api/convert.h"
#include "figlet/figletfonts.h"

#include <QStringList>

#include <algorithm>

namespace kavelo {

namespace {

// Each string is read as UTF-8.
QStringList qstrings(const std::vector<std::string> &texts)
{
    QStringList list;
    for (const std::string &text : texts)
        list << api::qstring(text);
    return list;
}

std::vector<std::string> strings(const QStringList &texts)
{
    std::vector<std::string> list;
    for (const QString &text : texts)
        list.push_back(api::utf8(text));
    return list;
}

} // namespace

Font Font::installed(std::string family, std::string style)
{
    Font font;
    font.family = std::move(family);
    font.style = std::move(style);
    return font;
}

Font Font::file(std::string path, int index)
{
    Font font;
    font.kind = FontKind::File;
    font.family.clear();
    font.path = std::move(path);
    font.index = index;
    return font;
}

// Copies of the font share this one byte vector, so they all hit the same cache entry and the same
// registration.
Font Font::memory(std::vector<std::uint8_t> bytes, int index)
{
    Font font;
    font.kind = FontKind::Memory;
    font.family.clear();
    font.bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    font.index = index;
    return font;
}

Font Font::figlet(std::string nameOrPath, std::vector<std::string> folders)
{
    Font font;
    font.kind = FontKind::Figlet;
    font.family.clear();
    font.path = std::move(nameOrPath);
    font.folders = std::move(folders);
    return font;
}

// A FIGlet font from bytes sets no path, and the engine looks for bytes before it looks at any
// path.
Font Font::figletBytes(std::vector<std::uint8_t> bytes)
{
    Font font;
    font.kind = FontKind::Figlet;
    font.family.clear();
    font.bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    return font;
}

// Control characters are skipped: codes below 0x20, and 0x7F up to 0x9F. Empty text, or text of
// control characters only, is covered.
bool FaceInfo::covers(const std::string &text) const
{
    for (const char32_t code : api::qstring(text).toUcs4()) {
        if (code < 0x20 || (code >= 0x7F && code < 0xA0))
            continue;
        // Needs the ranges sorted and not overlapping; lower_bound finds the first range whose
        // last code is at or above the character.
        const auto range = std::lower_bound(coverage.begin(), coverage.end(), code,
                                            [](const CodeRange &r, char32_t c) { return r.last < c; });
        // With ranges 0x20-0x7E and 0xA0-0xFF, code 0xB0 lands on the second range and is covered,
        // while 0x80 also lands there but lies before 0xA0, so it is not.
        if (range == coverage.end() || range->first > code)
            return false;
    }
    return true;
}

std::vector<std::string> figletFolders(const std::vector<std::string> &given)
{
    // Each given folder is passed on as a Qt string, and the folders come back as UTF-8 strings.
    return strings(figletFontFolders(qstrings(given)));
}

std::vector<std::string> figletFontNames(const std::string &pattern, const std::vector<std::string> &folders)
{
    return strings(figletFontNames(api::qstring(pattern), qstrings(folders)));
}

} // namespace kavelo
