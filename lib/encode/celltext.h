#pragma once

#include "compose/cells.h"
#include "layout/cellwidths.h"

#include <QString>
#include <QStringList>

namespace kavelo {

// Composed cells as the window shows them: each row its cells' characters, the
// mode's own (in ordinary mode the dot string for ink, the space string for
// blank), each row ended by CR LF, the window's own line end.
QString cellText(const CellGrid &cells, const QString &dot = QString(), const QString &space = QString());

// The rows of cells, without line ends, each cell written as the strings say.
QStringList cellRows(const CellGrid &cells, const CellStrings &strings);

} // namespace kavelo
