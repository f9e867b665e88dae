/*
 * Turns a coloured banner into HTML: a <pre> holding one line per row, where neighbouring cells
 * with equal colours are merged into one span carrying inline color and background-color styles.
 * encodeHtml is htmlStart, then htmlRow for each row, then htmlEnd. A caller writing rows as they
 * come must call those three in that order, with the same options at start and end. A colour whose
 * alpha is zero counts as no colour and adds no style.
 */
#include "banner/htmlexport.h"

#include <QColor>

namespace kavelo {

namespace {

// QColor::HexRgb drops the alpha channel, so the CSS value is always the "#rrggbb" form.
QString cssColour(QRgb colour)
{
    return QColor(colour).name(QColor::HexRgb);
}

bool hasColour(QRgb colour)
{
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

QString rowHtml(const ColouredRow &row)
{
    QString html;
    // Each pass takes the longest run starting at from whose cells share from's colours. The cell
    // at from always matches itself, so to moves at least one place and the loop ends.
    for (std::size_t from = 0; from < row.size();) {
        std::size_t to = from;
        QString text;
        while (to < row.size() && sameColours(row[from], row[to]))
            text += row[to++].text;
        const QString style = runStyle(row[from]);
        // An uncoloured run is written as bare escaped text, so it takes the colour set on the
        // <pre>, or the page's.
        if (style.isEmpty())
            html += htmlEscaped(text);
        else
            html += QStringLiteral("<span style=\"%1\">%2</span>").arg(style, htmlEscaped(text));
        from = to;
    }
    return html;
}

} // namespace

QString htmlEscaped(QStringView text)
{
    QString escaped;
    // Escaping only ever lengthens the text, so the input's size is a lower bound for the result.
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
            escaped += c;
        }
    }
    return escaped;
}

QString htmlStart(const HtmlOptions &options)
{
    // The font stack's single quotes may stay inside the double-quoted style attribute, because
    // htmlEscaped turns only the double quote into a reference.
    QString style = QStringLiteral("font-family:%1;line-height:1").arg(monospaceFontStack);
    if (hasColour(options.colour))
        style += QStringLiteral(";color:") + cssColour(options.colour);
    // The first line break after <pre> is dropped by HTML parsers, so the first
    // row starts on the tag's line.
    const QString pre = QStringLiteral("<pre style=\"%1\">").arg(htmlEscaped(style));
    // Without standalone only the opening <pre> tag is returned, and the title is ignored.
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
        .arg(htmlEscaped(options.title), pre);
}

QString htmlRow(const ColouredRow &row)
{
    return rowHtml(row) + u'\n';
}

QString htmlEnd(const HtmlOptions &options)
{
    const QString end = QStringLiteral("</pre>\n");
    // The closing body and html tags are added only for standalone, matching what htmlStart
    // opened.
    return options.standalone ? end + QStringLiteral("</body>\n</html>\n") : end;
}

QString encodeHtml(const ColouredBanner &banner, const HtmlOptions &options)
{
    QString html = htmlStart(options);
    for (const ColouredRow &row : banner.rows)
        html += htmlRow(row);
    return html + htmlEnd(options);
}

} // namespace kavelo
