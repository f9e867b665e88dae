#pragma once

#include <QString>

class QIODevice;

namespace kavelo {

extern const QString cannotWrite;

// Writes one message line to errors, the program named before it.
void say(QIODevice &errors, const QString &message);

// Writes text as it is, saying so when it cannot. Returns the exit status.
int printText(const QString &text, QIODevice &output, QIODevice &errors);

} // namespace kavelo
