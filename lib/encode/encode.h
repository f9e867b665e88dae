#pragma once

#include "kavelo/encode.h"

#include <QString>
#include <QStringList>

namespace kavelo {

// The last stage: composed cells to what is written out. The composers end each
// row of cells in CR LF, the window's own line end, which its banner box and
// clipboard take as they are; other outputs start from the rows.

// The rows of a composed banner, without their line ends.
QStringList rowsOf(const QString &composed);

// Rows as plain text, each ending in the line end.
QString encodeText(const QStringList &rows, LineEnd lineEnd);

} // namespace kavelo
