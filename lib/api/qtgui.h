#pragma once

namespace kavelo::api {

// Makes sure a QGuiApplication runs, which drawing and finding faces need: the
// one the program made, or else one started here on the platform
// kavelo-banner draws on, which needs no display, kept for the process's life.
// False when the program runs an application without Qt Gui, which cannot draw.
bool startQtGui();

} // namespace kavelo::api
