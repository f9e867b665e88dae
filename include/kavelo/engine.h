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

/// The characters of a charset as Engine::makeFigletFont() takes it ("ascii",
/// "latin1", "kana", "jis-level1", or "@FILE", every character of a UTF-8 text
/// file), in the order drawn; BadRequest, saying why, for a name it does not
/// know or a file it cannot read or that holds none.
KAVELO_API Result<std::vector<char32_t>> charsetCharacters(const std::string &charset);

/// Draws banners. An Engine owns its caches (glyphs, faces, fonts read) and the
/// font files and bytes it has registered. Use one Engine on one thread at a
/// time: threads that draw at once each need their own. Drawing a face starts Qt
/// Gui on first need (on its minimal platform, which needs no display, unless a
/// QGuiApplication is already running, which it then uses); a FIGlet font needs
/// neither Qt Gui nor fontconfig. Qt Gui belongs to the thread that starts it, for
/// the rest of the process: let a thread that outlives the others, such as the
/// main one, draw the first face.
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

    /// The installed families, each once, sorted without regard to case: the
    /// list the window's font dialog shows. With a pattern, those with a name
    /// that contains it without regard to case, each by that name: its own, or
    /// else the first of its other names that does (IPAゴシック for IPAGothic).
    std::vector<std::string> fontFamilies(const std::string &pattern = {});

    /// The faces of a font file, in the order of their indexes, each a
    /// Font::file() with the family and style the file gives it; FontError,
    /// the message naming the path, when it is no font file that can be read.
    Result<std::vector<Font>> fontFileFaces(const std::string &path);

    /// The largest em height in pixels at which the request's font, with its
    /// bold and italic, can be drawn: the request's own height when the face
    /// can be drawn at that, else the largest it can, 0 when it can be drawn at
    /// none. The font's error when it cannot be found or read; a FIGlet font,
    /// which is drawn at no size, is a BadRequest.
    Result<int> largestPixelHeight(const Request &request);

    /// The rows each character of a FIGlet font takes.
    Result<int> figletHeight(const Font &font);

    /// A FIGlet font of the characters of charset ("ascii", "latin1", "kana",
    /// "jis", a list of ranges...), each drawn alone as the request's font,
    /// size and mode draw it: the bytes of the file.
    Result<std::vector<std::uint8_t>> makeFigletFont(const Request &request, const std::string &charset,
                                                     FigletFormat format = FigletFormat::Flf);

    /// What an engine owns, defined inside the library alone.
    struct State;

private:
    friend class Stacker;
    /// The library's own way to what an engine owns.
    friend Engine::State &stateOf(Engine &engine);
    std::unique_ptr<State> state;
};

} // namespace kavelo
