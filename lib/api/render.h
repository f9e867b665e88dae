#pragma once

#include "colour/colour.h"
#include "colour/colouredbanner.h"
#include "draw/bannerfont.h"
#include "engine/bannerprinter.h"
#include "engine/error.h"
#include "figlet/figfont.h"
#include "figlet/figtypesetter.h"
#include "kavelo/banner.h"
#include "kavelo/engine.h"
#include "kavelo/result.h"
#include "layout/cellwidths.h"
#include "layout/layout.h"

#include <QStringList>

#include <exception>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace kavelo {

// What an Engine owns: the drawing's bitmaps and caches, the faces it found or
// registered, and the FIGlet fonts it read.
// Hidden, though nested in an exported class: nothing of it is the API.
struct __attribute__((visibility("hidden"))) Engine::State {
    State() = default;
    State(const State &) = delete;
    State &operator=(const State &) = delete;
    // Takes back from Qt the font files and bytes registered for this engine.
    ~State();

    // The face the font draws in, with the request's bold, italic and lines.
    Result<BannerFont> face(const Font &font, const Request &request);
    // The FIGlet font, read once a path or once its bytes.
    Result<std::shared_ptr<const FigFont>> figlet(const Font &font);

    Drawing drawing;
    // Colour's second drawing of each line, with the other pen.
    WorkBitmap redrawn;

private:
    Result<BannerFont> fileFace(const Font &font);
    Result<BannerFont> memoryFace(const Font &font);

    // By family and style as asked.
    std::map<std::string, BannerFont> installed;
    // Application fonts by path, and by the bytes they were read from, which are
    // kept alive so that their address names them alone.
    std::map<std::string, int> files;
    std::map<const void *, std::pair<std::shared_ptr<const std::vector<std::uint8_t>>, int>> memory;
    std::map<std::string, std::shared_ptr<const FigFont>> figletFiles;
    std::map<const void *, std::pair<std::shared_ptr<const std::vector<std::uint8_t>>, std::shared_ptr<const FigFont>>>
        figletMemory;
};

namespace api {

// One banner line as made, before it is placed: its rows of the API's cells,
// its ink, and the columns of its widest row, which place it.
struct MadeLine {
    std::vector<Row> rows;
    QImage ink;
    int columns = 0;
};

// How lines of a drawn face are placed, and what a placing cell is.
struct Placing {
    Stacking stacking;
    int cellWidth = 1;
    int cellHeight = 1;
};

// A request checked and turned into the engine's: how to draw each line of a
// face, or the FIGlet font that sets it.
struct Prepared {
    BannerRequest request;
    CellStrings cells;
    std::optional<int> width;
    Placing placing;
    std::optional<ColourSource> source;
    std::shared_ptr<const FigFont> figlet;
    FigSettings figletSettings;
    int figletGap = 0;
    AmbiguousWidth ambiguous = AmbiguousWidth::Narrow;
    // A drawn face's cell for each pattern, and the blank cell that places lines:
    // made once, not once a cell.
    std::vector<Cell> patternCells;
    Cell padding;
};
Result<Prepared> prepare(Engine::State &state, const Request &request);

// The em height in pixels the size asks for; nullopt when it asks for none.
std::optional<int> pixelHeightOf(const Request &request);

// Places lines as they come, as LineStacker places their rows: the rows ready
// after each line, and those held until the end.
class CellStacker {
public:
    explicit CellStacker(const Prepared &prepared);
    std::vector<Row> add(MadeLine line);
    std::vector<Row> finish();
    // A line placed alone, as the only line of a banner.
    std::vector<Row> alone(MadeLine line, const Stacking &stacking);

    // Each line's ink and where it went, in cells, for the banner's ink.
    struct PlacedInk {
        QImage ink;
        int leftCells = 0;
        int firstRow = 0;
    };
    const std::vector<PlacedInk> &inks() const { return placedInks; }

private:
    std::vector<Row> placed(MadeLine &line, const LinePlacement &place);
    // The held lines, oldest first, as the stacker placed them.
    std::vector<Row> placedHeld(const QList<PlacedLine> &lines);

    const Prepared &prepared;
    LineStacker stacker;
    bool first = true;
    int rowsOut = 0;
    std::vector<MadeLine> held;
    std::vector<PlacedInk> placedInks;
};

// The lines a face makes of one text, drawn through the printer: each piece of
// it, broken to the width. Throws what the engine throws.
class FaceLines {
public:
    FaceLines(Engine::State &state, const Prepared &prepared);
    // alone: try it as the only text, placed as kavelo-banner places one.
    std::vector<MadeLine> lines(const QString &text, bool alone, bool &placedAlone);
    const Stacking &aloneStacking() const { return printer.stackingAlone(); }

private:
    MadeLine line(const QString &text, const PixelView &pixels, const CellGrid &grid, int columns);

    Engine::State &state;
    const Prepared &prepared;
    // The request drawn again with the other pen, for colour.
    BannerRequest penRequest;
    BannerPrinter printer;
    std::vector<MadeLine> made;
    bool madeAlone = false;
};

// The lines a FIGlet font sets of one text, each its rows of characters.
std::vector<MadeLine> figletLines(FigTypesetter &typesetter, const Prepared &prepared, const QString &text,
                                  bool newline);

// The banner's ink, from the lines' as placed.
void fillInk(Banner &banner, const std::vector<CellStacker::PlacedInk> &inks, const Prepared &prepared);

// Runs a step of the engine, turning what it throws into an Error: nothing
// thrown crosses the API.
template <typename Step>
std::optional<Error> guarded(const Step &step)
{
    try {
        step();
        return std::nullopt;
    } catch (const OutOfResourcesError &) {
        return Error{Status::TooLarge, "cannot make the banner: not enough system resources to draw it."};
    } catch (const std::bad_alloc &) {
        return Error{Status::TooLarge, "cannot make the banner: out of memory."};
    } catch (const std::exception &error) {
        return Error{Status::Internal, error.what()};
    }
}

} // namespace api

} // namespace kavelo
