#pragma once

#include <QImage>
#include <QRgb>
#include <QString>

#include <vector>

namespace kavelo {

// What the colour stage hands the encoders that write colour (terminal escapes,
// HTML, SVG, IRC). A colour whose alpha is 0 is no colour: the output's own.

// One cell of a composed banner: the characters it writes (one glyph, or the dot
// or space string in ordinary mode) and its colours.
struct ColouredCell {
    QString text;
    QRgb foreground = 0;
    QRgb background = 0;
};

using ColouredRow = std::vector<ColouredCell>;

// A banner's cells row by row, and its ink pixels: the banner's area (the same
// pixels the cells were composed from), each ink pixel opaque in its colour and
// every other pixel transparent.
struct ColouredBanner {
    std::vector<ColouredRow> rows;
    QImage ink;
};

} // namespace kavelo
