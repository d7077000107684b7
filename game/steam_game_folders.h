// The folders Steam installed Quake II in: for each library its libraryfolders.vdf lists (and
// Steam's own folder, which the oldest files leave out), steamapps/common/<installdir> of the
// library's appmanifest_2320.acf, where its apps hold the game or it lists no apps.
#pragma once

#include <string>
#include <vector>

#include "platform/file_reader.h"

namespace obrisk::game {

// Whether `folder` is a Steam root: it holds steamapps/.
bool IsSteamRoot(FileReader& files, const std::string& folder);

// The game's folders under `steamRoot`'s libraries, in the file's order, each library once
// (links followed); folders that are not there are left out, unreadable files passed over.
std::vector<std::string> SteamGameFolders(FileReader& files, const std::string& steamRoot);

}  // namespace obrisk::game
