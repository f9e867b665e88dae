/*
 * Writes error messages, each on one line after the program's name, and prints whole texts,
 * turning a failed or short write into a message and status 1.
 */
#include "cli/messages.h"

#include <QIODevice>

namespace kavelo {

const QString cannotWrite = QStringLiteral("cannot write to standard output.");

void say(QIODevice &errors, const QString &message)
{
    errors.write(QStringLiteral("kavelo-banner: %1\n").arg(message).toUtf8());
}

int printText(const QString &text, QIODevice &output, QIODevice &errors)
{
    const QByteArray bytes = text.toUtf8();
    // Any count other than all the bytes fails, so a partial write is treated like the -1 of an
    // error.
    if (output.write(bytes) == bytes.size())
        return 0;
    say(errors, cannotWrite);
    return 1;
}

} // namespace kavelo
