#include "game/prefix_search.h"

#include "game/gog_paths.h"
#include "game/prefix_drives.h"

namespace obrisk::game {

void SearchPrefix(FileReader& files, const FoundPrefix& prefix, InstallationList& list) {
    const auto offer = [&](std::string_view drivePath, const std::string& foundBy, bool rerelease) {
        std::optional<PrefixFolder> folder = FolderInPrefix(files, prefix.prefix, drivePath);
        if (!folder) return;
        list.offer(files, {std::move(folder->localFolder),
                           std::move(folder->directory),
                           foundBy,
                           prefix.prefix,
                           prefix.wine,
                           rerelease,
                           {}});
    };
    for (const std::string_view fixed : kFixedFolders) {
        offer(fixed, prefix.from.empty() ? "Wine prefix" : prefix.from, false);
    }
    for (const GogEntry& gog : ReadGogPaths(files, files.join(prefix.prefix, "system.reg"))) {
        offer(gog.path, "GOG", gog.release == GogRelease::Rerelease);
    }
}

}  // namespace obrisk::game
