#include "game/windows_search.h"

#include <algorithm>
#include <vector>

#include "game/steam_game_folders.h"

namespace obrisk::game {
namespace {

struct RegistryPlace {
    Hive hive;
    const char* key;
    const char* name;
    const char* foundBy;
    bool rerelease;
};

// Steam's 32-bit view first: the 64-bit system's installer writes there.
constexpr RegistryPlace kSteamPlaces[] = {
    {Hive::LocalMachine, "SOFTWARE\\WOW6432Node\\Valve\\Steam", "InstallPath", "Steam", false},
    {Hive::LocalMachine, "SOFTWARE\\Valve\\Steam", "InstallPath", "Steam", false},
    {Hive::CurrentUser, "Software\\Valve\\Steam", "SteamPath", "Steam", false},
};
constexpr RegistryPlace kGogPlaces[] = {
    {Hive::LocalMachine, "SOFTWARE\\WOW6432Node\\GOG.com\\Games\\1441704824", "path", "GOG", false},
    {Hive::LocalMachine, "SOFTWARE\\GOG.com\\Games\\1441704824", "path", "GOG", false},
    {Hive::LocalMachine, "SOFTWARE\\WOW6432Node\\GOG.com\\Games\\1947927225", "path", "GOG", true},
    {Hive::LocalMachine, "SOFTWARE\\GOG.com\\Games\\1947927225", "path", "GOG", true},
};

std::string placeText(const RegistryPlace& place) {
    return std::string(place.hive == Hive::LocalMachine ? "HKLM\\" : "HKCU\\") + place.key;
}

// Steam writes SteamPath with forward slashes; the directory box wants Windows' own.
std::string directoryOf(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    if (path.empty() || path.back() != '\\') path += '\\';
    return path;
}

void offer(FileReader& files, InstallationList& list, const std::string& folder,
           const char* foundBy, bool rerelease) {
    if (folder.empty() || folder.find('\0') != std::string::npos) return;
    list.offer(files, {folder, directoryOf(folder), foundBy, {}, {}, rerelease, {}});
}

}  // namespace

SearchResult FindWindowsInstallations(FileReader& files, RegistryValues& registry,
                                      std::span<const std::string_view> fixedFolders) {
    InstallationList list;
    std::vector<std::string> lookedIn;
    for (const std::string_view fixed : fixedFolders) {
        lookedIn.emplace_back(fixed);
        offer(files, list, std::string(fixed), "fixed folder", false);
    }
    std::vector<std::string> roots;
    for (const RegistryPlace& place : kSteamPlaces) {
        lookedIn.push_back(placeText(place));
        const std::optional<std::string> root = registry.value(place.hive, place.key, place.name);
        if (!root || root->find('\0') != std::string::npos) continue;
        const Result<std::string> real = files.resolve(*root);
        if (!real.ok() || std::find(roots.begin(), roots.end(), real.value()) != roots.end() ||
            !IsSteamRoot(files, real.value())) {
            continue;
        }
        roots.push_back(real.value());
        for (const std::string& folder : SteamGameFolders(files, real.value())) {
            offer(files, list, folder, place.foundBy, place.rerelease);
        }
    }
    for (const RegistryPlace& place : kGogPlaces) {
        lookedIn.push_back(placeText(place));
        if (const std::optional<std::string> path =
                registry.value(place.hive, place.key, place.name)) {
            offer(files, list, *path, place.foundBy, place.rerelease);
        }
    }
    return std::move(list).finish(std::move(lookedIn));
}

}  // namespace obrisk::game
