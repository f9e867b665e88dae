/*
 * Checks whether a banner's rows can stand inside a language's comment, and wraps them in that
 * language's marks. commentProblem first runs the checks that any comment needs: line breaks in a
 * line comment, and control characters in any comment. Only when those pass does it call the
 * style's own RowCheck from commentStyleTable, and it reports the first failing row as a message
 * that names the characters it holds. commented writes each row between the style's marks, padding
 * the rows to one width whenever they get a closing mark. The lookup and listings walk the table
 * in its order.
 */
#include "encode/commentstyles.h"

#include "layout/columns.h"

#include <QRegularExpression>

#include <algorithm>

namespace kavelo {

namespace {

RowHazard heldAs(QStringView held, const char *effect)
{
    // The held text is quoted with whichever quote mark it does not contain, so a held double
    // quote comes out as '"' and a held -- comes out as "--".
    const QChar quote = held.contains(u'"') ? u'\'' : u'"';
    return {quote + held.toString() + quote, QString::fromUtf8(effect)};
}

std::optional<RowHazard> holding(QStringView row, QLatin1StringView sequence, const char *effect)
{
    if (!row.contains(sequence))
        return std::nullopt;
    // Only the sequence itself is reported, not where it stands, so the order of a caller's checks
    // decides which effect is named when a row holds several.
    return heldAs(QString(sequence), effect);
}

// Java turns "\u" and four hex digits into a character before it looks for
// comments, so "\u000a" ends a line comment and "\u002a\u002f" a block one, and
// refuses a "\u" without the digits anywhere; a backslash escaped by another
// starts none.
std::optional<RowHazard> javaEscape(QStringView row)
{
    qsizetype backslashes = 0;
    for (const QChar c : row) {
        if (c == u'u' && backslashes % 2 == 1)
            return heldAs(u"\\u", "Java reads it as a character escape even in a comment");
        backslashes = c == u'\\' ? backslashes + 1 : 0;
    }
    return std::nullopt;
}

QString codePoint(QChar c)
{
    // Upper-case hex, padded to four digits: a tab gives U+0009 and a line separator gives U+2028.
    return QStringLiteral("U+") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
}

std::optional<RowHazard> characterHazard(QStringView row, bool lineComment)
{
    for (const QChar c : row) {
        // Only a line comment checks for line breaks. In a block comment, LF, VT, FF, CR and NEL
        // are still caught below as control characters, while LS and PS, which are not in that
        // category, pass.
        if (lineComment && isLineBreak(c))
            return RowHazard{codePoint(c) + QStringLiteral(", a line break"),
                             QStringLiteral("it would end the comment and leave the rest of the row as code")};
        // A tab is the one control character let through.
        if (c.category() == QChar::Other_Control && c != u'\t')
            return RowHazard{codePoint(c) + QStringLiteral(", a control character"),
                             QStringLiteral("XML, YAML, TOML and Python refuse one even in a comment")};
    }
    return std::nullopt;
}

// The row as a message shows it, its line breaks and control characters named.
QString shown(const QString &row)
{
    QString text;
    for (const QChar c : row)
        text += isLineBreak(c) || c.category() == QChar::Other_Control ? u'<' + codePoint(c) + u'>' : QString(c);
    return text;
}

} // namespace

namespace commentrules {

std::optional<RowHazard> cBlock(QStringView row)
{
    if (auto hazard = holding(row, QLatin1StringView("*/"), "it would end the comment early"))
        return hazard;
    if (auto hazard = holding(row, QLatin1StringView("/*"),
                              "it would open a comment inside it in Rust, Swift and Kotlin, whose block comments "
                              "nest, and gcc warns of it"))
        return hazard;
    return javaEscape(row);
}

std::optional<RowHazard> cLine(QStringView row)
{
    // A line comment ends with its line, so only Java's escapes are left to check; line breaks and
    // control characters are handled by characterHazard.
    return javaEscape(row);
}

std::optional<RowHazard> html(QStringView row)
{
    // "-->" and "--!>" end an HTML comment, and XML allows no "--" at all.
    return holding(row, QLatin1StringView("--"),
                   "XML and SVG allow no \"--\" in a comment, and HTML ends one at \"-->\" or \"--!>\"");
}

std::optional<RowHazard> ocaml(QStringView row)
{
    if (auto hazard = holding(row, QLatin1StringView("*)"), "it would end the comment early"))
        return hazard;
    if (auto hazard = holding(row, QLatin1StringView("(*"), "it would open a comment inside it, as OCaml's nest"))
        return hazard;
    if (auto hazard = holding(row, QLatin1StringView("\""),
                              "it would start a string inside the comment, as OCaml reads strings in comments"))
        return hazard;
    // "{|", "{id|" and "{%ext id|" open a quoted string.
    static const QRegularExpression quoted(QStringLiteral("\\{(%%?[A-Za-z_][A-Za-z0-9_'.]*[ \\t]*)?[a-z_]*\\|"));
    const QRegularExpressionMatch match = quoted.match(row);
    // The matched text itself is reported, for example {foo| or {%ext id|.
    if (match.hasMatch())
        return heldAs(match.capturedView(),
                      "it would start a quoted string inside the comment, as OCaml reads strings in comments");
    return std::nullopt;
}

std::optional<RowHazard> batch(QStringView row)
{
    // cmd expands parameters before it sees REM, and "%~" with no digit stops the script.
    if (auto hazard = holding(row, QLatin1StringView("%~"), "cmd reads it as a parameter even after REM, and stops"))
        return hazard;
    // Blanks around the row are ignored for the caret and /? checks, so "  /? " still counts; %~
    // is caught anywhere in the row.
    const QStringView trimmed = row.trimmed();
    if (trimmed.endsWith(u'^'))
        return heldAs(u"^", "at the end of a row it would carry the REM on to the next line");
    if (trimmed.startsWith(u"/?"))
        return heldAs(u"/?", "it would have REM print its help");
    return std::nullopt;
}

std::optional<RowHazard> none(QStringView)
{
    return std::nullopt;
}

} // namespace commentrules

const CommentStyle *commentStyleNamed(QStringView name)
{
    // Names are compared exactly, case included; the result points into the static table, and is
    // null for an unknown name.
    const auto found = std::find_if(std::begin(commentStyleTable), std::end(commentStyleTable),
                                    [name](const CommentStyle &style) { return style.name == name; });
    return found == std::end(commentStyleTable) ? nullptr : found;
}

QString commentStyleNames()
{
    QStringList names;
    for (const CommentStyle &style : commentStyleTable)
        names << QString(style.name);
    return names.join(QStringLiteral(", "));
}

QString commentStyleList()
{
    QString list;
    for (const CommentStyle &style : commentStyleTable) {
        const QString marks = style.start + QStringLiteral("...") + style.end;
        list += QString(style.name).leftJustified(9) + marks.leftJustified(14) + style.languages + u'\n';
    }
    return list;
}

bool isLineBreak(QChar c)
{
    return (c >= u'\n' && c <= u'\r') || c == u'\u0085' || c == u'\u2028' || c == u'\u2029';
}

int commentColumns(const CommentStyle &style)
{
    // All three marks are summed for every style. A block style's closing is empty and a line
    // style's end is empty, so cpp counts its start and its closing, and c counts its start and
    // its end.
    return terminalColumns(QString(style.start)) + terminalColumns(QString(style.end))
           + terminalColumns(QString(style.closing));
}

bool carriesComment(QStringView row)
{
    // gcc and clang join lines at a backslash followed by blanks too.
    qsizetype end = row.size();
    // Trailing spaces and tabs are dropped, so a row ending in a backslash and two spaces still
    // carries on. The trigraph is written ?\?/ so that the source holds no trigraph itself.
    while (end > 0 && (row[end - 1] == u' ' || row[end - 1] == u'\t'))
        --end;
    const QStringView kept = row.first(end);
    return kept.endsWith(u'\\') || kept.endsWith(u"?\?/");
}

std::optional<QString> commentProblem(const QStringList &rows, const CommentStyle &style)
{
    for (qsizetype at = 0; at < rows.size(); ++at) {
        // An empty end marks a line comment. Rows are checked in order, and only the first hazard
        // found is reported, with the row numbered from 1.
        std::optional<RowHazard> hazard = characterHazard(rows[at], style.end.isEmpty());
        if (!hazard)
            hazard = style.hazard(rows[at]);
        if (hazard)
            return QStringLiteral("--comment %1: row %2 of the banner, \"%3\", holds %4: %5.")
                .arg(style.name)
                .arg(at + 1)
                .arg(shown(rows[at]), hazard->held, hazard->effect);
    }
    return std::nullopt;
}

QStringList commented(const QStringList &rows, const CommentStyle &style, int innerColumns)
{
    // A block comment always closes each row. A line comment closes them only when it has a
    // closing mark and some row would carry on, and then every row closes so that the marks line
    // up; python, with no closing mark, never does.
    const bool closed = !style.end.isEmpty()
                        || (!style.closing.isEmpty() && std::any_of(rows.begin(), rows.end(), [](const QString &row) {
                               return carriesComment(row);
                           }));
    const QString end = style.end.isEmpty() ? QString(style.closing) : QString(style.end);
    // The given width gives way to the widest row, so no row is cut short.
    const int inner = std::max(innerColumns, widestRow(rows));
    QStringList out;
    out.reserve(rows.size());
    for (const QString &row : rows) {
        if (!closed) {
            // The mark is trimmed for an empty row so no trailing blank is left: "# " becomes "#".
            out << (row.isEmpty() ? QString(style.start).trimmed() : style.start + row);
            continue;
        }
        // Example: with inner 5 and the row "ab" taking 2 columns, three spaces go before the end
        // mark.
        out << style.start + row + QString(inner - terminalColumns(row), u' ') + end;
    }
    return out;
}

} // namespace kavelo
