#pragma once

#include "colour/colour.h"
#include "colour/colouredbanner.h"
#include "compose/cells.h"
#include "draw/pixelview.h"
#include "layout/cellwidths.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

namespace kavelo {

// The rows of cells without colour, each cell written as the strings say.
std::vector<ColouredRow> cellTexts(const CellGrid &cells, const CellStrings &strings);

// The ink of an area of pixels without colour: every ink pixel opaque black, the
// others transparent.
QImage blackInk(const PixelView &pixels, const TrimRect &area);

// The banner of one line without colour: its cells as cellTexts writes them, and
// the blackInk of the pixels they cover.
ColouredBanner uncolouredBanner(const PixelView &pixels, const CellGrid &cells, const CellStrings &strings);

// The ink of rows of characters, such as a FIGlet font's: one pixel a character
// (code point), opaque where it is not a space. With a source, such a pixel takes
// the source's colour at its place in the area the characters span, as a drawn
// line's ink pixels do in theirs; without one it is black.
QImage characterInk(const QList<std::u32string> &rows, const std::optional<ColourSource> &source);

// A banner of those rows: each character a cell, coloured as its ink pixel is
// when there is a source, and their characterInk.
ColouredBanner characterBanner(const QList<std::u32string> &rows, const std::optional<ColourSource> &source);

// The cells of the window's banner box, from its text alone (rows ended by CR
// LF): in a mode that uses them each dot or space string (the longer where both
// fit), else each character.
ColouredBanner composedCells(const QString &composed, const ModeSpec &mode, const QString &dot, const QString &space);

// The rows of a banner's cells as text.
QStringList textRows(const ColouredBanner &banner);

} // namespace kavelo
