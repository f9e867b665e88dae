/*
 * Writes a banner out as plain text, terminal or IRC colour codes, HTML, SVG or a source-code
 * comment. Every writer reads the banner's rows of cells. The coded writers colour only the cells
 * between a row's padding. HTML and SVG also rebuild the banner's ink as an image through
 * colouredBanner. Plain text and comments take the chosen line end, while coded rows always end in
 * a line feed.
 */
#include "kavelo/encode.h"

#include "api/convert.h"
#include "encode/colourcodes.h"
#include "encode/commentstyles.h"
#include "encode/encode.h"
#include "encode/htmlexport.h"
#include "encode/svgexport.h"
#include "layout/columns.h"

#include <QImage>
#include <QSet>

namespace kavelo {

namespace {

// Any value other than CrLf gives a bare line feed.
std::string lineEnd(LineEnd end)
{
    return end == LineEnd::CrLf ? "\r\n" : "\n";
}

// Each row's cell texts joined into one string, with no line end, as the comment writer takes
// them.
QStringList textRowsOf(const Banner &banner)
{
    QStringList rows;
    for (const Row &row : banner.rows) {
        std::string text;
        for (const Cell &cell : row)
            text += cell.text;
        rows << api::qstring(text);
    }
    return rows;
}

// Each row with codes: the line's own cells coded, the blank cells that place it
// around them plain, as kavelo-banner places coded rows.
template <typename Coder>
std::string codedText(const Banner &banner, const Coder &code)
{
    std::string text;
    for (const Row &row : banner.rows) {
        // Skip leading padding cells. In a row made only of padding, first reaches the row's end,
        // end stops at first, and the coder is called with no cells while the whole row passes
        // through plain.
        std::size_t first = 0;
        while (first < row.size() && row[first].padding)
            ++first;
        std::size_t end = row.size();
        while (end > first && row[end - 1].padding)
            --end;
        ColouredRow cells;
        for (std::size_t i = first; i < end; ++i)
            cells.push_back({api::qstring(row[i].text), api::rgbOf(row[i].foreground), api::rgbOf(row[i].background)});
        for (std::size_t i = 0; i < first; ++i)
            text += row[i].text;
        // Only the line's own cells go through the coder, so colour codes never wrap the padding
        // blanks that place the line.
        text += api::utf8(code(cells));
        for (std::size_t i = end; i < row.size(); ++i)
            text += row[i].text;
        // A line feed for every row, whatever line end the text writers would use.
        text += '\n';
    }
    return text;
}

QString titleOf(const Banner &banner, const DocumentOptions &options)
{
    if (!options.title.empty())
        return api::qstring(options.title);
    // Without a given title, the banner text up to its first line feed: for "Hi\nthere" the title
    // is "Hi".
    return api::qstring(banner.text).section(u'\n', 0, 0);
}

// The banner's cells and its ink in their colours, uncoloured ink black.
ColouredBanner colouredBanner(const Banner &banner)
{
    ColouredBanner coloured{api::colouredRows(banner), QImage()};
    QImage ink(banner.inkWidth, banner.inkHeight, QImage::Format_ARGB32);
    ink.fill(Qt::transparent);
    for (int y = 0; y < banner.inkHeight; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(ink.scanLine(y));
        for (int x = 0; x < banner.inkWidth; ++x) {
            // Ink pixels are stored row by row, inkWidth to a row: pixel (3, 2) of a 10 wide ink
            // is at 23.
            const std::size_t at = std::size_t(y) * std::size_t(banner.inkWidth) + std::size_t(x);
            if (banner.inkPixels[at] == 0)
                continue;
            // A colour list shorter than the pixels counts the missing ones as uncoloured.
            const Colour colour = at < banner.inkColours.size() ? banner.inkColours[at] : Colour{0, 0, 0, 0};
            // Uncoloured ink (alpha 0) becomes opaque black; any other colour is forced fully
            // opaque, whatever alpha it held.
            line[x] = colour.alpha == 0 ? qRgb(0, 0, 0) : api::rgbOf(colour) | 0xFF000000u;
        }
    }
    coloured.ink = ink;
    return coloured;
}

} // namespace

std::string toText(const Banner &banner, LineEnd end)
{
    std::string text;
    const std::string ending = lineEnd(end);
    for (const Row &row : banner.rows) {
        for (const Cell &cell : row)
            text += cell.text;
        text += ending;
    }
    return text;
}

std::string toAnsi(const Banner &banner, ColourDepth depth)
{
    return codedText(banner, [depth](const ColouredRow &row) { return ansiRow(row, depth); });
}

std::string toIrc(const Banner &banner)
{
    return codedText(banner, [](const ColouredRow &row) { return ircRow(row); });
}

std::string toHtml(const Banner &banner, const DocumentOptions &options)
{
    HtmlOptions html;
    html.standalone = options.standalone;
    html.title = titleOf(banner, options);
    // On a background uncoloured ink is black, as an SVG's is, not the page's colour.
    html.colour = options.background ? qRgb(0, 0, 0) : 0;
    html.background = options.background ? api::rgbOf(*options.background) : 0;
    // The distinct cell texts, and below them the widest cell, decide how the HTML boxes its
    // cells.
    QSet<QString> texts;
    int columns = 0;
    for (const Row &row : banner.rows) {
        for (const Cell &cell : row) {
            texts.insert(api::qstring(cell.text));
            columns = std::max(columns, cell.columns);
        }
    }
    // A drawn face's cells are all as wide as the widest; a FIGlet font's each its own.
    html.cellColumns = banner.drawn ? columns : 0;
    // The set is unordered, so the list passed on has no fixed order.
    html.boxed = cellsNeedBoxes(QStringList(texts.begin(), texts.end()), html.cellColumns);
    return api::utf8(encodeHtml(colouredBanner(banner), html));
}

std::string toSvg(const Banner &banner, const DocumentOptions &options)
{
    const QRgb background = options.background ? api::rgbOf(*options.background) : 0;
    const ColouredBanner coloured = colouredBanner(banner);
    // A drawn banner is written from its ink image, a FIGlet banner as SVG text of its cells.
    return api::utf8(banner.drawn ? encodeSvg(coloured, titleOf(banner, options), background)
                                  : encodeSvgText(coloured, titleOf(banner, options), background));
}

std::vector<std::string> commentStyles()
{
    std::vector<std::string> names;
    for (const CommentStyle &style : commentStyleTable)
        names.push_back(api::utf8(QString(style.name)));
    return names;
}

// An unknown style name fails with BadRequest and lists the known styles. Rows that the style
// cannot hold fail with Uncommentable, the problem text ending in a full stop.
Result<std::string> commented(const Banner &banner, const std::string &style, LineEnd end)
{
    const CommentStyle *comment = commentStyleNamed(api::qstring(style));
    if (!comment)
        return api::failure(
            Status::BadRequest,
            QStringLiteral("\"%1\" is not a comment style; use %2.").arg(api::qstring(style), commentStyleNames()));
    const QStringList rows = textRowsOf(banner);
    if (const std::optional<QString> problem = commentProblem(rows, *comment))
        return api::failure(Status::Uncommentable, *problem + u'.');
    // The widest row is passed so that the comment can be laid out to one width.
    return api::utf8(encodeText(kavelo::commented(rows, *comment, widestRow(rows)), end));
}

} // namespace kavelo
