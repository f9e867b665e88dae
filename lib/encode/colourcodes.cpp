/*
 * Finds the nearest entry of a fixed palette for an RGB colour by OKLab distance, and writes rows
 * of coloured cells as ANSI escape sequences or IRC control codes. Each palette has a Matcher that
 * holds its colours in OKLab, built once on first use. Lookups go through a per-thread cache.
 * AnsiRowWriter turns each colour into a key and emits a code only when a key changes. finish()
 * closes the row with a reset and returns the writer to a fresh state, so every row stands alone.
 */
#include "encode/colourcodes.h"

#include "colour/colour.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <memory>

namespace kavelo {

namespace {

constexpr QRgb ansi16[] = {
    0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
    0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

constexpr QRgb mirc[] = {
    0xFFFFFF, 0x000000, 0x00007F, 0x009300, 0xFF0000, 0x7F0000, 0x9C009C, 0xFC7F00, 0xFFFF00, 0x00FC00, 0x009393,
    0x00FFFF, 0x0000FC, 0xFF00FF, 0x7F7F7F, 0xD2D2D2, 0x470000, 0x472100, 0x474700, 0x324700, 0x004700, 0x00472C,
    0x004747, 0x002747, 0x000047, 0x2E0047, 0x470047, 0x47002A, 0x740000, 0x743A00, 0x747400, 0x517400, 0x007400,
    0x007449, 0x007474, 0x004074, 0x000074, 0x4B0074, 0x740074, 0x740045, 0xB50000, 0xB56300, 0xB5B500, 0x7DB500,
    0x00B500, 0x00B571, 0x00B5B5, 0x0063B5, 0x0000B5, 0x7500B5, 0xB500B5, 0xB5006B, 0xFF0000, 0xFF8C00, 0xFFFF00,
    0xB2FF00, 0x00FF00, 0x00FFA0, 0x00FFFF, 0x008CFF, 0x0000FF, 0xA500FF, 0xFF00FF, 0xFF0098, 0xFF5959, 0xFFB459,
    0xFFFF71, 0xCFFF60, 0x6FFF6F, 0x65FFC9, 0x6DFFFF, 0x59B4FF, 0x5959FF, 0xC459FF, 0xFF66FF, 0xFF59BC, 0xFF9C9C,
    0xFFD39C, 0xFFFF9C, 0xE2FF9C, 0x9CFF9C, 0x9CFFDB, 0x9CFFFF, 0x9CD3FF, 0x9C9CFF, 0xDC9CFF, 0xFF9CFF, 0xFF94D3,
    0x000000, 0x131313, 0x282828, 0x363636, 0x4D4D4D, 0x656565, 0x818181, 0x9F9F9F, 0xBCBCBC, 0xE2E2E2, 0xFFFFFF,
};

// The palette in OKLab once, and the nearest of its colours from first on.
template <std::size_t size>
class Matcher {
public:
    explicit Matcher(const std::array<QRgb, size> &colours)
    {
        for (std::size_t i = 0; i < size; ++i)
            labs[i] = toOkLab(colours[i]);
    }

    // Colours below first are never returned; nearestAnsi256 passes 16, so only the cube and grey
    // entries can be chosen.
    int nearest(QRgb colour, std::size_t first = 0) const
    {
        const OkLab lab = toOkLab(colour);
        // Squared distances, without a root each, leave only the few colours
        // within rounding of the nearest; those are compared by distance(), the
        // lowest of equals first, so that the choice is always distance()'s.
        std::array<double, size> squares;
        double least = std::numeric_limits<double>::infinity();
        for (std::size_t i = first; i < size; ++i) {
            const double a = lab.L - labs[i].L;
            const double b = lab.a - labs[i].a;
            const double c = lab.b - labs[i].b;
            squares[i] = a * a + b * b + c * c;
            least = std::min(least, squares[i]);
        }
        // The small factor keeps colours that tie with the least square but differ from it in the
        // last bits. The added 1e-30 still keeps exact ties when least is 0. For example, least
        // 0.01 gives near 0.01 + 1e-11.
        const double near = least * (1 + 1e-9) + 1e-30;
        double best = std::numeric_limits<double>::infinity();
        // Each i with squares[i] equal to least passes the test, and its distance can't be
        // infinite, so index is always set from the scan.
        int index = 0;
        for (std::size_t i = first; i < size; ++i) {
            if (squares[i] > near)
                continue;
            const double d = distance(lab, labs[i]);
            if (d < best) {
                best = d;
                index = int(i);
            }
        }
        return index;
    }

private:
    std::array<OkLab, size> labs;
};

// The nearest colours found lately, by colour, for one thread: a banner's
// gradient asks for the same colours row after row.
class NearestCache {
public:
    template <class Find>
    int operator()(QRgb colour, Find find)
    {
        // QRgb is 32-bit unsigned, so the product wraps. Shifting right by 20 leaves 12 bits, 0 to
        // 4095, one per entry. Two colours sharing a slot replace each other. Alpha is part of the
        // key.
        Entry &entry = entries[(colour * 2654435761u) >> 20];
        if (!entry.known || entry.colour != colour)
            entry = {colour, find(colour), true};
        return entry.index;
    }

private:
    struct Entry {
        QRgb colour = 0;
        int index = 0;
        bool known = false;
    };
    std::array<Entry, 4096> entries{};
};

enum class Palette { Ansi16, Ansi256, Mirc };

// The calling thread's cache for a palette, made when first used: held in
// thread-local storage itself, its 48 KiB would be zeroed at the start of every
// thread, the main one too, whether it ever writes colour or not.
template <Palette palette>
NearestCache &threadCache()
{
    thread_local std::unique_ptr<NearestCache> cache;
    if (!cache)
        cache = std::make_unique<NearestCache>();
    return *cache;
}

template <std::size_t size>
std::array<QRgb, size> toArray(const QRgb (&colours)[size])
{
    std::array<QRgb, size> out;
    std::copy(std::begin(colours), std::end(colours), out.begin());
    return out;
}

std::array<QRgb, 256> xterm256()
{
    std::array<QRgb, 256> colours{};
    std::copy(std::begin(ansi16), std::end(ansi16), colours.begin());
    constexpr int levels[] = {0, 95, 135, 175, 215, 255};
    // Cube entry i takes red from i / 36, green from i / 6 % 6 and blue from i % 6. For example, i
    // = 215 gives entry 231, (255, 255, 255).
    for (int i = 0; i < 216; ++i)
        colours[std::size_t(16 + i)] = qRgb(levels[i / 36], levels[i / 6 % 6], levels[i % 6]);
    // Greys step by 10 from 8: entry 232 is 8 and entry 255 is 238.
    for (int i = 0; i < 24; ++i)
        colours[std::size_t(232 + i)] = qRgb(8 + 10 * i, 8 + 10 * i, 8 + 10 * i);
    return colours;
}

const std::array<QRgb, 256> &xtermColours()
{
    static const std::array<QRgb, 256> colours = xterm256();
    return colours;
}

// A cell's colours as codes: nothing for no colour.
struct Codes {
    QString foreground;
    QString background;
    bool operator==(const Codes &) const = default;
};

bool hasColour(QRgb colour)
{
    // Alpha 0 means the cell has no colour. Any other alpha counts as coloured, and the alpha
    // itself is not used.
    return qAlpha(colour) != 0;
}

QString ircColour(QRgb colour)
{
    // The index is always two digits, padded with 0 (index 4 gives "04"), so a digit that starts
    // the cell text can't be read as part of the number.
    return hasColour(colour) ? QStringLiteral("%1").arg(nearestMirc(colour), 2, 10, QLatin1Char('0')) : QString();
}

} // namespace

std::span<const QRgb> ansi16Palette()
{
    return ansi16;
}

std::span<const QRgb> mircPalette()
{
    return mirc;
}

int nearestAnsi16(QRgb colour)
{
    static const Matcher<16> matcher(toArray(ansi16));
    return threadCache<Palette::Ansi16>()(colour, [](QRgb c) { return matcher.nearest(c); });
}

int nearestAnsi256(QRgb colour)
{
    static const Matcher<256> matcher(xtermColours());
    return threadCache<Palette::Ansi256>()(colour, [](QRgb c) { return matcher.nearest(c, 16); });
}

int nearestMirc(QRgb colour)
{
    static const Matcher<std::size(mirc)> matcher(toArray(mirc));
    return threadCache<Palette::Mirc>()(colour, [](QRgb c) { return matcher.nearest(c); });
}

QRgb ansi256Colour(int index)
{
    // Table entries have no alpha; this makes the result opaque. index must be 0 to 255.
    return xtermColours()[std::size_t(index)] | 0xFF000000u;
}

// Keys let add() compare colours as the output depth sees them. -1 means no colour, true colour
// uses the 24-bit RGB, and the other depths use the palette index. Two RGBs that map to one index
// emit no new code.
int AnsiRowWriter::keyOf(QRgb colour) const
{
    if (!hasColour(colour))
        return -1;
    switch (depth) {
    case ColourDepth::TrueColour:
        return int(colour & 0xFFFFFFu);
    case ColourDepth::Colours256:
        return nearestAnsi256(colour);
    case ColourDepth::Colours16:
        return nearestAnsi16(colour);
    }
    return -1;
}

// The parameters of a colour's code (38;2;r;g;b, 38;5;n, 30-37 or 90-97; 48,
// 48 and 10 more behind), or 39 and 49 for no colour, written into the row.
void AnsiRowWriter::appendCode(int key, bool background)
{
    // The longest output, "48;2;255;255;255", takes 16 chars.
    char buffer[24];
    char *out = buffer;
    const auto number = [&out, &buffer](int value) { out = std::to_chars(out, buffer + sizeof buffer, value).ptr; };
    if (key < 0) {
        number(background ? 49 : 39);
    } else if (depth == ColourDepth::TrueColour) {
        number(background ? 48 : 38);
        *out++ = ';';
        *out++ = '2';
        for (const int channel : {qRed(QRgb(key)), qGreen(QRgb(key)), qBlue(QRgb(key))}) {
            *out++ = ';';
            number(channel);
        }
    } else if (depth == ColourDepth::Colours256) {
        number(background ? 48 : 38);
        *out++ = ';';
        *out++ = '5';
        *out++ = ';';
        number(key);
    } else {
        // Indexes 0 to 7 give 30 to 37, and 8 to 15 give 90 to 97. Background adds 10, so
        // background index 9 gives 101.
        number((key < 8 ? 30 : 90 - 8) + key + (background ? 10 : 0));
    }
    text += QLatin1StringView(buffer, out - buffer);
}

void AnsiRowWriter::add(QStringView cellText, QRgb foreground, QRgb background)
{
    // Checking the raw colours first skips keyOf and its palette search when a cell repeats the
    // previous cell's colours.
    if (foreground != lastForeground || background != lastBackground) {
        lastForeground = foreground;
        lastBackground = background;
        const int foregroundNow = keyOf(foreground);
        const int backgroundNow = keyOf(background);
        if (foregroundNow != foregroundKey || backgroundNow != backgroundKey) {
            text += QLatin1StringView("\x1b[");
            if (foregroundNow != foregroundKey)
                appendCode(foregroundNow, false);
            // Parameters are joined by ';' only when both codes are written.
            if (foregroundNow != foregroundKey && backgroundNow != backgroundKey)
                text += u';';
            if (backgroundNow != backgroundKey)
                appendCode(backgroundNow, true);
            text += u'm';
            foregroundKey = foregroundNow;
            backgroundKey = backgroundNow;
            coded = true;
        }
    }
    text += cellText;
}

QString AnsiRowWriter::finish()
{
    // The reset goes only after a row that set a colour, so a row with no colour stays plain text.
    if (coded)
        text += QStringLiteral("\x1b[0m");
    QString row = std::move(text);
    *this = AnsiRowWriter(depth);
    return row;
}

QString ansiRow(const ColouredRow &row, ColourDepth depth)
{
    AnsiRowWriter writer(depth);
    for (const ColouredCell &cell : row)
        writer.add(cell.text, cell.foreground, cell.background);
    return writer.finish();
}

QString ircRow(const ColouredRow &row)
{
    QString text;
    // current starts with no codes, matching the terminal's state at the start of the row.
    Codes current;
    bool coded = false;
    for (const ColouredCell &cell : row) {
        const Codes codes{ircColour(cell.foreground), ircColour(cell.background)};
        if (codes != current) {
            // ^C cannot take a background away, nor set one alone: ^O resets both.
            if ((current.background.size() && codes.background.isEmpty()) || codes.foreground.isEmpty())
                text += u'\x0f';
            if (!codes.foreground.isEmpty()) {
                text += u'\x03' + codes.foreground;
                if (!codes.background.isEmpty())
                    text += u',' + codes.background;
                else if (cell.text.startsWith(u','))
                    text += QStringLiteral("\x02\x02"); // two bolds, nothing: the comma is no background
            }
            current = codes;
            coded = true;
        }
        text += cell.text;
    }
    // This ends every row that set a colour with ^O, so the colour doesn't carry into the next
    // line.
    if (coded)
        text += u'\x0f';
    return text;
}

} // namespace kavelo
