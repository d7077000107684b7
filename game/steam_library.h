// Where Steam keeps its games: the libraries its steamapps/libraryfolders.vdf lists, whether
// Quake II is among their apps, and the folder under steamapps/common an app manifest names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_reader.h"
#include "platform/outcome.h"

namespace obrisk::game {

inline constexpr std::string_view kQuake2SteamApp = "2320";

struct SteamLibrary {
    std::string path;  // as Steam wrote it, unescaped: a path of the system Steam runs on
    // Whether its apps hold Quake II; none where the file lists no apps (Steam before 2021), so
    // that the library's steamapps/appmanifest_2320.acf tells.
    std::optional<bool> holdsQuake2;
    bool operator==(const SteamLibrary&) const = default;
};

// The libraries of a libraryfolders.vdf in its order: the numbered entries of its
// "libraryfolders" block, each a block with "path" (and "apps") or, in the oldest files, the path
// itself. Those oldest files leave out Steam's own folder, so a caller looks there too.
Result<std::vector<SteamLibrary>> SteamLibrariesOf(std::string_view vdf);

// The same read from `vdfPath` (at most kMaxSmallFileBytes); none where it cannot be read.
std::vector<SteamLibrary> ReadSteamLibraries(FileReader& files, const std::string& vdfPath);

// The "installdir" of an appmanifest_*.acf's "AppState": one folder name, never a path that
// would lead out of steamapps/common.
Result<std::string> SteamInstallDirOf(std::string_view acf);

// The same read from `acfPath`; none where it cannot be read or names no folder.
std::optional<std::string> ReadSteamInstallDir(FileReader& files, const std::string& acfPath);

}  // namespace obrisk::game
