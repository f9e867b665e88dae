#include "encode/encode.h"

namespace kavelo {

QStringList rowsOf(const QString &composed)
{
    // Each row ends at a CR LF; what follows the last is no row. The search is
    // for the CR alone, which runs many times faster than one for the pair.
    QStringList rows;
    qsizetype from = 0;
    for (qsizetype at = composed.indexOf(u'\r'); at >= 0; at = composed.indexOf(u'\r', at + 1)) {
        if (at + 1 < composed.size() && composed.at(at + 1) == u'\n') {
            rows << composed.mid(from, at - from);
            from = at + 2;
        }
    }
    return rows;
}

QString encodeText(const QStringList &rows, LineEnd lineEnd)
{
    const QString end = lineEnd == LineEnd::CrLf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    qsizetype length = 0;
    for (const QString &row : rows)
        length += row.size() + end.size();
    QString text;
    text.reserve(length);
    for (const QString &row : rows)
        text += row + end;
    return text;
}

} // namespace kavelo
