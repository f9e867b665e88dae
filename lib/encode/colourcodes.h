#pragma once

#include "colour/colouredbanner.h"
#include "kavelo/encode.h"

#include <QRgb>
#include <QString>
#include <QStringView>

#include <span>

namespace kavelo {

// Coloured cells as text with colour codes in it: a terminal's escape sequences
// or IRC's colour codes. A code goes before the first cell whose colours differ
// from the one before, so no code splits a cell; a row with any code ends with a
// reset, so that colour never runs on past it. A row without colour is its text
// alone.

// The colours a terminal or IRC client is assumed to show for its colour numbers.
// 16: xterm's defaults. 256: the fixed colours 16 to 255 of the xterm palette (a
// 6 x 6 x 6 cube and 24 greys); the first 16 follow each terminal's theme, so
// they are not picked. IRC: mIRC's 99, 16 to 98 the extended ones. As RGB,
// without alpha.
std::span<const QRgb> ansi16Palette();
std::span<const QRgb> mircPalette();

// The number of the nearest colour, by distance in OKLab; the lowest of equals.
int nearestAnsi16(QRgb colour);
int nearestAnsi256(QRgb colour);
int nearestMirc(QRgb colour);
// The colour a 256-colour number shows, 16 to 255, opaque.
QRgb ansi256Colour(int index);

// A row with ECMA-48 SGR sequences: 38;2;r;g;b and 48;2;r;g;b at full depth,
// 38;5;n and 48;5;n at 256, 30-37 and 90-97 (40-47 and 100-107 behind) at 16;
// 39 or 49 where a colour ends within the row, ESC [0m at its end.
QString ansiRow(const ColouredRow &row, ColourDepth depth);

// The same row written a cell at a time, with no row of cells kept.
class AnsiRowWriter {
public:
    explicit AnsiRowWriter(ColourDepth colourDepth) : depth(colourDepth) {}
    // A cell's text in its colours.
    void add(QStringView cellText, QRgb foreground, QRgb background);
    // The row written so far, with its reset; the writer starts a new row.
    QString finish();

private:
    // A colour as what its code says at the depth: its 24 bits or its palette
    // number; -1 for no colour. Two colours have the same code when they have the
    // same key.
    int keyOf(QRgb colour) const;
    void appendCode(int key, bool background);

    ColourDepth depth;
    QString text;
    int foregroundKey = -1;
    int backgroundKey = -1;
    // The colours of the cell before, whose keys are current: a cell in the same
    // colours needs no codes worked out.
    QRgb lastForeground = 0;
    QRgb lastBackground = 0;
    bool coded = false;
};

// A row with mIRC colour codes: ^C with two-digit numbers, foreground and, where
// a cell has one, background; ^O where colour ends and at the row's end.
QString ircRow(const ColouredRow &row);

} // namespace kavelo
