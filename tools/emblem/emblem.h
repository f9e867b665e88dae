#pragma once

#include <QColor>
#include <QImage>

// The emblem: a capital K set in a 5 x 7 dot matrix on a rounded tile, the way a
// banner sets letters in dot strings.
struct EmblemColours {
    QColor tile;
    QColor ink;   // the letter's dots
    QColor blank; // the matrix cells the letter leaves empty
    bool smooth;  // antialiased edges
};

// Full colour, for the About picture, the 256-colour and the 32-bit icons.
EmblemColours fullColours();
// The 16 colours every Windows display has, drawn without antialiasing so that
// no colour falls between palette entries.
EmblemColours sixteenColours();

// A size x size image, Format_ARGB32, transparent outside the tile.
QImage drawEmblem(int size, const EmblemColours &colours);
