/*
 * Answers --help and --version before any window or display is needed. The arguments are scanned
 * in order, and the first of the two found prints its fixed text to standard output through print,
 * whose result becomes the exit status.
 */
#include "app/infooptions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace kavelo {

namespace {

constexpr std::string_view helpText = "Usage: kavelo [--help | --version]\n"
                                      "Opens the Kavelo window, in which a line of text becomes a banner drawn with\n"
                                      "characters, to be copied as plain text. Qt's own options, such as -platform\n"
                                      "and -display, are taken; any other argument is ignored.\n"
                                      "\n"
                                      "  --help     Show this help and exit.\n"
                                      "  --version  Show the version and exit.\n"
                                      "\n"
                                      "kavelo-banner makes the same banners on the command line. See kavelo(1).\n";

constexpr std::string_view versionText = "kavelo " KAVELO_VERSION "\n";

// A full disk or a closed pipe must not pass for success.
int print(std::string_view text)
{
    // Cleared so that a nonzero errno afterwards comes from this write or flush, not from an
    // earlier call.
    errno = 0;
    // The fflush forces buffered bytes out, so a full disk or a closed pipe shows up here and not
    // only at exit.
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return 0;
    std::fprintf(stderr, "kavelo: cannot write to standard output: %s\n", std::strerror(errno));
    return 1;
}

} // namespace

std::optional<int> answerInfoOption(int argc, const char *const *argv)
{
    // Starts at 1 to skip the program name; "kavelo -x --version --help" prints the version.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help")
            return print(helpText);
        if (argument == "--version")
            return print(versionText);
    }
    return std::nullopt;
}

} // namespace kavelo
