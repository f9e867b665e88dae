#ifndef KAVELO_H
#define KAVELO_H

/// @file
/// The C interface of libkavelo: banners from C and from any language that calls
/// C. Strings are UTF-8 and ended by a null character. Every object the library
/// makes is freed by the function named for it (kavelo_engine_free(),
/// kavelo_request_free(), kavelo_banner_free(), kavelo_string_free()); each of
/// these takes NULL and does nothing. No function keeps a pointer given to it.

#include "kavelo/export.h"

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/// What went wrong, if anything: the numbers of kavelo::Status.
typedef enum kavelo_status {
    /// Done.
    KAVELO_OK = 0,
    /// A request field or an argument that cannot be used: an unknown mode or
    /// gradient, a size below 1, a negative width, a NULL where a value is needed.
    KAVELO_BAD_REQUEST = 1,
    /// No installed face or FIGlet font of that name.
    KAVELO_FONT_NOT_FOUND = 2,
    /// A font file or font bytes that cannot be read, or a face index it lacks.
    KAVELO_FONT_ERROR = 3,
    /// A FIGlet font that cannot be read; the message names the line.
    KAVELO_FIGLET_FONT_ERROR = 4,
    /// A size larger than the face can be drawn at, or a banner larger than can
    /// be held.
    KAVELO_TOO_LARGE = 5,
    /// A line that does not fit the width asked for, even broken.
    KAVELO_TOO_WIDE = 6,
    /// A mode that does not line up where ambiguous characters are wide.
    KAVELO_MISALIGNED = 7,
    /// Text that a comment style cannot hold.
    KAVELO_UNCOMMENTABLE = 8,
    /// A file that cannot be read or written.
    KAVELO_IO_ERROR = 9,
    /// Anything else, memory running out among them; the message says what.
    KAVELO_INTERNAL = 10
} kavelo_status;

/// How a size is counted: points at 96 dots an inch, or pixels of em height.
typedef enum kavelo_size_unit { KAVELO_POINTS = 0, KAVELO_PIXELS = 1 } kavelo_size_unit;

/// Where the lines of a banner stand within its width.
typedef enum kavelo_align { KAVELO_ALIGN_LEFT = 0, KAVELO_ALIGN_CENTER = 1, KAVELO_ALIGN_RIGHT = 2 } kavelo_align;

/// How each row of kavelo_banner_text() ends.
typedef enum kavelo_line_end { KAVELO_LF = 0, KAVELO_CRLF = 1 } kavelo_line_end;

/// The colours a terminal is sent by kavelo_banner_ansi().
typedef enum kavelo_colour_depth {
    KAVELO_COLOURS_16 = 0,
    KAVELO_COLOURS_256 = 1,
    KAVELO_TRUE_COLOUR = 2
} kavelo_colour_depth;

/// kavelo_banner_html()'s and kavelo_banner_svg()'s background when the page's
/// own is to show through.
#define KAVELO_NO_BACKGROUND (-1)

/// What draws banners, with the caches it keeps. Use one engine on one thread at
/// a time; threads that draw at once each need their own.
typedef struct kavelo_engine kavelo_engine;
/// What a banner is asked to be: its text, font, size, mode and the rest.
typedef struct kavelo_request kavelo_request;
/// A made banner: its rows, ready to be written out.
typedef struct kavelo_banner kavelo_banner;

/// The library's version, such as "1.2.0"; a static string.
KAVELO_API const char *kavelo_version(void);

/// How many banner modes there are.
KAVELO_API size_t kavelo_mode_count(void);
/// The name of mode @p index ("compact", "ordinary", "half"...), in the order of
/// the window's list, as kavelo_request_set_mode() takes it; a static string, or
/// NULL when @p index is not below kavelo_mode_count().
KAVELO_API const char *kavelo_mode_name(size_t index);

/// A new engine, or NULL when memory runs out.
KAVELO_API kavelo_engine *kavelo_engine_new(void);
KAVELO_API void kavelo_engine_free(kavelo_engine *engine);
/// The English message of the last call on @p engine that failed, to be shown as
/// it is; "" when the last call succeeded. Valid until the next call on the
/// engine.
KAVELO_API const char *kavelo_engine_last_error(const kavelo_engine *engine);

/// A new request with kavelo-banner's defaults (Arial at 12 points, compact
/// mode, trimmed, no width, left-aligned, no colour), or NULL when memory runs
/// out. Its setters copy what they are given. A value that cannot be used is
/// held as the request's error, which kavelo_render() then returns: the setters
/// themselves never fail.
KAVELO_API kavelo_request *kavelo_request_new(void);
KAVELO_API void kavelo_request_free(kavelo_request *request);

/// The text; a line feed starts another line, stacked under the one before.
KAVELO_API void kavelo_request_set_text(kavelo_request *request, const char *text);
/// An installed face by family and style ("DejaVu Sans", "Bold"); @p style NULL
/// or "" for the regular one.
KAVELO_API void kavelo_request_set_font_family(kavelo_request *request, const char *family, const char *style);
/// The face numbered @p index (from 0) of a font file.
KAVELO_API void kavelo_request_set_font_file(kavelo_request *request, const char *path, int index);
/// The face numbered @p index of font bytes, which the request copies.
KAVELO_API void kavelo_request_set_font_bytes(kavelo_request *request, const void *bytes, size_t size, int index);
/// A FIGlet or TOIlet font: a file's path, or a name ("standard", "slant") found
/// where the system's figlet keeps its fonts.
KAVELO_API void kavelo_request_set_figlet_font(kavelo_request *request, const char *name_or_path);
/// The size, in points or pixels; below 1 is refused when drawing.
KAVELO_API void kavelo_request_set_size(kavelo_request *request, double size, kavelo_size_unit unit);
/// The mode by name, as kavelo_mode_name() gives it.
KAVELO_API void kavelo_request_set_mode(kavelo_request *request, const char *mode);
/// Ordinary mode's strings for an ink pixel and for a blank one.
KAVELO_API void kavelo_request_set_dot_space(kavelo_request *request, const char *dot, const char *space);
/// Nonzero leaves the blank margins round the ink out, as by default.
KAVELO_API void kavelo_request_set_trim(kavelo_request *request, int trim);
/// The most columns a row may take, lines being broken where Unicode allows; 0
/// for no limit, as by default.
KAVELO_API void kavelo_request_set_width(kavelo_request *request, int columns);
KAVELO_API void kavelo_request_set_align(kavelo_request *request, kavelo_align align);
/// A colour gradient over each line from left to right: a name ("rainbow") or
/// colours ("#ff0080,gold"), as kavelo-banner's --gradient takes them; NULL or
/// "" for none.
KAVELO_API void kavelo_request_set_gradient(kavelo_request *request, const char *gradient);

/// Draws the request's banner with @p engine. On success @p *banner is the new
/// banner, to be freed with kavelo_banner_free(); otherwise it is NULL, and
/// kavelo_engine_last_error() says why.
KAVELO_API kavelo_status kavelo_render(kavelo_engine *engine, const kavelo_request *request, kavelo_banner **banner);
KAVELO_API void kavelo_banner_free(kavelo_banner *banner);

/// The widest row's terminal columns.
KAVELO_API int kavelo_banner_width(const kavelo_banner *banner);
/// The number of rows.
KAVELO_API int kavelo_banner_height(const kavelo_banner *banner);
/// Row @p row (from 0) as text, without a line end; valid while the banner is.
/// NULL when there is no such row.
KAVELO_API const char *kavelo_banner_row(const kavelo_banner *banner, int row);

/// The banner written out, each a new string to be freed with
/// kavelo_string_free(); NULL only when memory runs out. Plain text, each row
/// ended by @p end.
KAVELO_API char *kavelo_banner_text(const kavelo_banner *banner, kavelo_line_end end);
/// With a terminal's escape sequences for the colours, at @p depth (256 colours
/// for a depth it does not know).
KAVELO_API char *kavelo_banner_ansi(const kavelo_banner *banner, kavelo_colour_depth depth);
/// With IRC's colour codes.
KAVELO_API char *kavelo_banner_irc(const kavelo_banner *banner);
/// HTML: a pre block, or with @p standalone nonzero a whole page titled @p title
/// (NULL or "": the banner's text). @p background is 0xRRGGBB, or
/// KAVELO_NO_BACKGROUND.
KAVELO_API char *kavelo_banner_html(const kavelo_banner *banner, int standalone, const char *title, int32_t background);
/// An SVG picture of the ink; @p background as for kavelo_banner_html().
KAVELO_API char *kavelo_banner_svg(const kavelo_banner *banner, int32_t background);
KAVELO_API void kavelo_string_free(char *string);

#ifdef __cplusplus
}
#endif

#endif
