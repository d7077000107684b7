// The Wine prefix and the wine program a found Quake II runs with on Linux, as the player chose
// it in the Find window.
#pragma once

#include <string>

namespace obrisk {

struct WineChoice {
    std::string prefix;   // empty: $WINEPREFIX, else ~/.wine
    std::string program;  // empty: the wine on PATH
    bool operator==(const WineChoice&) const = default;
};

}  // namespace obrisk
