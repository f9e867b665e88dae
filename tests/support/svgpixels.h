#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <optional>

namespace kavelo::test {

// An SVG picture of pixels as an XML parser reads it: the size of its view box,
// its title, its stroke, the fill of a rectangle outside the groups (its
// background), and the groups' rectangles with the fill each has from its group.
struct ParsedSvg {
    QSize viewBox;
    QSize size; // its width and height attributes
    QString title;
    QString stroke;
    QString background;
    QList<std::pair<QRect, QString>> rects;

    // Each pixel of the view box: the fill of the rectangle over it, empty for
    // none, "overlap" where two rectangles cover it.
    QList<QStringList> fills() const
    {
        QList<QStringList> grid(viewBox.height(), QStringList(viewBox.width()));
        for (const auto &[rect, fill] : rects) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    if (y < 0 || x < 0 || y >= viewBox.height() || x >= viewBox.width())
                        return {{QStringLiteral("outside")}};
                    QString &pixel = grid[y][x];
                    pixel = pixel.isEmpty() ? fill : QStringLiteral("overlap");
                }
            }
        }
        return grid;
    }

    // Rows of the picture as an ordinary banner would write them: ink for every
    // covered pixel, blank for the others.
    QStringList bitmap(QChar ink = u'#', QChar blank = u'.') const
    {
        QStringList rows;
        for (const QStringList &row : fills()) {
            QString text;
            for (const QString &fill : row)
                text += fill.isEmpty() ? blank : ink;
            rows << text;
        }
        return rows;
    }
};

inline int intAttribute(const QXmlStreamReader &xml, const char *name)
{
    return xml.attributes().value(QLatin1String(name)).toInt();
}

// A group's own move: its translate(x y), none without one.
inline QPoint translation(const QXmlStreamReader &xml)
{
    const QString transform = xml.attributes().value(QLatin1String("transform")).toString();
    if (!transform.startsWith(QLatin1String("translate(")) || !transform.endsWith(u')'))
        return {};
    const QStringList by = transform.mid(10, transform.size() - 11).split(u' ', Qt::SkipEmptyParts);
    return by.size() == 2 ? QPoint(by[0].toInt(), by[1].toInt()) : QPoint();
}

// None when the SVG is not well-formed, has a view box that does not start at
// 0, 0, or a rectangle outside the groups that does not cover it (the background).
// Groups carry their fill and their move to the rectangles inside them.
inline std::optional<ParsedSvg> parseSvg(const QString &svg)
{
    QXmlStreamReader xml(svg);
    ParsedSvg parsed;
    // The fill and the move of each open group, the outermost first.
    QList<std::pair<QString, QPoint>> groups{{QString(), QPoint()}};
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("g")) {
            groups.removeLast();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("svg")) {
            const QStringList box =
                xml.attributes().value(QLatin1String("viewBox")).toString().split(u' ', Qt::SkipEmptyParts);
            if (box.size() != 4 || box[0] != QLatin1String("0") || box[1] != QLatin1String("0"))
                return std::nullopt;
            parsed.viewBox = QSize(box[2].toInt(), box[3].toInt());
            parsed.size = QSize(intAttribute(xml, "width"), intAttribute(xml, "height"));
            parsed.stroke = xml.attributes().value(QLatin1String("stroke")).toString();
        } else if (xml.name() == QLatin1String("title")) {
            parsed.title = xml.readElementText();
        } else if (xml.name() == QLatin1String("g")) {
            const QString fill = xml.attributes().value(QLatin1String("fill")).toString();
            groups.append({fill.isEmpty() ? groups.last().first : fill, groups.last().second + translation(xml)});
        } else if (xml.name() == QLatin1String("rect") && groups.last().first.isEmpty()) {
            if (QRect(intAttribute(xml, "x"), intAttribute(xml, "y"), intAttribute(xml, "width"),
                      intAttribute(xml, "height"))
                != QRect(QPoint(0, 0), parsed.viewBox))
                return std::nullopt;
            parsed.background = xml.attributes().value(QLatin1String("fill")).toString();
        } else if (xml.name() == QLatin1String("rect")) {
            const QRect rect(intAttribute(xml, "x"), intAttribute(xml, "y"), intAttribute(xml, "width"),
                             intAttribute(xml, "height"));
            parsed.rects.append({rect.translated(groups.last().second), groups.last().first});
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return parsed;
}

} // namespace kavelo::test
