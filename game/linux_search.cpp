#include "game/linux_search.h"

#include <algorithm>

#include "game/heroic_prefixes.h"
#include "game/prefix_drives.h"
#include "game/prefix_search.h"
#include "game/steam_game_folders.h"

namespace obrisk::game {
namespace {

// A folder outside every prefix, reached through the drive of the first of `prefixes` that has
// one leading above it.
void offerOutside(FileReader& files, InstallationList& list, const std::string& folder,
                  const std::vector<FoundPrefix>& prefixes, const char* foundBy, bool rerelease) {
    const Result<std::string> real = files.resolve(folder);
    if (!real.ok()) return;
    for (const FoundPrefix& prefix : prefixes) {
        if (std::optional<std::string> drive = DrivePathIn(files, prefix.prefix, real.value())) {
            list.offer(files, {real.value(),
                               std::move(*drive),
                               foundBy,
                               prefix.prefix,
                               prefix.wine,
                               rerelease,
                               {}});
            return;
        }
    }
    // The path Wine's default z: would give it, for the player to recognise.
    list.offer(
        files,
        {real.value(), DriveText('Z', real.value()), foundBy, {}, {}, rerelease, kNeedsPrefix});
}

// The prefixes in the order a folder outside them is reached through: the default one first.
std::vector<FoundPrefix> driveOrder(std::vector<FoundPrefix> prefixes, const std::string& first) {
    std::stable_partition(prefixes.begin(), prefixes.end(),
                          [&](const FoundPrefix& p) { return p.prefix == first; });
    return prefixes;
}

}  // namespace

SearchResult FindLinuxInstallations(FileReader& files, const SearchPlaces& places) {
    InstallationList list;
    // The player's own prefixes are told even where they are not there.
    std::vector<std::string> lookedIn;
    if (!places.winePrefix.empty()) lookedIn.push_back(places.winePrefix);
    lookedIn.push_back(files.join(places.home, ".wine"));
    const std::vector<FoundPrefix> prefixes = SearchPrefixes(files, places);
    for (const FoundPrefix& prefix : prefixes) {
        SearchPrefix(files, prefix, list);
        if (std::find(lookedIn.begin(), lookedIn.end(), prefix.prefix) == lookedIn.end()) {
            lookedIn.push_back(prefix.prefix);
        }
    }
    const std::vector<FoundPrefix> drives = driveOrder(prefixes, DefaultPrefix(places));

    std::vector<std::string> roots;
    for (const std::string& root : SteamRoots(files, places)) {
        lookedIn.push_back(root);
        const Result<std::string> real = files.resolve(root);
        // ~/.steam/steam and ~/.steam/root are most often links to one of the others.
        if (!real.ok() || std::find(roots.begin(), roots.end(), real.value()) != roots.end() ||
            !IsSteamRoot(files, real.value())) {
            continue;
        }
        roots.push_back(real.value());
        for (const std::string& folder : SteamGameFolders(files, real.value())) {
            offerOutside(files, list, folder, drives, "Steam", false);
        }
    }

    for (const HeroicGogGame& game : HeroicGogGames(files, HeroicConfigFolders(files, places))) {
        std::vector<FoundPrefix> reach = drives;
        if (game.prefix) reach.insert(reach.begin(), *game.prefix);
        offerOutside(files, list, game.install.installPath, reach, "Heroic",
                     game.install.release == GogRelease::Rerelease);
    }
    return std::move(list).finish(std::move(lookedIn));
}

}  // namespace obrisk::game
