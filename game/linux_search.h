// Every Quake II the Linux edition can start: in each Wine prefix, in Steam's libraries and in
// Heroic's GOG games, each offered as the Windows path a prefix reaches it by.
#pragma once

#include "game/installation.h"
#include "game/linux_places.h"
#include "platform/file_reader.h"

namespace obrisk::game {

inline constexpr const char* kNeedsPrefix = "needs a Wine prefix: \"wineboot -i\" makes one";

// Only the places SearchPrefixes, SteamRoots and Heroic's GOG list name, never a walk of the
// disk; what cannot be read is passed over.
SearchResult FindLinuxInstallations(FileReader& files, const SearchPlaces& places);

}  // namespace obrisk::game
