/*
 * Turns option values into ColourSource values or, on failure, an error text in problem that lists
 * the accepted forms and the palette names.
 */
#include "colour/colourparsing.h"

namespace kavelo {

namespace {

const QString colourForms = QStringLiteral("use a CSS colour name or #rrggbb");

} // namespace

QString alternatives(const QStringList &names)
{
    // {a, b, c} gives "a, b or c"; a single name gives itself, and an empty list gives an empty
    // string.
    return names.size() < 2
               ? names.join(QString())
               : names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + names.last();
}

std::optional<ColourSource> textColourSource(const QString &given, QString &problem)
{
    const std::optional<QRgb> colour = parseColour(given);
    if (!colour) {
        problem = QStringLiteral("'%1' is not a colour; %2.").arg(given, colourForms);
        return std::nullopt;
    }
    // direction keeps its Horizontal default here and below.
    return ColourSource{{*colour}};
}

std::optional<ColourSource> gradientSource(const QString &given, QString &problem)
{
    // A palette name is tried first, by exact name, before the text is read as a comma list.
    if (const std::optional<std::vector<QRgb>> palette = namedPalette(given))
        return ColourSource{*palette};
    ColourSource source;
    // Each piece is trimmed, so "red, blue" works; an empty piece, such as from a trailing comma,
    // fails to parse and is reported untrimmed.
    for (const QString &name : given.split(u',')) {
        const std::optional<QRgb> colour = parseColour(name.trimmed());
        if (!colour) {
            problem = QStringLiteral("'%1' is neither a palette (%2) nor a colour; %3.")
                          .arg(name, alternatives(paletteNames()), colourForms);
            return std::nullopt;
        }
        source.colours.push_back(*colour);
    }
    // A single colour parses but is no gradient.
    if (source.colours.size() < 2) {
        problem = QStringLiteral("give two colours or more, separated by commas, or a palette (%1).")
                      .arg(alternatives(paletteNames()));
        return std::nullopt;
    }
    return source;
}

} // namespace kavelo
