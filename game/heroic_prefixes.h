// The Wine prefixes of Heroic's games and the Wine Heroic runs each with, and where Heroic put
// the GOG releases of Quake II. Heroic keeps one GamesConfig/<app>.json per game,
// { "<app>": { "winePrefix": ..., "wineVersion": { "bin": ..., "type": ... } } }, makes its
// prefixes in ~/Games/Heroic/Prefixes (and default/ in it), and lists its GOG installs in
// gog_store/installed.json.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/found_prefix.h"
#include "game/gog_paths.h"
#include "platform/file_reader.h"
#include "platform/outcome.h"

namespace obrisk::game {

struct HeroicApp {
    std::string appName;
    std::string prefix;   // the Wine prefix itself: a Proton one's pfx/
    std::string wineBin;  // wineVersion's "bin" as Heroic wrote it; empty where none
    bool proton = false;  // wineVersion's "type" is "proton": "bin" is Proton's script
    bool operator==(const HeroicApp&) const = default;
};

// The apps of one GamesConfig file that name an absolute winePrefix.
Result<std::vector<HeroicApp>> HeroicAppsOf(std::string_view json);

struct HeroicInstall {
    GogRelease release = GogRelease::Classic;
    std::string appName;
    std::string installPath;  // a path of this system, outside any prefix
    bool operator==(const HeroicInstall&) const = default;
};

// The Quake II releases (1441704824, 1947927225) among the Windows games of an installed.json.
Result<std::vector<HeroicInstall>> HeroicGogInstallsOf(std::string_view json);

// The prefixes of every app in `configFolder`/heroic/GamesConfig for each of `configFolders`
// (Heroic's and its Flatpak's), each once with the first app's Wine, then the folders of
// `home`/Games/Heroic/Prefixes and of default/ in it (or their pfx/), with the system's Wine. Only
// Wine prefixes count; what cannot be read is passed over.
std::vector<FoundPrefix> HeroicPrefixes(FileReader& files,
                                        const std::vector<std::string>& configFolders,
                                        const std::string& home);

struct HeroicGogGame {
    HeroicInstall install;
    // The app's own prefix and Wine from its GamesConfig beside the list, for the drive that
    // reaches installPath; none where it names none that is a Wine prefix.
    std::optional<FoundPrefix> prefix;
    bool operator==(const HeroicGogGame&) const = default;
};

// The Quake II releases in heroic/gog_store/installed.json of each of `configFolders`.
std::vector<HeroicGogGame> HeroicGogGames(FileReader& files,
                                          const std::vector<std::string>& configFolders);

}  // namespace obrisk::game
