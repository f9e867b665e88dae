/*
 * Builds the API's colourings from the engine's colour parsing: a gradient, from a name or a list
 * of colours, or a single text colour. Each parsed source's Qt colours are turned into API colours
 * in the same order.
 */
#include "kavelo/request.h"

#include "api/convert.h"
#include "colour/colourparsing.h"

namespace kavelo {

namespace {

Colouring colouringOf(const ColourSource &source)
{
    Colouring colouring;
    for (const QRgb colour : source.colours)
        colouring.colours.push_back(api::colourOf(colour));
    colouring.direction = source.direction;
    return colouring;
}

} // namespace

// A name or list that does not parse gives nullopt and its problem text is dropped; the given
// direction replaces any direction the parsed source held.
std::optional<Colouring> Colouring::gradient(const std::string &nameOrColours, GradientDirection direction)
{
    QString problem;
    std::optional<ColourSource> source = gradientSource(api::qstring(nameOrColours), problem);
    if (!source)
        return std::nullopt;
    source->direction = direction;
    return colouringOf(*source);
}

std::optional<Colouring> Colouring::text(const std::string &colour)
{
    QString problem;
    const std::optional<ColourSource> source = textColourSource(api::qstring(colour), problem);
    if (!source)
        return std::nullopt;
    return colouringOf(*source);
}

} // namespace kavelo
