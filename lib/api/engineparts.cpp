/*
 * Gives code beside the library access to an engine's state and to the faces and FIGlet fonts it
 * resolves. The two api helpers take the lookup's value without checking it for an error, so
 * callers must pass a font that resolves.
 */
#include "api/engineparts.h"

#include "api/render.h"

namespace kavelo {

Engine::State &stateOf(Engine &engine)
{
    return *engine.state;
}

namespace api {

BannerFont bannerFontOf(Engine &engine, const Font &font, const Request &request)
{
    return stateOf(engine).face(font, request).value();
}

const FigFont &figletFontOf(Engine &engine, const Font &font)
{
    return *stateOf(engine).figlet(font).value();
}

} // namespace api

} // namespace kavelo
