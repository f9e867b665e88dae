// The library's smallest use: "Hello, world" in Liberation Sans 12 pt, printed.
#include <kavelo/encode.h>
#include <kavelo/engine.h>

#include <cstdio>

int main()
{
    kavelo::Engine engine;
    kavelo::Request request;
    request.text = "Hello, world";
    request.font = kavelo::Font::installed("Liberation Sans");
    request.size = 12;
    const kavelo::Result<kavelo::Banner> banner = engine.render(request);
    if (!banner) {
        std::fprintf(stderr, "hello: %s\n", banner.error().message.c_str());
        return 1;
    }
    std::fputs(kavelo::toText(*banner).c_str(), stdout);
    return 0;
}
