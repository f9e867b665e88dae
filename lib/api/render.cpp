/*
 * Prepares a request for drawing, and turns the drawn lines into rows of cells and an ink image.
 * prepare checks the request, looks up the face or FIGlet font in the engine state, and fixes the
 * cells, stacking and padding. FaceLines collects the lines the printer draws, and figletLines
 * types FIGlet rows; both give MadeLines. CellStacker pads and places the lines and records where
 * each line's ink lands. fillInk then copies those inks into the banner at cell-sized offsets. The
 * state registers application fonts once and keeps them until it is destroyed.
 */
#include "api/render.h"

#include "api/convert.h"
#include "api/qtgui.h"
#include "colour/colouredlines.h"
#include "colour/colourline.h"
#include "colour/colourstage.h"
#include "draw/rendertext.h"
#include "encode/commentstyles.h"
#include "figlet/figletfonts.h"
#include "fonts/fontchoice.h"
#include "layout/columns.h"
#include "layout/proportions.h"

#include <QFileInfo>
#include <QFontDatabase>

#include <cmath>
#include <limits>

namespace kavelo {

namespace {

// Returned as an Internal error whenever drawing needs Qt Gui and none can be had.
const char *const noGui = "drawing a face needs Qt Gui, and this program runs an application without it.";

// A character's UTF-8 bytes.
std::string utf8Of(char32_t code)
{
    // One to four bytes by range: 0xE9 gives 0xC3 0xA9, and 0x20AC gives 0xE2 0x82 0xAC.
    if (code < 0x80)
        return std::string(1, char(code));
    if (code < 0x800)
        return {char(0xC0 | (code >> 6)), char(0x80 | (code & 0x3F))};
    if (code < 0x10000)
        return {char(0xE0 | (code >> 12)), char(0x80 | ((code >> 6) & 0x3F)), char(0x80 | (code & 0x3F))};
    return {char(0xF0 | (code >> 18)), char(0x80 | ((code >> 12) & 0x3F)), char(0x80 | ((code >> 6) & 0x3F)),
            char(0x80 | (code & 0x3F))};
}

// A FIGlet font's cell of one character, without colour.
Cell characterCell(char32_t code, AmbiguousWidth ambiguous)
{
    Cell cell;
    cell.text = utf8Of(code);
    // Columns come from the character's terminal width, with ambiguous characters counted as the
    // request says.
    cell.columns = characterColumns(code, ambiguous);
    // A space character counts as a blank cell.
    cell.blank = QChar::isSpace(code);
    return cell;
}

} // namespace

// Each font registered by file or by bytes is removed from Qt's application fonts when the state
// ends.
Engine::State::~State()
{
    for (const auto &[path, id] : files)
        QFontDatabase::removeApplicationFont(id);
    for (const auto &[address, held] : memory)
        QFontDatabase::removeApplicationFont(held.second);
}

Result<BannerFont> Engine::State::face(const Font &font, const Request &request)
{
    Result<BannerFont> found = Error{};
    switch (font.kind) {
    case FontKind::Installed: {
        // Installed faces are cached by "family style", or by the family alone when there is no
        // style.
        const std::string asked = font.style.empty() ? font.family : font.family + ' ' + font.style;
        const auto known = installed.find(asked);
        if (known != installed.end()) {
            found = known->second;
            break;
        }
        if (!api::startQtGui())
            return Error{Status::Internal, noGui};
        BannerFont chosen;
        chosen.face = api::qstring(asked);
        if (!chooseNamedFace(chosen))
            return api::failure(Status::FontNotFound, missingFaceMessage(chosen.face));
        // The cache holds the face as chosen, before the request's bold, italic and lines are
        // applied, so later requests start from the same face.
        found = installed.emplace(asked, chosen).first->second;
        break;
    }
    case FontKind::File:
        found = fileFace(font);
        break;
    case FontKind::Memory:
        found = memoryFace(font);
        break;
    case FontKind::Figlet:
        // A FIGlet font has no face, and it fails as a bad request.
        return Error{Status::BadRequest, "a FIGlet font has no face to draw in."};
    }
    if (!found)
        return found;
    BannerFont chosen = found.value();
    // A face's own style decides for a font file's; else the request's do.
    chosen.bold = chosen.bold || request.bold;
    chosen.italic = chosen.italic || request.italic;
    chosen.underline = request.underline;
    chosen.strikeOut = request.strikeOut;
    return chosen;
}

Result<BannerFont> Engine::State::fileFace(const Font &font)
{
    if (!api::startQtGui())
        return Error{Status::Internal, noGui};
    const QString path = api::qstring(font.path);
    QList<FontFileFace> faces;
    // The file's faces are read on every call, so the index is checked against the file as it is
    // now.
    const QString problem = fontFileProblem(path, faces);
    if (!problem.isEmpty())
        return api::failure(Status::FontError, problem);
    if (font.index < 0 || font.index >= faces.size())
        return api::failure(Status::FontError, missingFaceIndex(path, font.index, faces.size()));
    // Registration is keyed by the path string as given, so the same file under another path is
    // registered again.
    auto registered = files.find(font.path);
    if (registered == files.end()) {
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0)
            return api::failure(Status::FontError, QStringLiteral("%1: not a font file that can be read.").arg(path));
        // Only a registration that succeeded is kept, and a failed one is tried again on the next
        // call.
        registered = files.emplace(font.path, id).first;
    }
    BannerFont chosen;
    if (!useApplicationFontFace(chosen, registered->second, faces[font.index]))
        return api::failure(Status::FontError, QStringLiteral("%1: not a font file that can be read.").arg(path));
    return chosen;
}

Result<BannerFont> Engine::State::memoryFace(const Font &font)
{
    // Missing bytes and empty bytes fail alike, before any need for Qt Gui.
    if (!font.bytes || font.bytes->empty())
        return Error{Status::FontError, "font bytes: none given."};
    if (!api::startQtGui())
        return Error{Status::Internal, noGui};
    const QByteArray bytes = api::bytesOf(*font.bytes);
    const QList<FontFileFace> faces = fontDataFaces(bytes);
    if (faces.isEmpty())
        return Error{Status::FontError, "font bytes: not a font that can be read."};
    if (font.index < 0 || font.index >= faces.size())
        return api::failure(Status::FontError,
                            missingFaceIndex(QStringLiteral("font bytes"), font.index, faces.size()));
    // Keyed by the byte vector's address. The cache holds the shared vector, so no other vector
    // can take that address while it is registered.
    auto registered = memory.find(font.bytes.get());
    if (registered == memory.end()) {
        const int id = QFontDatabase::addApplicationFontFromData(bytes);
        if (id < 0)
            return Error{Status::FontError, "font bytes: not a font that can be read."};
        // Equal bytes in another vector are registered once more under their own address.
        registered = memory.emplace(font.bytes.get(), std::pair{font.bytes, id}).first;
    }
    BannerFont chosen;
    if (!useApplicationFontFace(chosen, registered->second.second, faces[font.index]))
        return Error{Status::FontError, "font bytes: not a font that can be read."};
    return chosen;
}

// Bytes come first and are cached by their vector's address, with the shared vector held as in
// memoryFace. Otherwise the name or path is searched in the folders and cached by the file's
// absolute path, so two names for one file share a read.
Result<std::shared_ptr<const FigFont>> Engine::State::figlet(const Font &font)
{
    if (font.bytes) {
        const auto known = figletMemory.find(font.bytes.get());
        if (known != figletMemory.end())
            return known->second.second;
        FigFontRead read = readFigFont(api::bytesOf(*font.bytes), QStringLiteral("font bytes"));
        if (!read.font)
            return api::failure(Status::FigletFontError, read.error);
        auto shared = std::make_shared<const FigFont>(std::move(*read.font));
        figletMemory.emplace(font.bytes.get(), std::pair{font.bytes, shared});
        // The same font is stored and returned, so later lookups share it.
        return std::shared_ptr<const FigFont>(shared);
    }
    QStringList given;
    for (const std::string &folder : font.folders)
        given << api::qstring(folder);
    const QStringList folders = figletFontFolders(given);
    const QString asked = api::qstring(font.path);
    const QString path = figletFontFile(asked, folders);
    // An empty path means no file matched, and the error names every folder searched.
    if (path.isEmpty())
        return api::failure(
            Status::FontNotFound,
            QStringLiteral("no FIGlet font \"%1\" in %2.").arg(asked, folders.join(QStringLiteral(", "))));
    const std::string key = api::utf8(QFileInfo(path).absoluteFilePath());
    const auto known = figletFiles.find(key);
    if (known != figletFiles.end())
        return known->second;
    FigFontRead read = readFigFontFile(path);
    if (!read.font)
        return api::failure(Status::FigletFontError, read.error);
    return figletFiles.emplace(key, std::make_shared<const FigFont>(std::move(*read.font))).first->second;
}

namespace api {

namespace {

Error badRequest(const QString &message)
{
    return failure(Status::BadRequest, message);
}

Justification justificationOf(Align align)
{
    // Any alignment other than Center or Right is Left.
    return align == Align::Center  ? Justification::Centre
           : align == Align::Right ? Justification::Right
                                   : Justification::Left;
}

std::optional<ColourSource> sourceOf(const Colouring &colouring)
{
    // A colouring with no colours means no colour at all: cells keep their pattern colours and the
    // ink stays uncoloured.
    if (colouring.colours.empty())
        return std::nullopt;
    ColourSource source;
    for (const Colour &colour : colouring.colours)
        source.colours.push_back(rgbOf(colour) | 0xFF000000u);
    source.direction = colouring.direction;
    return source;
}

bool holdsLineBreak(const QString &text)
{
    return std::any_of(text.begin(), text.end(), isLineBreak);
}

std::optional<Error> checkStrings(const Request &request, const ModeSpec &mode)
{
    const QString dot = qstring(request.dot);
    const QString space = qstring(request.space);
    // A line break in either string would split a cell's row in two, whether or not the mode uses
    // the strings.
    if (holdsLineBreak(dot) || holdsLineBreak(space))
        return badRequest(QStringLiteral("the dot and space strings may hold no line break, which would split the "
                                         "rows."));
    // Empty strings fail only in modes that draw with the dot and space strings.
    if (mode.usesDotSpace() && (dot.isEmpty() || space.isEmpty()))
        return badRequest(QStringLiteral("%1 mode needs dot and space strings that are not empty.").arg(mode.name));
    return std::nullopt;
}

// The size check kavelo-banner makes: a font larger than the system draws its
// face is refused, with the largest it can be drawn at.
std::optional<Error> checkSize(const BannerFont &font)
{
    if (isDrawable(font))
        return std::nullopt;
    const int largest = largestDrawablePixelHeight(font);
    // With no drawable height, or a requested height below the largest one, the message names no
    // largest height. At 500 pixels with a largest of 300 it names 300.
    if (largest < 1 || font.pixelHeight < largest)
        return failure(Status::TooLarge,
                       QStringLiteral("\"%1\" cannot be drawn at %2 pixels.").arg(font.face).arg(font.pixelHeight));
    return failure(Status::TooLarge, QStringLiteral("%1 pixels is too large; the largest \"%2\" can be drawn at is %3 "
                                                    "pixels.")
                                         .arg(font.pixelHeight)
                                         .arg(font.face)
                                         .arg(largest));
}

std::optional<Error> prepareFiglet(Prepared &prepared, const Request &request)
{
    // A layout left unset lets the font's own layout stand.
    std::optional<FigLayoutMode> layout;
    if (request.figletLayout == FigletLayout::FullWidth)
        layout = FigLayoutMode::FullWidth;
    else if (request.figletLayout == FigletLayout::Fitting)
        layout = FigLayoutMode::Fitting;
    else if (request.figletLayout == FigletLayout::Smushing)
        layout = FigLayoutMode::Smushing;
    // Left is the default: the font's own side, as without -l, -c or -r.
    std::optional<FigAlignment> alignment;
    if (request.align == Align::Center)
        alignment = FigAlignment::Centre;
    else if (request.align == Align::Right)
        alignment = FigAlignment::Right;
    prepared.figletSettings = figSettings(*prepared.figlet, layout, request.width, alignment);
    // FIGlet lines stack with no gap by default, unlike a face's one row.
    prepared.figletGap = request.gap.value_or(0);
    return std::nullopt;
}

} // namespace

std::optional<int> pixelHeightOf(const Request &request)
{
    // A size that is not finite, below 1, or at a dpi below 1 gives nothing.
    if (!std::isfinite(request.size) || request.size < 1 || request.dpi < 1)
        return std::nullopt;
    // Points are turned into pixels at the request's dpi: 12 points at 96 dpi is 12 × 96 / 72 = 16
    // pixels.
    const double pixels = request.unit == SizeUnit::Points ? request.size * request.dpi / 72.0 : request.size;
    constexpr double largest = std::numeric_limits<int>::max();
    // Rounded, and capped at the largest int. So 1 point at 36 dpi rounds up to 1, while at 30 dpi
    // it rounds to 0, which callers refuse.
    return int(std::min(std::round(pixels), largest));
}

Result<Prepared> prepare(Engine::State &state, const Request &request)
{
    Prepared prepared;
    prepared.ambiguous = request.ambiguous;
    prepared.source = sourceOf(request.colour);
    // Width and gap are checked for both kinds of font; every later check is for faces only.
    if (request.width && *request.width < 1)
        return badRequest(QStringLiteral("a width of %1 columns holds no banner; the least is 1.").arg(*request.width));
    if (request.gap && *request.gap < 0)
        return badRequest(QStringLiteral("a gap of %1 rows; the least is 0.").arg(*request.gap));
    prepared.width = request.width;
    // A FIGlet request returns here, so the mode, strings, size, ink and aspect are never checked
    // for it.
    if (request.font.kind == FontKind::Figlet) {
        Result<std::shared_ptr<const FigFont>> figlet = state.figlet(request.font);
        if (!figlet)
            return figlet.error();
        prepared.figlet = figlet.value();
        if (const std::optional<Error> error = prepareFiglet(prepared, request))
            return *error;
        return prepared;
    }

    const ModeSpec *mode = modeNamed(qstring(request.mode));
    if (!mode) {
        QStringList names;
        // The error lists the modes in the order modeAt gives them.
        for (int index = 0; const ModeSpec *each = modeAt(index); ++index)
            names << QString(each->name);
        return badRequest(QStringLiteral("\"%1\" is not a mode; use %2.")
                              .arg(qstring(request.mode), names.join(QStringLiteral(", "))));
    }
    if (const std::optional<Error> error = checkStrings(request, *mode))
        return *error;
    const std::optional<int> pixelHeight = pixelHeightOf(request);
    if (!pixelHeight || *pixelHeight < 1)
        return badRequest(QStringLiteral("a size of %1 at %2 dpi draws nothing; the least is 1 pixel.")
                              .arg(request.size)
                              .arg(request.dpi));
    if (request.ink < 0 || request.ink > 255)
        return badRequest(QStringLiteral("an ink share of %1; it runs from 0 to 255.").arg(request.ink));
    if (request.cellAspect && !(std::isfinite(*request.cellAspect) && *request.cellAspect > 0))
        return badRequest(QStringLiteral("a cell aspect of %1; it must be more than 0.").arg(*request.cellAspect));

    // The mode's cells as strings, or nothing when their widths do not line up at the request's
    // ambiguous width.
    const std::optional<CellStrings> cells =
        linedUpCells(*mode, request.ambiguous, qstring(request.dot), qstring(request.space));
    if (!cells)
        return failure(Status::Misaligned,
                       QStringLiteral("%1 mode mixes characters one and two columns wide where ambiguous characters "
                                      "are wide; the modes that line up are %2.")
                           .arg(QString(mode->name), modesLiningUp(AmbiguousWidth::Wide).join(QStringLiteral(", "))));
    prepared.cells = *cells;

    Result<BannerFont> face = state.face(request.font, request);
    if (!face)
        return face.error();
    // The face is chosen only after every cheaper check has passed, so a bad request never
    // registers or looks up a font.
    BannerRequest &engine = prepared.request;
    engine.font = face.value();
    engine.font.pixelHeight = *pixelHeight;
    // A face that cannot be drawn at this size fails before the rest of the request is filled in.
    if (const std::optional<Error> error = checkSize(engine.font))
        return *error;
    engine.sizeText = QString::number(request.size);
    engine.modeIndex = mode->mode;
    engine.dot = qstring(request.dot);
    engine.space = qstring(request.space);
    engine.trim = request.trim;
    engine.leastCoverage = request.ink;
    // A character two columns wide, a half block under wide, is a cell twice as wide.
    engine.cellAspect =
        request.cellAspect ? CellAspect{*request.cellAspect, 1} : widenedCell(CellAspect{}, cells->columns);

    Stacking &stacking = prepared.placing.stacking;
    stacking.justification = justificationOf(request.align);
    stacking.width = request.width;
    // Face lines stack with one blank row between them by default.
    stacking.gap = request.gap.value_or(1);
    // A blank cell that shows pads rows on the right too, so that they end together.
    stacking.padRight = givenCells(*mode, engine.dot, engine.space).blank != QStringLiteral(" ");
    stacking.blank = cells->blank;
    stacking.ambiguous = request.ambiguous;
    prepared.placing.cellWidth = mode->cellWidth;
    prepared.placing.cellHeight = mode->cellHeight;

    // The space that counts as blank: the space string in dot-and-space modes, the mode's blank
    // cell in the rest.
    const QString &space = mode->usesDotSpace() ? cells->space : cells->blank;
    // Pattern cells are stored in the order the grid indexes them, each uncoloured and marked
    // blank when it shows nothing.
    for (const QString &text : patternTexts(*mode, *cells)) {
        Cell &cell = prepared.patternCells.emplace_back();
        cell.text = utf8(text);
        cell.columns = terminalColumns(text, request.ambiguous);
        cell.blank = text == space || text.trimmed().isEmpty();
        cell.foreground = colourOf(0);
        cell.background = colourOf(0);
    }
    prepared.padding.text = utf8(cells->blank);
    prepared.padding.columns = terminalColumns(cells->blank, request.ambiguous);
    // Marked as padding, so that the coded writers leave these cells outside the colour codes.
    prepared.padding.padding = true;
    return prepared;
}

CellStacker::CellStacker(const Prepared &preparedRequest)
    : prepared(preparedRequest), stacker(preparedRequest.placing.stacking)
{}

// Every line but the first gets gap blank rows before it. The ink's first row counts all rows
// given so far: after a 3-row line with gap 1, the next ink starts at row 4.
std::vector<Row> CellStacker::placed(MadeLine &line, const LinePlacement &place)
{
    std::vector<Row> rows;
    if (!first)
        rows.resize(std::size_t(prepared.placing.stacking.gap));
    first = false;
    placedInks.push_back({line.ink, place.leftCells, rowsOut + int(rows.size())});
    for (Row &row : line.rows) {
        // Padding cells go on the left for the line's left offset and on the right for its right
        // offset.
        if (place.leftCells > 0)
            row.insert(row.begin(), std::size_t(place.leftCells), prepared.padding);
        row.insert(row.end(), std::size_t(place.rightCells), prepared.padding);
        rows.push_back(std::move(row));
    }
    // The gap rows count too, so the ink offsets match the rows the caller has received.
    rowsOut += int(rows.size());
    return rows;
}

// The stacker's placements are taken as the oldest held lines, in order, and those lines then
// leave the queue.
std::vector<Row> CellStacker::placedHeld(const QList<PlacedLine> &lines)
{
    std::vector<Row> rows;
    for (std::size_t i = 0; i < std::size_t(lines.size()); ++i) {
        std::vector<Row> more = placed(held[i], lines[qsizetype(i)].place);
        rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    held.erase(held.begin(), held.begin() + lines.size());
    return rows;
}

std::vector<Row> CellStacker::add(MadeLine line)
{
    const int columns = line.columns;
    held.push_back(std::move(line));
    // The stacker may place no line yet, or several at once, so the returned rows can be empty or
    // cover earlier lines.
    return placedHeld(stacker.add(columns));
}

std::vector<Row> CellStacker::finish()
{
    return placedHeld(stacker.finish());
}

std::vector<Row> CellStacker::alone(MadeLine line, const Stacking &stacking)
{
    // A fresh stacker with the given stacking places just this line. The held queue is bypassed,
    // but the gap and the row count are still shared.
    return placed(line, LineStacker(stacking).add(line.columns).front().place);
}

FaceLines::FaceLines(Engine::State &engineState, const Prepared &preparedRequest)
    : state(engineState), prepared(preparedRequest), penRequest(preparedRequest.request),
      printer(engineState.drawing, preparedRequest.request, preparedRequest.cells, preparedRequest.width,
              preparedRequest.placing.stacking, {})
{
    // The pen request draws in the other pen colour from the main request; it is used to draw the
    // coloured ink.
    penRequest.font.colour = otherPen(penRequest.font.colour);
    // Every line the printer draws is turned into a MadeLine here. The flag keeps whether the last
    // one was drawn alone.
    printer.observeLines(
        [this](const QString &text, const PixelView &pixels, const CellGrid &grid, int columns, bool alone) {
            made.push_back(line(text, pixels, grid, columns));
            madeAlone = alone;
        });
}

// A line's rows straight from its cells, each a copy of its pattern's cell,
// coloured where the request has a colour.
MadeLine FaceLines::line(const QString &text, const PixelView &pixels, const CellGrid &grid, int columns)
{
    MadeLine line;
    line.columns = columns;
    line.rows.resize(std::size_t(grid.rows));
    // Without a colour source each cell is a copy of its pattern cell, and the ink is plain black.
    if (!prepared.source) {
        for (qint64 r = 0; r < grid.rows; ++r) {
            Row &row = line.rows[std::size_t(r)];
            row.reserve(std::size_t(grid.columns));
            for (qint64 x = 0; x < grid.columns; ++x)
                row.push_back(prepared.patternCells[grid.row(r)[x]]);
        }
        line.ink = blackInk(pixels, grid.area);
        return line;
    }
    // With a source, the ink is drawn in colour, and each cell takes its foreground and background
    // from it.
    line.ink = colouredInk(state.redrawn, state.drawing.fonts, penRequest, *prepared.source, text, pixels, grid.area);
    CellColours colours(line.ink, *grid.mode, prepared.cells);
    for (qint64 r = 0; r < grid.rows; ++r) {
        Row &row = line.rows[std::size_t(r)];
        row.reserve(std::size_t(grid.columns));
        colours.row(grid, r, [&](quint8 pattern, QRgb foreground, QRgb background) {
            Cell &cell = row.emplace_back(prepared.patternCells[pattern]);
            cell.foreground = colourOf(foreground);
            cell.background = colourOf(background);
        });
    }
    return line;
}

std::vector<MadeLine> FaceLines::lines(const QString &text, bool alone, bool &placedAlone)
{
    made.clear();
    madeAlone = false;
    // Printing alone is tried only when it is allowed; if printAlone declines, the line is printed
    // as usual.
    if (!(alone && printer.printAlone(text)))
        printer.print(text);
    placedAlone = madeAlone;
    // Hands over the collected lines and leaves the list empty for the next call.
    return std::exchange(made, {});
}

std::vector<MadeLine> figletLines(FigTypesetter &typesetter, const Prepared &prepared, const QString &text,
                                  bool newline)
{
    std::vector<MadeLine> lines;
    // Each typeset block of rows becomes one MadeLine, whose ink has one pixel for each character
    // cell.
    for (const FigRows &rows : typesetter.typeset(text, newline)) {
        MadeLine &line = lines.emplace_back();
        line.ink = characterInk(rows, prepared.source);
        line.rows.reserve(std::size_t(rows.size()));
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const std::u32string &codes = rows[r];
            const auto *pixels = reinterpret_cast<const QRgb *>(line.ink.constScanLine(int(r)));
            Row &row = line.rows.emplace_back();
            row.reserve(codes.size());
            for (std::size_t x = 0; x < codes.size(); ++x) {
                Cell &cell = row.emplace_back(characterCell(codes[x], prepared.ambiguous));
                // Characters take their ink colour only when the request has a colour; otherwise
                // they keep the cell's default colours.
                if (prepared.source)
                    cell.foreground = colourOf(pixels[x]);
            }
        }
    }
    return lines;
}

void fillInk(Banner &banner, const std::vector<CellStacker::PlacedInk> &inks, const Prepared &prepared)
{
    // FIGlet ink is one pixel per cell, while face ink is cellWidth by cellHeight pixels per cell.
    // A face ink 10 wide at 3 cells in, with cells 2 wide, needs a width of 16.
    const int across = prepared.figlet ? 1 : prepared.placing.cellWidth;
    const int down = prepared.figlet ? 1 : prepared.placing.cellHeight;
    int width = 0;
    int height = 0;
    for (const CellStacker::PlacedInk &ink : inks) {
        width = std::max(width, ink.leftCells * across + ink.ink.width());
        // The ink image is made just large enough to hold every placed ink.
        height = std::max(height, ink.firstRow * down + ink.ink.height());
    }
    banner.inkWidth = width;
    banner.inkHeight = height;
    banner.inkPixels.assign(std::size_t(width) * std::size_t(height), 0);
    banner.inkColours.assign(banner.inkPixels.size(), Colour{0, 0, 0, 0});
    for (const CellStacker::PlacedInk &ink : inks) {
        const QImage image = ink.ink.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            const std::size_t row = std::size_t(ink.firstRow * down + y) * std::size_t(width);
            for (int x = 0; x < image.width(); ++x) {
                // Fully transparent pixels are left empty; any other pixel is marked as ink at
                // 255.
                if (qAlpha(line[x]) == 0)
                    continue;
                const std::size_t at = row + std::size_t(ink.leftCells * across + x);
                banner.inkPixels[at] = 255;
                // Colours are kept only when the request has a colour. Where inks overlap, a later
                // ink writes over an earlier one.
                banner.inkColours[at] = prepared.source ? colourOf(line[x]) : Colour{0, 0, 0, 0};
            }
        }
    }
}

} // namespace api

} // namespace kavelo
