// kavelo-api-bench: banners through the public API, as a program linked against
// libkavelo makes them: "Hello, world" in Liberation Sans 12 pt and in the FIGlet
// font "standard", written as text, one engine, its caches warm after the first.
#include "kavelo/encode.h"
#include "kavelo/engine.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr int banners = 10000;

// Makes the request's banner as many times and prints the time a banner took
// after the first; false when the first was not made.
bool timed(kavelo::Engine &engine, const kavelo::Request &request, const char *name)
{
    const auto make = [&] {
        const kavelo::Result<kavelo::Banner> banner = engine.render(request);
        return banner ? kavelo::toText(*banner).size() : 0;
    };
    if (make() == 0) {
        std::fprintf(stderr, "kavelo-api-bench: the first banner in %s was not made.\n", name);
        return false;
    }
    std::size_t bytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i < banners; ++i)
        bytes += make();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    std::printf("API: %d banners of \"%s\", %s, text: %.1f us a banner after the first (%zu bytes)\n", banners,
                request.text.c_str(), name, spent.count() / (banners - 1), bytes);
    return true;
}

} // namespace

int main()
{
    kavelo::Engine engine;
    kavelo::Request request;
    request.text = "Hello, world";
    request.font = kavelo::Font::installed("Liberation Sans");
    request.size = 12;
    if (!timed(engine, request, "Liberation Sans 12 pt"))
        return 1;
    request.font = kavelo::Font::figlet("standard");
    if (!timed(engine, request, "FIGlet font standard"))
        return 1;
    request.colour.colours = {{255, 0, 0, 255}, {0, 0, 255, 255}};
    return timed(engine, request, "FIGlet font standard, red to blue") ? 0 : 1;
}
