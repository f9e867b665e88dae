#pragma once

#include "compose/modes.h"
#include "compose/trimrect.h"

#include <QByteArray>

namespace kavelo {

// One banner line as composed from its pixels: a grid of cells, row by row, each
// the ink pattern of the pixels it covers (the index of its glyph in the mode's
// table), or in ordinary mode one pixel's ink bit. The stages after composing
// place, colour and write these; text is made of them only when written out.
struct CellGrid {
    const ModeSpec *mode = nullptr;
    // Cells across and rows down. A grid may have rows of no cells.
    qint64 columns = 0;
    qint64 rows = 0;
    // Bytes, made without being cleared first: every one is then written.
    QByteArray patterns;
    // The pixels the cells cover, which places their ink: a cell cut by its right
    // or bottom edge covers fewer.
    TrimRect area;

    const quint8 *row(qint64 r) const { return reinterpret_cast<const quint8 *>(patterns.constData()) + r * columns; }
    quint8 *row(qint64 r) { return reinterpret_cast<quint8 *>(patterns.data()) + r * columns; }
};

} // namespace kavelo
