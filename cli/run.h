#pragma once

#include <QString>

class QIODevice;

namespace kavelo {

struct CliOptions;

// Makes the banners the options ask for: one of the TEXT words, else one for each
// line of input, in order. Banners go to output in UTF-8, messages to errors.
// Returns the exit status: 0, or 1 when a banner could not be made or written.
int makeBanners(const CliOptions &options, QIODevice &input, QIODevice &output, QIODevice &errors);

// Writes the font families the platform offers, one a line. Returns the exit status.
int listFonts(QIODevice &output, QIODevice &errors);

// Writes text as it is, saying so when it cannot. Returns the exit status.
int printText(const QString &text, QIODevice &output, QIODevice &errors);

} // namespace kavelo
