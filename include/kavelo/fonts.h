#pragma once

/// @file
/// Fonts a banner is drawn in: installed faces, font files, fonts held in memory
/// and FIGlet fonts, all as plain values.

#include "kavelo/export.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kavelo {

/// Where a font comes from.
enum class FontKind {
    /// An installed face, by family and style as fontconfig users type them.
    Installed,
    /// A face of a font file (TrueType, OpenType, collections), by index.
    File,
    /// A face of font bytes held in memory, by index.
    Memory,
    /// A FIGlet (.flf) or TOIlet (.tlf) font, read from a file or from bytes.
    Figlet,
};

/// A font as a value: what to draw with, not a handle. Any Engine can draw it,
/// and it can be copied between threads. Make one with Font::installed(),
/// Font::file(), Font::memory() or Font::figlet(), or take one from
/// Engine::installedFaces().
struct KAVELO_API Font {
    FontKind kind = FontKind::Installed;
    /// The family ("DejaVu Sans"), for an installed face; filled in for the
    /// others once an Engine has read them.
    std::string family = "Arial";
    /// A style of the family ("Bold", "Condensed Bold"); empty for the regular one.
    std::string style;
    /// The file of a File font, or of a Figlet font read from a file.
    std::string path;
    /// Which face of a file or of bytes (a collection holds several), from 0.
    int index = 0;
    /// The font's bytes, for a Memory font or a Figlet font read from memory.
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    /// For a Figlet font given by name: the folders to look in first, before
    /// the system's.
    std::vector<std::string> folders;

    /// An installed face: family with an optional style ("DejaVu Sans Bold"
    /// also finds the style within the name).
    static Font installed(std::string family, std::string style = {});
    /// A face of a font file.
    static Font file(std::string path, int index = 0);
    /// A face of font bytes, which the Font keeps.
    static Font memory(std::vector<std::uint8_t> bytes, int index = 0);
    /// A FIGlet font file's path, or a name looked up in the FIGlet folders
    /// (figletFolders()) with or without its .flf or .tlf.
    static Font figlet(std::string nameOrPath, std::vector<std::string> folders = {});
    /// A FIGlet font's bytes (plain or in a ZIP archive), which the Font keeps.
    static Font figletBytes(std::vector<std::uint8_t> bytes);
};

/// A range of code points, first to last inclusive.
struct CodeRange {
    char32_t first = 0;
    char32_t last = 0;
};

/// An installed face, as Engine::installedFaces() lists it.
struct KAVELO_API FaceInfo {
    /// Installed: family and style as the system names them; path and index
    /// say where it lives.
    Font font;
    /// The family's other names (localised ones, such as IPAゴシック).
    std::vector<std::string> otherNames;
    /// The code points its character map covers, sorted, not overlapping.
    std::vector<CodeRange> coverage;

    /// Whether its character map holds every character of the UTF-8 text
    /// (line ends and other controls aside).
    bool covers(const std::string &text) const;
};

/// Where FIGlet fonts are looked for by name: the folders given, in their order,
/// then the one where the system's figlet and toilet keep theirs.
KAVELO_API std::vector<std::string> figletFolders(const std::vector<std::string> &given = {});

/// The FIGlet fonts in the folders whose name contains pattern without regard to
/// case: each name once, the first folder's, sorted.
KAVELO_API std::vector<std::string> figletFontNames(const std::string &pattern = {},
                                                    const std::vector<std::string> &folders = figletFolders());

} // namespace kavelo
