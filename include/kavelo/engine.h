#pragma once

/// @file
/// The Engine: what draws banners, with every cache it keeps.

#include "kavelo/banner.h"
#include "kavelo/export.h"
#include "kavelo/fonts.h"
#include "kavelo/request.h"
#include "kavelo/result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kavelo {

/// A banner mode, from the one table of modes.
struct ModeInfo {
    /// As Request::mode takes it.
    std::string name;
    /// The pixels one cell stands for, across and down (ordinary: 1 x 1).
    int cellWidth = 1;
    int cellHeight = 1;
    /// Whether it takes the dot and space strings.
    bool usesDotSpace = false;
    /// Whether its rows line up where the terminal draws ambiguous characters
    /// two columns wide.
    bool linesUpWhenWide = true;
    /// What it does, and its banner of "H", as kavelo-banner --help shows them.
    std::string help;
    std::string example;
};

/// Every mode, in the window's order.
KAVELO_API std::vector<ModeInfo> modes();

/// The library's version, "1.2.0".
KAVELO_API std::string version();

/// The FIGlet font file formats makeFigletFont() writes.
enum class FigletFormat { Flf, Tlf };

/// Draws banners. An Engine owns its caches (glyphs, faces, fonts read) and the
/// font files and bytes it has registered. Use one Engine on one thread at a
/// time: threads that draw at once each need their own. Drawing a face starts Qt
/// Gui on first need (on the offscreen platform, unless a QGuiApplication is
/// already running, which it then uses); a FIGlet font needs neither Qt Gui nor
/// fontconfig.
class KAVELO_API Engine {
public:
    Engine();
    ~Engine();
    Engine(Engine &&) noexcept;
    Engine &operator=(Engine &&) noexcept;
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    /// The request's banner: each text line drawn, composed into cells, broken
    /// to the width, stacked, placed and coloured.
    Result<Banner> render(const Request &request);

    /// The font as this engine draws it: an installed face found (its family
    /// and style as the system names them), a file's or bytes' face read (its
    /// family and style filled in), a FIGlet font found and read.
    Result<Font> resolve(const Font &font);

    /// The installed faces, each once, sorted by family without regard to case,
    /// then by style.
    std::vector<FaceInfo> installedFaces();

    /// A FIGlet font of the characters of charset ("ascii", "latin1", "kana",
    /// "jis", a list of ranges...), each drawn alone as the request's font,
    /// size and mode draw it: the bytes of the file.
    Result<std::vector<std::uint8_t>> makeFigletFont(const Request &request, const std::string &charset,
                                                     FigletFormat format = FigletFormat::Flf);

    /// What an engine owns, defined inside the library alone.
    struct State;

private:
    friend class Stacker;
    std::unique_ptr<State> state;
};

} // namespace kavelo
