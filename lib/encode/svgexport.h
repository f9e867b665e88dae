#pragma once

#include "colour/colouredbanner.h"

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QSize>
#include <QString>

namespace kavelo {

// Each pixel of the banner is this many CSS pixels wide and high in the SVG: about
// the size of a cell of the banner in a terminal, so that the picture reads as one.
inline constexpr int svgPixelSize = 8;

// The banner's ink as an SVG picture: rectangles filled in the ink's colours (each
// the union of whole runs of one colour on consecutive rows, never one a pixel), on
// the background given (transparent for alpha 0), square pixels, and a <title>
// holding the text. Every pixel whose alpha is not 0 is ink, drawn opaque in its
// colour; the cells play no part. Nothing is stroked, which some renderers do
// unless told not to. Lines end in LF.
QString encodeSvg(const ColouredBanner &banner, const QString &title, QRgb background = 0);

// A banner whose cells are text with no pixels behind them (a FIGlet font's) as
// an SVG picture: each row a <text> in a monospace font stack, its spaces kept,
// each run of one colour in a <tspan> filled with it; a <title> holding the text.
// Cells' backgrounds are not drawn; the picture's is the one given, if any. Lines
// end in LF.
QString encodeSvgText(const ColouredBanner &banner, const QString &title, QRgb background = 0);

// The two encoders in pieces, for banners whose size is known only after their
// last line: the start of a picture of ink this many pixels wide and high;
// the shapes of one piece of ink, at its own coordinates; those shapes moved to
// a place in the picture; and the end of either picture. The start draws the
// background given, if any, under everything.
QString svgStart(QSize pixels, const QString &title, QRgb background = 0);
QString svgInk(const QImage &ink);
QString svgMoved(const QString &shapes, QPoint by);
QString svgEnd();
// The start of a picture of text rows, the widest this many terminal columns;
// one row as the index-th row; and the columns of a row.
QString svgTextStart(int columns, int rows, const QString &title, QRgb background = 0);
QString svgTextRow(const ColouredRow &row, int index);
int textColumns(const ColouredRow &row);

} // namespace kavelo
