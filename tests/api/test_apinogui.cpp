// A FIGlet font's banner needs no Qt Gui: made in a program that has no
// application object, it leaves none behind; a face's starts one.

#include "kavelo/encode.h"
#include "kavelo/engine.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

int failed(const char *what)
{
    std::fprintf(stderr, "FAIL: %s\n", what);
    return 1;
}

} // namespace

int main()
{
    kavelo::Engine engine;
    kavelo::Request request;
    request.text = "Hi";
    request.font = kavelo::Font::figlet("standard");
    const kavelo::Result<kavelo::Banner> figlet = engine.render(request);
    if (!figlet || kavelo::toText(*figlet).find('|') == std::string::npos)
        return failed("the FIGlet banner was not made");
    if (QCoreApplication::instance())
        return failed("a FIGlet banner started an application");

    request.font = kavelo::Font::installed("Liberation Sans");
    const kavelo::Result<kavelo::Banner> face = engine.render(request);
    if (!face || face->rows.empty())
        return failed("the face's banner was not made");
    if (!QCoreApplication::instance())
        return failed("a face's banner was made without Qt Gui");
    std::puts("PASS");
    return 0;
}
