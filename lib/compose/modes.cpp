/*
 * Looks up entries of the bannerModes table by list index or by command-line name, giving nullptr
 * when none matches.
 */
#include "compose/modes.h"

#include <algorithm>

namespace kavelo {

const ModeSpec *modeAt(int index)
{
    if (index < 0 || std::size_t(index) >= std::size(bannerModes))
        return nullptr;
    return &bannerModes[index];
}

const ModeSpec *modeNamed(QStringView name)
{
    const auto named = std::find_if(std::begin(bannerModes), std::end(bannerModes),
                                    [&](const ModeSpec &mode) { return mode.name == name; });
    // On a duplicate name, the first entry wins.
    return named == std::end(bannerModes) ? nullptr : named;
}

} // namespace kavelo
