#include "encode/svgexport.h"

#include "encode/htmlexport.h"
#include "layout/columns.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace kavelo {

namespace {

struct InkRect {
    int x;
    int y;
    int width;
    int height;
};

// A run of ink of one colour on a row: where it starts, where it ends, its colour.
using Run = std::tuple<int, int, QRgb>;

// The runs of a row of ARGB pixels, left to right.
std::vector<Run> runsOf(const QRgb *row, int width)
{
    std::vector<Run> runs;
    for (int x = 0; x < width;) {
        if (qAlpha(row[x]) == 0) {
            ++x;
            continue;
        }
        const QRgb colour = row[x] | 0xFF000000u;
        const int from = x;
        while (x < width && qAlpha(row[x]) != 0 && (row[x] | 0xFF000000u) == colour)
            ++x;
        runs.emplace_back(from, x, colour);
    }
    return runs;
}

// The ink's rectangles by colour. A run carries on the rectangle above it when
// that one has the same ends and colour, so letters' straight strokes are one
// rectangle each.
std::map<QRgb, std::vector<InkRect>> inkRects(const QImage &ink)
{
    std::map<QRgb, std::vector<InkRect>> rects;
    // The rectangles still open below the last row, by run: colour and index.
    std::map<Run, std::size_t> open;
    for (int y = 0; y < ink.height(); ++y) {
        std::map<Run, std::size_t> next;
        for (const Run &run : runsOf(reinterpret_cast<const QRgb *>(ink.constScanLine(y)), ink.width())) {
            const auto [from, to, colour] = run;
            std::vector<InkRect> &ofColour = rects[colour];
            const auto above = open.find(run);
            if (above != open.end()) {
                ++ofColour[above->second].height;
                next.emplace(run, above->second);
            } else {
                ofColour.push_back({from, y, to - from, 1});
                next.emplace(run, ofColour.size() - 1);
            }
        }
        open = std::move(next);
    }
    return rects;
}

// The text rows' font size and line height, and the width of a column at that
// size, in CSS pixels: monospace faces advance about 0.6 of their size.
constexpr int textSize = 16;
constexpr double columnWidth = 0.6 * textSize;
// From a row's top to its baseline, room for the descenders below it.
constexpr int baseline = 13;

bool sameFill(const ColouredCell &a, const ColouredCell &b)
{
    const auto key = [](QRgb colour) { return qAlpha(colour) != 0 ? colour | 0xFF000000u : QRgb(0); };
    return key(a.foreground) == key(b.foreground);
}

QString textRowSvg(const ColouredRow &row)
{
    QString svg;
    for (std::size_t from = 0; from < row.size();) {
        std::size_t to = from;
        QString text;
        while (to < row.size() && sameFill(row[from], row[to]))
            text += row[to++].text;
        if (qAlpha(row[from].foreground) == 0)
            svg += htmlEscaped(text);
        else
            svg += QStringLiteral("<tspan fill=\"%1\">%2</tspan>")
                       .arg(QColor(row[from].foreground).name(QColor::HexRgb), htmlEscaped(text));
        from = to;
    }
    return svg;
}

// The picture's background, a rectangle under everything; none for alpha 0.
QString backgroundSvg(QRgb background, int width, int height)
{
    if (qAlpha(background) == 0)
        return QString();
    return QStringLiteral("<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"%3\"/>\n")
        .arg(width)
        .arg(height)
        .arg(QColor(background).name(QColor::HexRgb));
}

} // namespace

int textColumns(const ColouredRow &row)
{
    QString text;
    for (const ColouredCell &cell : row)
        text += cell.text;
    return terminalColumns(text);
}

QString svgTextStart(int columns, int rows, const QString &title, QRgb background)
{
    const int width = int(std::ceil(columns * columnWidth));
    const int height = rows * textSize;
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                          "viewBox=\"0 0 %1 %2\" stroke=\"none\" xml:space=\"preserve\" font-family=\"%3\" "
                          "font-size=\"%4\" style=\"white-space:pre\">\n")
               .arg(width)
               .arg(height)
               .arg(htmlEscaped(monospaceFontStack))
               .arg(textSize)
           + QStringLiteral("<title>%1</title>\n").arg(titleEscaped(title)) + backgroundSvg(background, width, height);
}

QString svgTextRow(const ColouredRow &row, int index)
{
    return QStringLiteral("<text x=\"0\" y=\"%1\">%2</text>\n").arg(index * textSize + baseline).arg(textRowSvg(row));
}

QString encodeSvgText(const ColouredBanner &banner, const QString &title, QRgb background)
{
    int columns = 0;
    for (const ColouredRow &row : banner.rows)
        columns = std::max(columns, textColumns(row));
    QString svg = svgTextStart(columns, int(banner.rows.size()), title, background);
    for (std::size_t r = 0; r < banner.rows.size(); ++r)
        svg += svgTextRow(banner.rows[r], int(r));
    return svg + svgEnd();
}

QString svgStart(QSize pixels, const QString &title, QRgb background)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                          "viewBox=\"0 0 %3 %4\" stroke=\"none\" shape-rendering=\"crispEdges\">\n")
               .arg(pixels.width() * svgPixelSize)
               .arg(pixels.height() * svgPixelSize)
               .arg(pixels.width())
               .arg(pixels.height())
           + QStringLiteral("<title>%1</title>\n").arg(titleEscaped(title))
           + backgroundSvg(background, pixels.width(), pixels.height());
}

QString svgInk(const QImage &ink)
{
    QString svg;
    for (const auto &[colour, rects] : inkRects(ink.convertToFormat(QImage::Format_ARGB32))) {
        svg += QStringLiteral("<g fill=\"%1\">\n").arg(QColor(colour).name(QColor::HexRgb));
        for (const InkRect &rect : rects)
            svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"/>\n")
                       .arg(rect.x)
                       .arg(rect.y)
                       .arg(rect.width)
                       .arg(rect.height);
        svg += QStringLiteral("</g>\n");
    }
    return svg;
}

QString svgMoved(const QString &shapes, QPoint by)
{
    if (by.isNull() || shapes.isEmpty())
        return shapes;
    return QStringLiteral("<g transform=\"translate(%1 %2)\">\n").arg(by.x()).arg(by.y()) + shapes
           + QStringLiteral("</g>\n");
}

QString svgEnd()
{
    return QStringLiteral("</svg>\n");
}

QString encodeSvg(const ColouredBanner &banner, const QString &title, QRgb background)
{
    return svgStart(banner.ink.size(), title, background) + svgInk(banner.ink) + svgEnd();
}

} // namespace kavelo
