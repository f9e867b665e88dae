#pragma once

#include <QFont>
#include <QRgb>
#include <QString>

namespace kavelo {

enum class FontPitch { Default, Fixed, Variable };

// The font a banner is drawn in, as plain values. The size is the em height in
// pixels (internal leading excluded); the colour is already resolved to RGB.
struct BannerFont {
    QString face = QStringLiteral("Arial");
    // One of the family's styles by name ("Condensed Bold"), for a face that bold
    // and italic alone do not choose; empty, they choose.
    QString style = QString();
    int pixelHeight = 16;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    FontPitch pitch = FontPitch::Default;
    QRgb colour = qRgb(0, 0, 0);

    bool operator==(const BannerFont &) const = default;

    QFont toQFont() const;
};

// points x ppi / 72, to the nearest integer with halves away from zero:
// 12 pt at 96 ppi is 16 px, 100 pt is 133 px, 12 pt at 120 ppi is 20 px.
int pointsToPixelHeight(int points, int ppi);
// The inverse, rounded the same way: the size in points that a pixel height shows as.
int pixelHeightToPoints(int pixelHeight, int ppi);

} // namespace kavelo
