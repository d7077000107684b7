#include "game/linux_places.h"

#include "game/bottles_prefixes.h"
#include "game/heroic_prefixes.h"
#include "game/lutris_prefixes.h"

namespace obrisk::game {
namespace {

bool isProtonsOwn(FileReader& files, const std::string& prefix) {
    const Result<std::string> real = files.resolve(prefix);
    const std::string& path = real.ok() ? real.value() : prefix;
    return path.ends_with("/steamapps/compatdata/2320/pfx");
}

}  // namespace

std::vector<FoundPrefix> SearchPrefixes(FileReader& files, const SearchPlaces& places) {
    const std::string& home = places.home;
    const std::string lutrisFlatpak = JoinPath(files, home, {".var", "app", "net.lutris.Lutris"});
    const std::string lutrisData = files.join(places.dataHome, "lutris");
    const std::string lutrisFlatpakData = JoinPath(files, lutrisFlatpak, {"data", "lutris"});
    std::vector<FoundPrefix> candidates;
    if (!places.winePrefix.empty()) candidates.push_back({places.winePrefix, "", ""});
    candidates.push_back({files.join(home, ".wine"), "", ""});
    for (std::vector<FoundPrefix> found : {
             LutrisPrefixes(files,
                            {files.join(files.join(places.configHome, "lutris"), "games"),
                             files.join(lutrisData, "games"),
                             JoinPath(files, lutrisFlatpak, {"config", "lutris", "games"}),
                             files.join(lutrisFlatpakData, "games")},
                            {lutrisData, lutrisFlatpakData}),
             HeroicPrefixes(files, HeroicConfigFolders(files, places), home),
             BottlesPrefixes(
                 files, {files.join(places.dataHome, "bottles"),
                         JoinPath(files, home,
                                  {".var", "app", "com.usebottles.bottles", "data", "bottles"})}),
         }) {
        candidates.insert(candidates.end(), found.begin(), found.end());
    }
    if (!places.stored.prefix.empty()) candidates.push_back(places.stored);
    std::vector<FoundPrefix> prefixes;
    for (FoundPrefix& prefix : candidates) {
        if (IsUsablePath(prefix.prefix) && IsWinePrefix(files, prefix.prefix) &&
            !isProtonsOwn(files, prefix.prefix)) {
            AddOnce(prefixes, std::move(prefix));
        }
    }
    return prefixes;
}

std::string DefaultPrefix(const SearchPlaces& places) {
    if (!places.winePrefix.empty()) return places.winePrefix;
    if (!places.stored.prefix.empty()) return places.stored.prefix;
    return places.home + "/.wine";
}

std::vector<std::string> SteamRoots(const FileReader& files, const SearchPlaces& places) {
    const std::string& home = places.home;
    return {
        JoinPath(files, home, {".steam", "steam"}),
        JoinPath(files, home, {".steam", "root"}),
        files.join(places.dataHome, "Steam"),
        JoinPath(files, home,
                 {".var", "app", "com.valvesoftware.Steam", ".local", "share", "Steam"}),
        JoinPath(files, home, {"snap", "steam", "common", ".local", "share", "Steam"}),
    };
}

std::vector<std::string> HeroicConfigFolders(const FileReader& files, const SearchPlaces& places) {
    return {places.configHome,
            JoinPath(files, places.home, {".var", "app", "com.heroicgameslauncher.hgl", "config"})};
}

}  // namespace obrisk::game
