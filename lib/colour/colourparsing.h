#pragma once

#include "colour/colour.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kavelo {

// Colours as a person types them, for the command line and the library alike.

// "a, b or c".
QString alternatives(const QStringList &names);

// One colour for all the ink: a CSS colour name or #rrggbb. None, with problem
// saying why after the option's name, for anything else.
std::optional<ColourSource> textColourSource(const QString &given, QString &problem);
// A horizontal gradient: a named palette, or two colours or more separated by
// commas. None, with problem saying why after the option's name, for anything else.
std::optional<ColourSource> gradientSource(const QString &given, QString &problem);

} // namespace kavelo
