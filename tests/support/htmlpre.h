#pragma once

#include <QList>
#include <QString>
#include <QXmlStreamReader>

#include <optional>

namespace kavelo::test {

// A <pre> as an XML parser reads it: its style and its text, the text of the
// spans in it included, and the cells set in boxes of their own: each one's text
// and width.
struct ParsedPre {
    QString style;
    QString text;
    QList<std::pair<QString, QString>> boxes;
};

// The width of a box of a cell, such as "2ch"; empty for a span that is no box.
inline QString boxWidth(const QString &style)
{
    const QString box = QStringLiteral("display:inline-block;width:");
    return style.startsWith(box) ? style.mid(box.size()) : QString();
}

// The first <pre> of an HTML fragment or page written as XML; none when the HTML
// is not well-formed or holds no <pre>.
inline std::optional<ParsedPre> parsePre(const QString &html)
{
    QXmlStreamReader xml(html);
    std::optional<ParsedPre> pre;
    int depth = 0; // inside the <pre>, the elements open
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (depth > 0) {
                ++depth;
                const QString width = boxWidth(xml.attributes().value(QLatin1String("style")).toString());
                if (!width.isEmpty()) {
                    const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    pre->text += text;
                    pre->boxes.append({text, width});
                    --depth;
                }
            } else if (!pre && xml.name() == QLatin1String("pre")) {
                pre = ParsedPre{xml.attributes().value(QLatin1String("style")).toString(), QString(), {}};
                depth = 1;
            }
        } else if (token == QXmlStreamReader::EndElement && depth > 0) {
            --depth;
        } else if (token == QXmlStreamReader::Characters && depth > 0) {
            pre->text += xml.text();
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return pre;
}

} // namespace kavelo::test
