// kavelo-api-bench: banners through the public API, as a program linked against
// libkavelo makes them: "Hello, world" in Liberation Sans 12 pt written as text,
// one engine, its caches warm after the first.
#include "kavelo/encode.h"
#include "kavelo/engine.h"

#include <chrono>
#include <cstdio>

int main()
{
    constexpr int banners = 10000;
    kavelo::Engine engine;
    kavelo::Request request;
    request.text = "Hello, world";
    request.font = kavelo::Font::installed("Liberation Sans");
    request.size = 12;
    const auto make = [&] {
        const kavelo::Result<kavelo::Banner> banner = engine.render(request);
        return banner ? kavelo::toText(*banner).size() : 0;
    };
    if (make() == 0) {
        std::fputs("kavelo-api-bench: the first banner was not made.\n", stderr);
        return 1;
    }
    std::size_t bytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i < banners; ++i)
        bytes += make();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    std::printf("API: %d banners of \"Hello, world\", Liberation Sans 12 pt, text: %.1f us a banner after the "
                "first (%zu bytes)\n",
                banners, spent.count() / (banners - 1), bytes);
    return 0;
}
