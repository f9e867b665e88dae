// The C interface over the C++ one: each handle wraps its C++ value, and no
// exception crosses into C (the C++ API throws none but std::bad_alloc).
#include "kavelo.h"

#include "kavelo/encode.h"
#include "kavelo/engine.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// kavelo_render casts the C++ status straight to kavelo_status, so these keep the two enumerations
// equal value by value.
static_assert(KAVELO_OK == int(kavelo::Status::Ok));
static_assert(KAVELO_BAD_REQUEST == int(kavelo::Status::BadRequest));
static_assert(KAVELO_FONT_NOT_FOUND == int(kavelo::Status::FontNotFound));
static_assert(KAVELO_FONT_ERROR == int(kavelo::Status::FontError));
static_assert(KAVELO_FIGLET_FONT_ERROR == int(kavelo::Status::FigletFontError));
static_assert(KAVELO_TOO_LARGE == int(kavelo::Status::TooLarge));
static_assert(KAVELO_TOO_WIDE == int(kavelo::Status::TooWide));
static_assert(KAVELO_MISALIGNED == int(kavelo::Status::Misaligned));
static_assert(KAVELO_UNCOMMENTABLE == int(kavelo::Status::Uncommentable));
static_assert(KAVELO_IO_ERROR == int(kavelo::Status::IoError));
static_assert(KAVELO_INTERNAL == int(kavelo::Status::Internal));

// lastError holds the message of this engine's latest kavelo_render. It is empty after a success,
// and the pointer kavelo_engine_last_error returns lasts until the next render or until the engine
// is freed.
struct kavelo_engine {
    kavelo::Engine engine;
    std::string lastError;
};

// The setters cannot fail, so an unusable value is held against its field until
// the field is set again or the request is drawn.
struct kavelo_request {
    kavelo::Request request;
    // Field name and message pairs, at most one per field. kavelo_render refuses the request while
    // any is held and reports the first.
    std::vector<std::pair<std::string, std::string>> fieldErrors;

    // A field set successfully drops any refusal held against it.
    void accept(const std::string &field)
    {
        std::erase_if(fieldErrors, [&](const auto &held) { return held.first == field; });
    }
    void refuse(const std::string &field, std::string message)
    {
        // Accepting first means a second refusal of a field replaces the first rather than adding
        // to it.
        accept(field);
        fieldErrors.emplace_back(field, std::move(message));
    }
};

struct kavelo_banner {
    kavelo::Banner banner;
    // kavelo_banner_row()'s strings: the lines of the plain text.
    std::vector<std::string> rows;
};

namespace {

// The table is built on the first call. If that throws bad_alloc, null is returned, and because
// the static was not initialised, a later call tries again.
const std::vector<kavelo::ModeInfo> *modeTable()
{
    try {
        static const std::vector<kavelo::ModeInfo> table = kavelo::modes();
        return &table;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

// Uses malloc so that callers release the copy with kavelo_string_free. The size includes the
// terminating NUL, which is copied too, and the result is null when malloc fails.
char *copyOut(const std::string &text)
{
    auto *copy = static_cast<char *>(std::malloc(text.size() + 1));
    if (copy)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Runs an encoder: its text as a new C string, or NULL when memory runs out.
template <typename Encode>
char *encoded(const kavelo_banner *banner, Encode encode)
{
    if (!banner)
        return nullptr;
    try {
        return copyOut(encode(banner->banner));
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

// Runs a setter, holding its refusal, or running out of memory, against the field.
template <typename Set>
void setField(kavelo_request *request, const char *field, Set set)
{
    if (!request)
        return;
    try {
        // The setter returns an empty string when it accepts the value and a message when it
        // refuses it.
        std::string refusal = set(request->request);
        if (refusal.empty())
            request->accept(field);
        else
            request->refuse(field, std::move(refusal));
    } catch (const std::bad_alloc &) {
        // Running out of memory drops every held refusal and keeps only this one, so the next
        // render fails with "out of memory".
        request->fieldErrors.clear();
        request->fieldErrors.emplace_back(field, "out of memory");
    }
}

// Splits on '\n' only. Text after the last line feed is kept, but a final line feed adds no empty
// row, and empty text gives no rows. For example, "ab\n\ncd\n" gives "ab", "", "cd".
std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        result.push_back(text.substr(start, end - start));
    if (start < text.size())
        result.push_back(text.substr(start));
    return result;
}

// A negative value means no background. Otherwise the low 24 bits are read as 0xRRGGBB and higher
// bits are ignored: 0x102030 gives red 16, green 32 and blue 48.
std::optional<kavelo::Colour> backgroundColour(std::int32_t rgb)
{
    if (rgb < 0)
        return std::nullopt;
    return kavelo::Colour{std::uint8_t(rgb >> 16 & 0xFF), std::uint8_t(rgb >> 8 & 0xFF), std::uint8_t(rgb & 0xFF)};
}

} // namespace

extern "C" {

// Built once. If that runs out of memory, "" is returned and a later call tries again.
const char *kavelo_version(void)
{
    try {
        static const std::string version = kavelo::version();
        return version.c_str();
    } catch (const std::bad_alloc &) {
        return "";
    }
}

size_t kavelo_mode_count(void)
{
    const auto *table = modeTable();
    return table ? table->size() : 0;
}

// An index at or past the end, or a table that could not be built, gives null.
const char *kavelo_mode_name(size_t index)
{
    const auto *table = modeTable();
    return table && index < table->size() ? (*table)[index].name.c_str() : nullptr;
}

kavelo_engine *kavelo_engine_new(void)
{
    try {
        return new kavelo_engine;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void kavelo_engine_free(kavelo_engine *engine)
{
    delete engine;
}

// A null engine gets "" rather than null.
const char *kavelo_engine_last_error(const kavelo_engine *engine)
{
    return engine ? engine->lastError.c_str() : "";
}

kavelo_request *kavelo_request_new(void)
{
    try {
        return new kavelo_request;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void kavelo_request_free(kavelo_request *request)
{
    delete request;
}

void kavelo_request_set_text(kavelo_request *request, const char *text)
{
    setField(request, "text", [&](kavelo::Request &r) -> std::string {
        if (!text)
            return "the text is NULL";
        r.text = text;
        return {};
    });
}

void kavelo_request_set_font_family(kavelo_request *request, const char *family, const char *style)
{
    setField(request, "font", [&](kavelo::Request &r) -> std::string {
        if (!family)
            return "the font family is NULL";
        // A null style is taken as the empty string.
        r.font = kavelo::Font::installed(family, style ? style : "");
        return {};
    });
}

void kavelo_request_set_font_file(kavelo_request *request, const char *path, int index)
{
    setField(request, "font", [&](kavelo::Request &r) -> std::string {
        if (!path)
            return "the font file is NULL";
        r.font = kavelo::Font::file(path, index);
        return {};
    });
}

void kavelo_request_set_font_bytes(kavelo_request *request, const void *bytes, size_t size, int index)
{
    setField(request, "font", [&](kavelo::Request &r) -> std::string {
        // Null bytes are allowed when size is 0. The bytes are copied into a vector here, so the
        // caller's buffer is not used after the call.
        if (!bytes && size > 0)
            return "the font bytes are NULL";
        const auto *first = static_cast<const std::uint8_t *>(bytes);
        r.font = kavelo::Font::memory(std::vector<std::uint8_t>(first, first + size), index);
        return {};
    });
}

void kavelo_request_set_figlet_font(kavelo_request *request, const char *name_or_path)
{
    setField(request, "font", [&](kavelo::Request &r) -> std::string {
        if (!name_or_path)
            return "the FIGlet font is NULL";
        r.font = kavelo::Font::figlet(name_or_path);
        return {};
    });
}

void kavelo_request_set_size(kavelo_request *request, double size, kavelo_size_unit unit)
{
    setField(request, "size", [&](kavelo::Request &r) -> std::string {
        // Only the unit is checked here; the size itself is stored as given.
        if (unit != KAVELO_POINTS && unit != KAVELO_PIXELS)
            return "unknown size unit " + std::to_string(int(unit));
        r.size = size;
        r.unit = unit == KAVELO_PIXELS ? kavelo::SizeUnit::Pixels : kavelo::SizeUnit::Points;
        return {};
    });
}

void kavelo_request_set_mode(kavelo_request *request, const char *mode)
{
    setField(request, "mode", [&](kavelo::Request &r) -> std::string {
        if (!mode)
            return "the mode is NULL";
        r.mode = mode;
        return {};
    });
}

void kavelo_request_set_dot_space(kavelo_request *request, const char *dot, const char *space)
{
    setField(request, "dot and space", [&](kavelo::Request &r) -> std::string {
        if (!dot || !space)
            return "the dot or space string is NULL";
        r.dot = dot;
        r.space = space;
        return {};
    });
}

void kavelo_request_set_trim(kavelo_request *request, int trim)
{
    // Any nonzero value turns trimming on.
    setField(request, "trim", [&](kavelo::Request &r) -> std::string {
        r.trim = trim != 0;
        return {};
    });
}

void kavelo_request_set_width(kavelo_request *request, int columns)
{
    setField(request, "width", [&](kavelo::Request &r) -> std::string {
        // A width of 0 leaves the width unset.
        if (columns < 0)
            return "the width " + std::to_string(columns) + " is negative";
        r.width = columns > 0 ? std::optional<int>(columns) : std::nullopt;
        return {};
    });
}

void kavelo_request_set_align(kavelo_request *request, kavelo_align align)
{
    setField(request, "align", [&](kavelo::Request &r) -> std::string {
        // Values other than these three fall through to the refusal below.
        switch (align) {
        case KAVELO_ALIGN_LEFT:
            r.align = kavelo::Align::Left;
            return {};
        case KAVELO_ALIGN_CENTER:
            r.align = kavelo::Align::Center;
            return {};
        case KAVELO_ALIGN_RIGHT:
            r.align = kavelo::Align::Right;
            return {};
        }
        return "unknown alignment " + std::to_string(int(align));
    });
}

void kavelo_request_set_gradient(kavelo_request *request, const char *gradient)
{
    setField(request, "gradient", [&](kavelo::Request &r) -> std::string {
        // A null or empty name clears any colouring.
        if (!gradient || !*gradient) {
            r.colour = {};
            return {};
        }
        auto colouring = kavelo::Colouring::gradient(gradient);
        // An unknown name is refused, and the colour set earlier stays in the request.
        if (!colouring)
            return std::string("unknown gradient: ") + gradient;
        r.colour = std::move(*colouring);
        return {};
    });
}

// The out-parameter is nulled first, so the caller finds null after any failure. A null engine
// returns BAD_REQUEST with no message, because there is nowhere to store one.
kavelo_status kavelo_render(kavelo_engine *engine, const kavelo_request *request, kavelo_banner **banner)
{
    if (banner)
        *banner = nullptr;
    if (!engine)
        return KAVELO_BAD_REQUEST;
    try {
        // Cleared up front so that a successful render leaves an empty message.
        engine->lastError.clear();
        if (!request || !banner) {
            engine->lastError = request ? "no place for the banner (NULL)" : "the request is NULL";
            return KAVELO_BAD_REQUEST;
        }
        // A value refused by a setter blocks drawing, and the message reported is that of the
        // first refusal held.
        if (!request->fieldErrors.empty()) {
            engine->lastError = request->fieldErrors.front().second;
            return KAVELO_BAD_REQUEST;
        }
        auto made = engine->engine.render(request->request);
        if (!made) {
            engine->lastError = made.error().message;
            // The cast relies on the static_asserts above.
            return kavelo_status(made.status());
        }
        // The unique_ptr frees the half-made banner if a later step throws bad_alloc; ownership
        // passes to the caller only once every step has succeeded.
        auto result = std::make_unique<kavelo_banner>();
        result->banner = std::move(made).value();
        // The plain-text rows are split once here, so kavelo_banner_row can return pointers that
        // last as long as the banner.
        result->rows = lines(kavelo::toText(result->banner));
        *banner = result.release();
        return KAVELO_OK;
    } catch (const std::bad_alloc &) {
        engine->lastError = "out of memory";
        return KAVELO_INTERNAL;
    }
}

void kavelo_banner_free(kavelo_banner *banner)
{
    delete banner;
}

int kavelo_banner_width(const kavelo_banner *banner)
{
    return banner ? banner->banner.width() : 0;
}

int kavelo_banner_height(const kavelo_banner *banner)
{
    return banner ? banner->banner.height() : 0;
}

const char *kavelo_banner_row(const kavelo_banner *banner, int row)
{
    // A null banner or a row outside 0 to rows.size() - 1 gives null.
    if (!banner || row < 0 || std::size_t(row) >= banner->rows.size())
        return nullptr;
    return banner->rows[std::size_t(row)].c_str();
}

char *kavelo_banner_text(const kavelo_banner *banner, kavelo_line_end end)
{
    return encoded(banner, [end](const kavelo::Banner &b) {
        // KAVELO_CRLF selects CR LF, and any other value selects LF.
        return kavelo::toText(b, end == KAVELO_CRLF ? kavelo::LineEnd::CrLf : kavelo::LineEnd::Lf);
    });
}

char *kavelo_banner_ansi(const kavelo_banner *banner, kavelo_colour_depth depth)
{
    return encoded(banner, [depth](const kavelo::Banner &b) {
        // Any depth other than these two is encoded with 256 colours.
        switch (depth) {
        case KAVELO_COLOURS_16:
            return kavelo::toAnsi(b, kavelo::ColourDepth::Colours16);
        case KAVELO_TRUE_COLOUR:
            return kavelo::toAnsi(b, kavelo::ColourDepth::TrueColour);
        default:
            return kavelo::toAnsi(b, kavelo::ColourDepth::Colours256);
        }
    });
}

char *kavelo_banner_irc(const kavelo_banner *banner)
{
    return encoded(banner, [](const kavelo::Banner &b) { return kavelo::toIrc(b); });
}

char *kavelo_banner_html(const kavelo_banner *banner, int standalone, const char *title, int32_t background)
{
    return encoded(banner, [&](const kavelo::Banner &b) {
        // Any nonzero standalone counts as true, and a null title is taken as the empty string.
        return kavelo::toHtml(b, {standalone != 0, title ? title : "", backgroundColour(background)});
    });
}

char *kavelo_banner_svg(const kavelo_banner *banner, int32_t background)
{
    return encoded(banner, [&](const kavelo::Banner &b) {
        // Uses the same options as the HTML encoder, with standalone fixed to false and an empty
        // title.
        return kavelo::toSvg(b, {false, "", backgroundColour(background)});
    });
}

void kavelo_string_free(char *string)
{
    // Releases the malloc'd strings returned by the kavelo_banner_* encoders.
    std::free(string);
}

} // extern "C"
