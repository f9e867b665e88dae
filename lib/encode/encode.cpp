#include "encode/encode.h"

namespace kavelo {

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
