// Where the Linux edition looks for the game: the Wine prefixes (the player's own and those
// Lutris, Heroic and Bottles made) and Steam's roots, from folders the caller read from the
// environment, so that nothing here depends on it.
#pragma once

#include <string>
#include <vector>

#include "game/found_prefix.h"
#include "platform/file_reader.h"

namespace obrisk::game {

struct SearchPlaces {
    std::string home;        // absolute
    std::string configHome;  // $XDG_CONFIG_HOME when absolute, else ~/.config
    std::string dataHome;    // $XDG_DATA_HOME when absolute, else ~/.local/share
    std::string winePrefix;  // $WINEPREFIX when set and absolute, else empty
    FoundPrefix stored;      // the prefix and wine the launcher keeps; an empty prefix: none
};

// The prefixes to search, each once and only where it is a Wine prefix: $WINEPREFIX, ~/.wine,
// Lutris', Heroic's and Bottles', then the stored one. Proton's prefix of the game's Steam copy
// is never among them: it is Steam's to run.
std::vector<FoundPrefix> SearchPrefixes(FileReader& files, const SearchPlaces& places);

// The prefix a folder outside every prefix is first reached through: $WINEPREFIX, else the
// stored one, else ~/.wine.
std::string DefaultPrefix(const SearchPlaces& places);

// The Steam roots to try, in order, whether or not they are there.
std::vector<std::string> SteamRoots(const FileReader& files, const SearchPlaces& places);

// The folders Heroic keeps its settings in: its own and its Flatpak's.
std::vector<std::string> HeroicConfigFolders(const FileReader& files, const SearchPlaces& places);

}  // namespace obrisk::game
