#pragma once

#include "colour/colour.h"
#include "colour/colouredbanner.h"
#include "compose/modes.h"
#include "compose/trimrect.h"
#include "draw/pixelview.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kavelo {

// The banner of one line without colour: its cells from the composed rows (each
// glyph a cell; in ordinary mode each pixel's dot or space string), all with no
// colour, and its ink from the area's pixels, every ink pixel opaque black.
ColouredBanner uncolouredBanner(const PixelView &pixels, const TrimRect &area, const ModeSpec &mode,
                                const QStringList &rows, const QString &dot, const QString &space);

// A banner that is text already, such as a FIGlet font's rows: each character
// (code point) a cell, and the ink one pixel a cell, opaque where the character
// is not a space. With a source, each such cell and its pixel take the source's
// colour at the cell's place in the area its characters span, as a drawn line's
// ink pixels do in theirs; without one they have no colour and the ink is black.
ColouredBanner characterBanner(const QStringList &rows, const std::optional<ColourSource> &source);

// A composed banner's cells, without colour or ink, from its rows alone: in a mode
// that uses them each dot or space string (the longer where both fit), else each
// character.
ColouredBanner composedCells(const QStringList &rows, const ModeSpec &mode, const QString &dot, const QString &space);

// The rows of a banner's cells as text.
QStringList textRows(const ColouredBanner &banner);

} // namespace kavelo
