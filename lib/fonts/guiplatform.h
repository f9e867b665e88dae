#pragma once

namespace kavelo {

// The arguments that start a QGuiApplication on the platform kavelo-banner draws
// on: the minimal one, with its fonts on. It starts fastest, having no display, no
// OpenGL and no theme, and it draws and measures text exactly as the others do.
// As arguments, they win over any QT_QPA_PLATFORM, and Qt is given no other.
class GuiArguments {
public:
    explicit GuiArguments(char *program) : values{program, platformOption, platform, nullptr} {}
    GuiArguments(const GuiArguments &) = delete;
    GuiArguments &operator=(const GuiArguments &) = delete;

    int &argc() { return count; }
    char **argv() { return values; }

private:
    char platformOption[10] = "-platform";
    char platform[21] = "minimal:enable_fonts";
    char *values[4];
    int count = 3;
};

} // namespace kavelo
