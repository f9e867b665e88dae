#include "encode/encode.h"

namespace kavelo {

QStringList rowsOf(const QString &composed)
{
    QStringList rows = composed.split(QStringLiteral("\r\n"));
    rows.removeLast(); // after the last row end, or the empty banner's nothing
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
