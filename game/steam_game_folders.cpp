#include "game/steam_game_folders.h"

#include <algorithm>
#include <string_view>

#include "game/found_prefix.h"
#include "game/installation.h"
#include "game/steam_library.h"

namespace obrisk::game {

bool IsSteamRoot(FileReader& files, const std::string& folder) {
    return IsFolder(files, files.join(folder, "steamapps"));
}

std::vector<std::string> SteamGameFolders(FileReader& files, const std::string& steamRoot) {
    const std::string steamapps = files.join(steamRoot, "steamapps");
    std::vector<SteamLibrary> libraries =
        ReadSteamLibraries(files, files.join(steamapps, "libraryfolders.vdf"));
    libraries.push_back(SteamLibrary{steamRoot, std::nullopt});
    const std::string manifestName = "appmanifest_" + std::string(kQuake2SteamApp) + ".acf";
    std::vector<std::string> seen;
    std::vector<std::string> folders;
    for (const SteamLibrary& library : libraries) {
        if (library.path.find('\0') != std::string::npos) continue;
        const Result<std::string> real = files.resolve(library.path);
        if (!real.ok() || std::find(seen.begin(), seen.end(), real.value()) != seen.end()) {
            continue;
        }
        // What the file says of a library holds for Steam's own folder too.
        seen.push_back(real.value());
        if (library.holdsQuake2 == false) continue;
        const std::string apps = files.join(real.value(), "steamapps");
        const std::optional<std::string> installDir =
            ReadSteamInstallDir(files, files.join(apps, manifestName));
        if (!installDir) continue;
        const std::string folder = JoinPath(files, apps, {"common", *installDir});
        if (IsFolder(files, folder)) folders.push_back(folder);
    }
    return folders;
}

}  // namespace obrisk::game
