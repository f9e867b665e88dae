#pragma once

#include "draw/bannerfont.h"
#include "figlet/figfont.h"
#include "kavelo/engine.h"

namespace kavelo {

// What an engine owns, for the code beside the library that draws with the
// stages themselves: the faces and FIGlet fonts the engine has found and read,
// as the stages take them.
Engine::State &stateOf(Engine &engine);

namespace api {

// The face a font the engine resolved draws in, with the request's bold,
// italic and lines, at no size yet.
BannerFont bannerFontOf(Engine &engine, const Font &font, const Request &request);

// A FIGlet font the engine resolved, as it read it; valid while the engine is.
const FigFont &figletFontOf(Engine &engine, const Font &font);

} // namespace api

} // namespace kavelo
