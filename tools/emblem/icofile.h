#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// The colour depths a Windows icon image can have here. Every image is stored as
// an uncompressed bitmap followed by its AND mask; a 16-colour image is stored
// with 8 bits per pixel and a 16-entry palette.
// The value is the depth the directory entry states.
enum class IconDepth { Colours16 = 4, Colours256 = 8, Alpha32 = 32 };

struct IconImage {
    QImage image; // Format_ARGB32, at most 256 x 256
    IconDepth depth;
};

// A .ico file holding the images in the given order.
QByteArray icoFile(const QList<IconImage> &images);
