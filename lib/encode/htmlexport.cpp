/*
 * Writes coloured banners as HTML: each row's cells are grouped into runs of equal colours, and
 * each run with a colour goes in a span with inline styles. The rows sit inside a pre, which is
 * wrapped in a whole page when asked. encodeHtml decides once for the whole banner whether cells
 * become inline-block boxes, then joins htmlStart, one htmlRow per row, and htmlEnd. A caller
 * writing row by row calls those three in that order and sets boxed itself, for example from
 * cellsNeedBoxes. Text, attributes and the title all pass through htmlEscaped.
 */
#include "encode/htmlexport.h"

#include "layout/columns.h"

#include <QColor>

#include <algorithm>

namespace kavelo {

namespace {

QString cssColour(QRgb colour)
{
    // HexRgb gives "#rrggbb", so the alpha byte never reaches the CSS.
    return QColor(colour).name(QColor::HexRgb);
}

bool hasColour(QRgb colour)
{
    // Alpha 0 stands for no colour: no style is written, and the page's own colour shows.
    return qAlpha(colour) != 0;
}

// The inline style of a run of cells in these colours; empty for no colour.
QString runStyle(const ColouredCell &cell)
{
    QStringList parts;
    if (hasColour(cell.foreground))
        parts << QStringLiteral("color:") + cssColour(cell.foreground);
    if (hasColour(cell.background))
        parts << QStringLiteral("background-color:") + cssColour(cell.background);
    return parts.join(u';');
}

bool sameColours(const ColouredCell &a, const ColouredCell &b)
{
    // Two colours that are both none are the same whatever their other bits.
    const auto key = [](QRgb colour) { return hasColour(colour) ? colour : QRgb(0); };
    return key(a.foreground) == key(b.foreground) && key(a.background) == key(b.background);
}

int boxColumns(const ColouredCell &cell, int cellColumns)
{
    // The box takes the larger of the mode's width and the text's own, so a wider text is not
    // squeezed. With cellColumns 0, each box is exactly as wide as its text.
    return std::max(cellColumns, terminalColumns(cell.text));
}

// Plain ASCII as wide as its box: the first face of the stack draws it so.
bool fitsUnboxed(const ColouredCell &cell, int cellColumns)
{
    // For example, with cellColumns 2, a cell "#" is one column against a box of two, so it does
    // not fit and the banner gets boxes.
    return std::all_of(cell.text.begin(), cell.text.end(), [](QChar c) { return c >= u' ' && c <= u'~'; })
           && terminalColumns(cell.text) == boxColumns(cell, cellColumns);
}

// Whether the cells go in boxes: all of them or none, since a browser rounds a
// box's width and a run of text's differently, and rows of mixed cells would
// drift apart a little with every cell.
bool needsBoxes(const ColouredBanner &banner, int cellColumns)
{
    return std::any_of(banner.rows.begin(), banner.rows.end(), [cellColumns](const ColouredRow &row) {
        return std::any_of(row.begin(), row.end(),
                           [cellColumns](const ColouredCell &cell) { return !fitsUnboxed(cell, cellColumns); });
    });
}

QString cellHtml(const ColouredCell &cell, int cellColumns, bool boxed)
{
    if (!boxed)
        return htmlEscaped(cell.text);
    // ch is the width of the zero glyph in the first face that has one, so the widths follow the
    // monospace grid.
    return QStringLiteral("<span style=\"display:inline-block;width:%1ch\">%2</span>")
        .arg(boxColumns(cell, cellColumns))
        .arg(htmlEscaped(cell.text));
}

QString rowHtml(const ColouredRow &row, int cellColumns, bool boxed)
{
    QString html;
    // sameColours(row[from], row[from]) holds, so each run takes at least one cell and from always
    // advances. For example, red, red, none gives one span of two cells, then one bare cell.
    for (std::size_t from = 0; from < row.size();) {
        std::size_t to = from;
        QString cells;
        while (to < row.size() && sameColours(row[from], row[to]))
            cells += cellHtml(row[to++], cellColumns, boxed);
        // Every cell of the run shares the first cell's colours, so its style serves for all of
        // them.
        const QString style = runStyle(row[from]);
        if (style.isEmpty())
            html += cells;
        else
            html += QStringLiteral("<span style=\"%1\">%2</span>").arg(style, cells);
        from = to;
    }
    return html;
}

} // namespace

bool isControlCharacter(QChar c)
{
    return c.category() == QChar::Other_Control;
}

bool holdsControlCharacters(QStringView text)
{
    return std::any_of(text.begin(), text.end(), isControlCharacter);
}

bool holdsControlCharacters(const ColouredBanner &banner)
{
    return std::any_of(banner.rows.begin(), banner.rows.end(), [](const ColouredRow &row) {
        return std::any_of(row.begin(), row.end(),
                           [](const ColouredCell &cell) { return holdsControlCharacters(cell.text); });
    });
}

QString htmlEscaped(QStringView text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            escaped += QStringLiteral("&amp;");
            break;
        case u'<':
            escaped += QStringLiteral("&lt;");
            break;
        case u'>':
            escaped += QStringLiteral("&gt;");
            break;
        case u'"':
            escaped += QStringLiteral("&quot;");
            break;
        default:
            // Control characters become U+FFFD so that the output holds none.
            escaped += isControlCharacter(c) ? QChar(QChar::ReplacementCharacter) : c;
        }
    }
    return escaped;
}

QString titleEscaped(const QString &title)
{
    // A line feed counts as a control character, so escaping the whole title would turn it into
    // U+FFFD. Splitting first keeps the feeds.
    QStringList lines = title.split(u'\n');
    for (QString &line : lines)
        line = htmlEscaped(line);
    return lines.join(u'\n');
}

bool cellsNeedBoxes(const QStringList &cellTexts, int cellColumns)
{
    // fitsUnboxed reads only the text, so a cell built from the text alone is enough.
    return std::any_of(cellTexts.begin(), cellTexts.end(),
                       [cellColumns](const QString &text) { return !fitsUnboxed(ColouredCell{text}, cellColumns); });
}

QString htmlStart(const HtmlOptions &options)
{
    // line-height 1 makes each line box as tall as the font size.
    QString style = QStringLiteral("font-family:%1;line-height:1").arg(monospaceFontStack);
    if (hasColour(options.colour))
        style += QStringLiteral(";color:") + cssColour(options.colour);
    if (hasColour(options.background))
        style += QStringLiteral(";background-color:") + cssColour(options.background);
    // The first line break after <pre> is dropped by HTML parsers, so the first
    // row starts on the tag's line.
    const QString pre = QStringLiteral("<pre style=\"%1\">").arg(htmlEscaped(style));
    if (!options.standalone)
        return pre;
    return QStringLiteral("<!DOCTYPE html>\n"
                          "<html>\n"
                          "<head>\n"
                          "<meta charset=\"utf-8\" />\n"
                          "<title>%1</title>\n"
                          "</head>\n"
                          "<body>\n"
                          "%2")
        .arg(titleEscaped(options.title), pre);
}

QString htmlRow(const ColouredRow &row, const HtmlOptions &options)
{
    return rowHtml(row, options.cellColumns, options.boxed) + u'\n';
}

QString htmlEnd(const HtmlOptions &options)
{
    const QString end = QStringLiteral("</pre>\n");
    // A standalone page also closes the body and html elements opened by htmlStart.
    return options.standalone ? end + QStringLiteral("</body>\n</html>\n") : end;
}

QString encodeHtml(const ColouredBanner &banner, const HtmlOptions &options)
{
    HtmlOptions whole = options;
    // The caller's boxed value is ignored here: the banner's own cells decide it.
    whole.boxed = needsBoxes(banner, options.cellColumns);
    QString html = htmlStart(whole);
    for (const ColouredRow &row : banner.rows)
        html += htmlRow(row, whole);
    return html + htmlEnd(whole);
}

} // namespace kavelo
