/*
 * Finds comment styles by name and wraps banner rows in their marks. Call commentProblem before
 * commented: it rejects rows that would break the comment, and commented pads block-comment rows
 * so that their closing marks align.
 */
#include "banner/commentstyles.h"

#include "banner/columns.h"

#include <algorithm>

namespace kavelo {

const CommentStyle *commentStyleNamed(QStringView name)
{
    const auto found = std::find_if(std::begin(commentStyles), std::end(commentStyles),
                                    [name](const CommentStyle &style) { return style.name == name; });
    // An unknown name gives null; the comparison is exact and case-sensitive.
    return found == std::end(commentStyles) ? nullptr : found;
}

QString commentStyleNames()
{
    QStringList names;
    for (const CommentStyle &style : commentStyles)
        names << QString(style.name);
    return names.join(QStringLiteral(", "));
}

QString commentStyleList()
{
    QString list;
    for (const CommentStyle &style : commentStyles) {
        const QString marks = style.start + QStringLiteral("...") + style.end;
        // Fixed widths of 9 and 14 line the columns up; leftJustified pads a shorter field but
        // never cuts a longer one.
        list += QString(style.name).leftJustified(9) + marks.leftJustified(14) + style.languages + u'\n';
    }
    return list;
}

int commentColumns(const CommentStyle &style)
{
    return terminalColumns(QString(style.start)) + terminalColumns(QString(style.end));
}

std::optional<QString> commentProblem(const QStringList &rows, const CommentStyle &style)
{
    const QString closing = QString(style.end).trimmed();
    for (const QString &row : rows) {
        if (!closing.isEmpty() && row.contains(closing))
            return QStringLiteral("a row of the banner holds \"%1\", which would end its %2 comment early.")
                .arg(closing, style.name);
        if (style.start.startsWith(QLatin1StringView("//")) && row.endsWith(u'\\'))
            return QStringLiteral("a row of the banner ends in \"\\\", which would carry its %1 comment on to the "
                                  "next line.")
                .arg(style.name);
    }
    return std::nullopt;
}

QStringList commented(const QStringList &rows, const CommentStyle &style, int innerColumns)
{
    QStringList out;
    out.reserve(rows.size());
    for (const QString &row : rows) {
        if (style.end.isEmpty()) {
            // Trimmed so that an empty row leaves no trailing blank: "# " becomes "#".
            out << (row.isEmpty() ? QString(style.start).trimmed() : style.start + row);
            continue;
        }
        // Counted in terminal columns: a row of two fullwidth spaces counts 4, so innerColumns 6
        // adds 2 spaces.
        const int fill = std::max(innerColumns - terminalColumns(row), 0);
        out << style.start + row + QString(fill, u' ') + style.end;
    }
    return out;
}

} // namespace kavelo
