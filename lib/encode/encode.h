#pragma once

#include "kavelo/encode.h"

#include <QString>
#include <QStringList>

namespace kavelo {

// The last stage: cells to what is written out.

// Rows as plain text, each ending in the line end.
QString encodeText(const QStringList &rows, LineEnd lineEnd);

} // namespace kavelo
