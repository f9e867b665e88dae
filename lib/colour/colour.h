#pragma once

#include "kavelo/request.h"

#include <QRgb>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace kavelo {

// A colour in OKLab: lightness and two opponent axes, where equal steps look
// about equally far apart. Mixing and matching colours here rather than in sRGB
// keeps a mix of two bright colours bright, where sRGB's goes grey and dark.
struct OkLab {
    double L = 0;
    double a = 0;
    double b = 0;
};

OkLab toOkLab(QRgb colour);
// Opaque; a colour outside sRGB is clipped to it channel by channel.
QRgb fromOkLab(const OkLab &colour);
double distance(const OkLab &one, const OkLab &other);

// The colour t of the way from one colour to the other, 0 to 1, mixed in OKLab.
QRgb mix(QRgb from, QRgb to, double t);
// The mean of colours, taken in OKLab; nullopt for none.
std::optional<QRgb> meanColour(const std::vector<QRgb> &colours);

// A CSS colour name ("orange", "rebeccapurple") or #rgb or #rrggbb, opaque;
// nullopt for anything else.
std::optional<QRgb> parseColour(QStringView text);

// The named palettes a gradient can be given as, each its stops in order.
QStringList paletteNames();
std::optional<std::vector<QRgb>> namedPalette(QStringView name);

// Where a banner's colour comes from: one colour for all its ink, or a gradient
// whose stops are spread evenly across the banner's area, left to right, top to
// bottom, or from the top left corner to the bottom right.
struct ColourSource {
    std::vector<QRgb> colours; // one for the text colour, two or more for a gradient
    GradientDirection direction = GradientDirection::Horizontal;

    // The colour at t along the gradient, 0 at its start and 1 at its end.
    QRgb at(double t) const;
};

} // namespace kavelo
