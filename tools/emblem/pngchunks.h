#pragma once

#include <QByteArray>

// Qt's PNG writer decides on its own which colour-space and resolution chunks to
// write. This rewrites a PNG file so that right after IHDR it carries exactly one
// sRGB chunk (perceptual intent) and one pHYs chunk of 2835 x 2835 pixels per
// metre (72 pixels per inch), with no other colour-space, resolution, text or
// time chunk. Returns an empty array when the input is not a PNG file.
QByteArray withStandardChunks(const QByteArray &png);
