/*
 * Converts packed sRGB colours to and from OKLab, and uses that conversion to mix colours, average
 * them and read a gradient at any point. Decoding an sRGB channel to linear light is worked out
 * once for all 256 byte values. Encoding goes back through the power curve and clamps to a byte.
 * Parsing hands typed text to QColor after turning away the forms it should not accept. The
 * built-in palettes are a fixed table looked up by exact name, and ColourSource::at mixes the two
 * neighbouring stops around t.
 */
#include "colour/colour.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <cmath>

namespace kavelo {

namespace {

// OKLab as Björn Ottosson defined it, from linear sRGB through an LMS-like cone
// space and a cube root.
double linearOf(int channel)
{
    // The sRGB decoding curve: a straight segment below 0.04045 and a 2.4 power above it, so 0
    // gives 0.0 and 255 gives 1.0.
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Each channel's linear value worked out once: the same doubles, without a
// power for every colour converted.
double toLinear(int channel)
{
    // A function-local static, which C++ builds once on first use even across threads; the index
    // must be 0 to 255, as qRed and the other channel getters give.
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> values{};
        for (int c = 0; c < 256; ++c)
            values[std::size_t(c)] = linearOf(c);
        return values;
    }();
    return linear[std::size_t(channel)];
}

int fromLinear(double linear)
{
    // The inverse curve, taking negative values through the straight branch. An out-of-gamut OKLab
    // colour gives values outside 0..1, and the clamp clips them channel by channel; for example
    // 1.0 gives 1.055 - 0.055 = 1, so 255, and -0.1 gives 0.
    const double c = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return std::clamp(int(std::lround(c * 255)), 0, 255);
}

struct Palette {
    const char *name;
    std::vector<QRgb> stops;
};

// Stops are stored as 0xRRGGBB with alpha 0; namedPalette adds full alpha when it hands them out.
const Palette palettes[] = {
    {"rainbow", {0xFF0000, 0xFF8000, 0xFFFF00, 0x00C000, 0x0060FF, 0x8000FF}},
    {"fire", {0x600000, 0xFF0000, 0xFF8000, 0xFFFF80}},
    {"ocean", {0x001060, 0x0070C0, 0x00D0D0}},
    {"sunset", {0xFF6A00, 0xEE0979, 0x6A0DAD}},
    {"forest", {0x0B3D0B, 0x2E8B57, 0xADFF2F}},
};

} // namespace

OkLab toOkLab(QRgb colour)
{
    // Alpha is dropped: only the three colour channels enter the conversion.
    const double r = toLinear(qRed(colour));
    const double g = toLinear(qGreen(colour));
    const double b = toLinear(qBlue(colour));
    // Each row of this first matrix sums to 1, so white (r = g = b = 1) gives l = m = s = 1, and
    // the second matrix then gives L of 1 with a and b of 0.
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

QRgb fromOkLab(const OkLab &colour)
{
    // Undoes toOkLab step by step: the inverse of the second matrix, cubing in place of the cube
    // root, then the inverse of the first matrix back to linear sRGB.
    const double l = std::pow(colour.L + 0.3963377774 * colour.a + 0.2158037573 * colour.b, 3);
    const double m = std::pow(colour.L - 0.1055613458 * colour.a - 0.0638541728 * colour.b, 3);
    const double s = std::pow(colour.L - 0.0894841775 * colour.a - 1.2914855480 * colour.b, 3);
    // qRgb sets alpha to 255, so the result is always opaque.
    return qRgb(fromLinear(4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s),
                fromLinear(-1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s),
                fromLinear(-0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s));
}

double distance(const OkLab &one, const OkLab &other)
{
    return std::hypot(one.L - other.L, one.a - other.a, one.b - other.b);
}

QRgb mix(QRgb from, QRgb to, double t)
{
    // The ends exactly, without a round trip through OKLab.
    if (t <= 0)
        return from;
    if (t >= 1)
        return to;
    const OkLab a = toOkLab(from);
    const OkLab b = toOkLab(to);
    // Each OKLab coordinate is interpolated linearly; t = 0.5 gives the midpoint of L, a and b,
    // which is then converted back and clipped to sRGB.
    return fromOkLab({a.L + (b.L - a.L) * t, a.a + (b.a - a.a) * t, a.b + (b.b - a.b) * t});
}

std::optional<QRgb> meanColour(const std::vector<QRgb> &colours)
{
    if (colours.empty())
        return std::nullopt;
    if (std::all_of(colours.begin(), colours.end(), [&](QRgb c) { return c == colours.front(); }))
        return colours.front(); // exactly, without a round trip through OKLab
    // OkLab's members default to 0, so the sum starts at the origin.
    OkLab sum;
    for (QRgb colour : colours) {
        const OkLab lab = toOkLab(colour);
        sum.L += lab.L;
        sum.a += lab.a;
        sum.b += lab.b;
    }
    // Never zero here, since the empty case has already returned.
    const double n = double(colours.size());
    return fromOkLab({sum.L / n, sum.a / n, sum.b / n});
}

std::optional<QRgb> parseColour(QStringView text)
{
    // QColor also reads #rrrgggbbb, alpha forms and "transparent", which are no
    // text colour.
    if (text.startsWith(u'#') ? text.size() != 4 && text.size() != 7
                              : text.compare(u"transparent", Qt::CaseInsensitive) == 0)
        return std::nullopt;
    // The lower-case copy is also what QColor parses, so "#ABC" and "#abc" give the same colour.
    const QString name = text.toString().toLower(); // CSS names take any case
    // The one CSS name that Qt's table, SVG's, lacks.
    if (name == u"rebeccapurple")
        return 0xFF663399u;
    const QColor colour = QColor::fromString(name);
    if (!colour.isValid())
        return std::nullopt;
    return colour.rgb() | 0xFF000000u;
}

QStringList paletteNames()
{
    QStringList names;
    // Names come out in table order, which is the order the error messages in colour parsing list
    // them in.
    for (const Palette &palette : palettes)
        names << QLatin1StringView(palette.name);
    return names;
}

std::optional<std::vector<QRgb>> namedPalette(QStringView name)
{
    for (const Palette &palette : palettes) {
        // An exact, case-sensitive match, unlike parseColour's colour names.
        if (name == QLatin1StringView(palette.name)) {
            std::vector<QRgb> stops;
            for (QRgb stop : palette.stops)
                stops.push_back(stop | 0xFF000000u);
            return stops;
        }
    }
    return std::nullopt;
}

QRgb ColourSource::at(double t) const
{
    // No colours gives 0, which has alpha 0 and so means no colour; a single colour is returned
    // for every t.
    if (colours.size() < 2)
        return colours.empty() ? 0 : colours.front();
    // t is clamped to 0..1 and scaled to stop positions; with four stops, t = 0.5 gives place 1.5,
    // so stop 1 and an even mix of stops 1 and 2.
    const double place = std::clamp(t, 0.0, 1.0) * double(colours.size() - 1);
    // At t = 1, place equals the last index; capping stop at size - 2 keeps stop + 1 in range and
    // makes the fraction 1, so mix returns the last stop exactly.
    const std::size_t stop = std::min(std::size_t(place), colours.size() - 2);
    return mix(colours[stop], colours[stop + 1], place - double(stop));
}

} // namespace kavelo
