/*
 * Runs the public engine: it lists the modes and the charsets, resolves fonts, and renders
 * requests into banners. Its State caches the faces and FIGlet fonts it has found. Every call that
 * reaches the stages runs inside api::guarded, and a failure there returns as an Error rather than
 * leaving the call. Rendering first prepares the request. It then draws either through FIGlet
 * typesetting or through the face printer and cell stacker, and finally fills in the banner's ink
 * image from the placed lines.
 */
#include "kavelo/engine.h"

#include "api/convert.h"
#include "api/qtgui.h"
#include "api/render.h"
#include "compose/modes.h"
#include "draw/rendertext.h"
#include "figlet/charsets.h"
#include "figlet/figletfont.h"
#include "fonts/fontchoice.h"
#include "fonts/installedfaces.h"
#include "layout/cellwidths.h"

#include <QFileInfo>
#include <QFontInfo>

namespace kavelo {

std::vector<ModeInfo> modes()
{
    // Names of the modes that still line up when ambiguous characters are two columns wide.
    const QStringList wide = modesLiningUp(AmbiguousWidth::Wide);
    std::vector<ModeInfo> all;
    // modeAt gives null past the last mode, which ends the loop.
    for (int index = 0; const ModeSpec *mode = modeAt(index); ++index) {
        ModeInfo info;
        info.name = api::utf8(QString(mode->name));
        info.cellWidth = mode->cellWidth;
        info.cellHeight = mode->cellHeight;
        info.usesDotSpace = mode->usesDotSpace();
        info.linesUpWhenWide = wide.contains(QString(mode->name));
        info.help = api::utf8(mode->help.toString());
        info.example = api::utf8(mode->example.toString());
        all.push_back(std::move(info));
    }
    return all;
}

std::string version()
{
    return KAVELO_VERSION;
}

Result<std::vector<char32_t>> charsetCharacters(const std::string &charset)
{
    // Starts as an Error so that the guarded lambda's own outcome can replace it; a failure caught
    // by the guard is returned instead.
    Result<std::vector<char32_t>> result = Error{};
    const std::optional<Error> failed = api::guarded([&] {
        QString problem;
        const std::optional<QList<char32_t>> codes = characterSet(api::qstring(charset), problem);
        result = codes ? Result<std::vector<char32_t>>(std::vector<char32_t>(codes->begin(), codes->end()))
                       : Result<std::vector<char32_t>>(api::failure(Status::BadRequest, problem));
    });
    if (failed)
        return *failed;
    return result;
}

// The state is made up front and owned alone, so a moved-from engine has no state left.
Engine::Engine() : state(std::make_unique<State>())
{}
Engine::~Engine() = default;
Engine::Engine(Engine &&) noexcept = default;
Engine &Engine::operator=(Engine &&) noexcept = default;

namespace {

// The request's text as lines: a line feed starts another.
QStringList linesOf(const std::string &text)
{
    // Splits on line feeds only and keeps empty parts. So "a\n" gives "a" and an empty last line,
    // and empty text gives a single empty line.
    return api::qstring(text).split(u'\n');
}

// Lines go through one CellStacker, which may hold lines back until it can place them, so rows
// arrive late and finish() releases the rest. The ink records that the stacker collects are filled
// in only after all the rows are out.
Result<Banner> renderFace(Engine::State &state, const api::Prepared &prepared, const QStringList &lines, Banner &banner)
{
    api::CellStacker stacker(prepared);
    api::FaceLines faces(state, prepared);
    const auto take = [&banner](std::vector<Row> rows) {
        banner.rows.insert(banner.rows.end(), std::make_move_iterator(rows.begin()),
                           std::make_move_iterator(rows.end()));
    };
    const std::optional<Error> failed = api::guarded([&] {
        for (const QString &line : lines) {
            bool alone = false;
            // A line may be drawn alone only when the text is that single line. Pieces drawn alone
            // are placed with the face's own stacking and skip the held queue.
            std::vector<api::MadeLine> made = faces.lines(line, lines.size() == 1, alone);
            for (api::MadeLine &piece : made)
                take(alone ? stacker.alone(std::move(piece), faces.aloneStacking()) : stacker.add(std::move(piece)));
        }
        take(stacker.finish());
        api::fillInk(banner, stacker.inks(), prepared);
    });
    if (failed)
        return *failed;
    return std::move(banner);
}

// FIGlet lines are stacked here directly: each made line starts at the left, with figletGap blank
// rows between lines.
Result<Banner> renderFiglet(const api::Prepared &prepared, const QStringList &lines, Banner &banner)
{
    const std::optional<Error> failed = api::guarded([&] {
        FigTypesetter typesetter(*prepared.figlet, prepared.figletSettings);
        std::vector<api::CellStacker::PlacedInk> inks;
        bool first = true;
        // A line of several ends in a line feed, as a line of input does.
        for (const QString &line : lines) {
            // Passing true when there are several lines makes each line end in a line feed for the
            // typesetter.
            for (api::MadeLine &made : api::figletLines(typesetter, prepared, line, lines.size() > 1)) {
                if (!first)
                    banner.rows.resize(banner.rows.size() + std::size_t(prepared.figletGap));
                first = false;
                // Each line's ink is recorded at column 0 and at the row where its first row
                // lands, after any gap.
                inks.push_back({made.ink, 0, int(banner.rows.size())});
                for (Row &row : made.rows)
                    banner.rows.push_back(std::move(row));
            }
        }
        api::fillInk(banner, inks, prepared);
    });
    if (failed)
        return *failed;
    return std::move(banner);
}

} // namespace

Result<Banner> Engine::render(const Request &request)
{
    Result<api::Prepared> prepared = Error{};
    // Preparing can fail in two ways: the guard catches a failure, or prepare returns its own
    // Error.
    if (const std::optional<Error> failed = api::guarded([&] { prepared = api::prepare(*state, request); }))
        return *failed;
    if (!prepared)
        return prepared.error();
    Banner banner;
    banner.text = request.text;
    // drawn tells the writers that the cells come from a face rather than FIGlet characters. HTML
    // and SVG choose their layout by it.
    banner.drawn = !prepared->figlet;
    const QStringList lines = linesOf(request.text);
    return prepared->figlet ? renderFiglet(*prepared, lines, banner) : renderFace(*state, *prepared, lines, banner);
}

// A FIGlet font resolves to the base name of the file it was read from. A face resolves to the
// family and style the system chose, using a default Request, so no bold or italic from a request
// comes into it.
Result<Font> Engine::resolve(const Font &font)
{
    Font resolved = font;
    Result<Font> result = Error{};
    const std::optional<Error> failed = api::guarded([&] {
        if (font.kind == FontKind::Figlet) {
            Result<std::shared_ptr<const FigFont>> figlet = state->figlet(font);
            if (!figlet) {
                result = figlet.error();
                return;
            }
            resolved.family = api::utf8(QFileInfo(figlet.value()->fileName).completeBaseName());
            result = resolved;
            return;
        }
        // Any kind other than Figlet goes through the face lookup.
        const Result<BannerFont> face = state->face(font, Request{});
        if (!face) {
            result = face.error();
            return;
        }
        resolved.family = api::utf8(face->face);
        // A style that bold or italic chose ("DejaVu Sans Bold") is the one the
        // system picked, named as installedFaces() names it.
        resolved.style = api::utf8(face->style.isEmpty() ? QFontInfo(face->toQFont()).styleName() : face->style);
        result = resolved;
    });
    if (failed)
        return *failed;
    return result;
}

// A failure anywhere gives an empty list rather than a partial one.
std::vector<FaceInfo> Engine::installedFaces()
{
    std::vector<FaceInfo> faces;
    const std::optional<Error> failed = api::guarded([&] {
        for (const InstalledFace &installed : installedFaceList()) {
            FaceInfo face;
            // Each installed face becomes an Installed font, with the path and index of its file
            // kept beside it.
            face.font = Font::installed(api::utf8(installed.family), api::utf8(installed.style));
            face.font.path = api::utf8(installed.path);
            face.font.index = installed.index;
            for (const QString &name : installed.otherNames)
                face.otherNames.push_back(api::utf8(name));
            for (const auto &[first, last] : installed.coverage)
                face.coverage.push_back({first, last});
            faces.push_back(std::move(face));
        }
    });
    return failed ? std::vector<FaceInfo>{} : faces;
}

std::vector<std::string> Engine::fontFamilies(const std::string &pattern)
{
    std::vector<std::string> families;
    const std::optional<Error> failed = api::guarded([&] {
        // Without Qt Gui the families cannot be read, and the list stays empty.
        if (!api::startQtGui())
            return;
        for (const QString &family : familyNamesContaining(api::qstring(pattern)))
            families.push_back(api::utf8(family));
    });
    return failed ? std::vector<std::string>{} : families;
}

Result<std::vector<Font>> Engine::fontFileFaces(const std::string &path)
{
    Result<std::vector<Font>> result = Error{};
    const std::optional<Error> failed = api::guarded([&] {
        QList<FontFileFace> faces;
        // An empty problem string means the file read well and faces was filled.
        const QString problem = fontFileProblem(api::qstring(path), faces);
        if (!problem.isEmpty()) {
            result = api::failure(Status::FontError, problem);
            return;
        }
        std::vector<Font> fonts;
        for (qsizetype index = 0; index < faces.size(); ++index) {
            // One File font for each face in the file, numbered from 0 in the file's order.
            Font font = Font::file(path, int(index));
            font.family = api::utf8(faces[index].family);
            font.style = api::utf8(faces[index].style);
            fonts.push_back(std::move(font));
        }
        result = std::move(fonts);
    });
    if (failed)
        return *failed;
    return result;
}

Result<int> Engine::largestPixelHeight(const Request &request)
{
    Result<int> result = Error{};
    const std::optional<Error> failed = api::guarded([&] {
        // The pixel height is checked first, so a bad size fails before any face is looked up.
        const std::optional<int> pixelHeight = api::pixelHeightOf(request);
        if (!pixelHeight || *pixelHeight < 1) {
            result = Error{Status::BadRequest, "a size that draws nothing; the least is 1 pixel."};
            return;
        }
        Result<BannerFont> face = state->face(request.font, request);
        if (!face) {
            result = face.error();
            return;
        }
        BannerFont font = face.value();
        font.pixelHeight = *pixelHeight;
        // The requested height comes back when it can be drawn; otherwise the largest height the
        // face can be drawn at.
        result = isDrawable(font) ? *pixelHeight : largestDrawablePixelHeight(font);
    });
    if (failed)
        return *failed;
    return result;
}

Result<int> Engine::figletHeight(const Font &font)
{
    // Only a FIGlet font has a height in rows, so any other kind fails before the engine state is
    // touched.
    if (font.kind != FontKind::Figlet)
        return Error{Status::BadRequest, "only a FIGlet font is high by rows."};
    Result<int> result = Error{};
    const std::optional<Error> failed = api::guarded([&] {
        const Result<std::shared_ptr<const FigFont>> figlet = state->figlet(font);
        result = figlet ? Result<int>(figlet.value()->height) : Result<int>(figlet.error());
    });
    if (failed)
        return *failed;
    return result;
}

Result<std::vector<std::uint8_t>> Engine::makeFigletFont(const Request &request, const std::string &charset,
                                                         FigletFormat format)
{
    Result<std::vector<std::uint8_t>> result = Error{};
    const std::optional<Error> failed = api::guarded([&] {
        QString problem;
        // The charset is checked before the font, so a bad charset fails even for a FIGlet font.
        const std::optional<QList<char32_t>> codes = characterSet(api::qstring(charset), problem);
        if (!codes) {
            result = api::failure(Status::BadRequest, problem);
            return;
        }
        if (request.font.kind == FontKind::Figlet) {
            result = Error{Status::BadRequest, "a FIGlet font is made from a face, not from another FIGlet font."};
            return;
        }
        // The face and size are prepared as a render would prepare them, so the FIGlet font is
        // drawn exactly as a banner would be.
        Result<api::Prepared> prepared = api::prepare(*state, request);
        if (!prepared) {
            result = prepared.error();
            return;
        }
        const BannerRequest &drawn = prepared->request;
        FigletFont font = drawFigletFont(drawn, *codes);
        // The size recorded in the font's comments: 12 points at 96 dpi reads "12 points (16
        // pixels at 96 dpi)".
        const QString size = request.unit == SizeUnit::Points ? QStringLiteral("%1 points (%2 pixels at %3 dpi)")
                                                                    .arg(request.size)
                                                                    .arg(drawn.font.pixelHeight)
                                                                    .arg(request.dpi)
                                                              : QStringLiteral("%1 pixels").arg(request.size);
        font.comments = figletComments(drawn, size, api::qstring(charset));
        const std::optional<QByteArray> text = figletFontText(font, format, problem);
        if (!text) {
            result = api::failure(Status::BadRequest, problem);
            return;
        }
        result = std::vector<std::uint8_t>(text->begin(), text->end());
    });
    if (failed)
        return *failed;
    return result;
}

} // namespace kavelo
