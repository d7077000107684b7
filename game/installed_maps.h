// The maps a Quake II directory offers in its obrisk and baseq2 folders: each name once, from
// the copy the game would load, with the title the game shows for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_reader.h"

namespace obrisk::game {

struct InstalledMap {
    std::string name;    // as the pak's entry or the file names it
    std::string title;   // empty when the map has none
    std::string folder;  // the game's folder or baseq2, as on disk
    std::string pak;     // the pak's file name as on disk; empty for a loose maps/NAME.bsp
    bool operator==(const InstalledMap&) const = default;
};

enum class MapsFolder {
    Listed,      // the folder holds baseq2; `maps` may still be empty
    Missing,     // nothing is there
    Unreadable,  // the system would not say what is there, for `reason`
    NotAFolder,  // a file or the like is there
    NoBaseq2,    // a folder without baseq2: no Quake II directory
};

struct InstalledMaps {
    MapsFolder state = MapsFolder::Listed;
    std::string reason;
    // By name without regard to letter case.
    std::vector<InstalledMap> maps;
};

// The maps of the folder `folder` (a platform path) as the game finds them with the game
// `gameName`: the game's folder before baseq2, in each the paks from pak9 down to pak0 before
// the loose maps, in a pak its first entry of a name; names in any letter case, as a Windows
// game finds them. Reads the folders, the paks' directories and each listed map's header and
// entity lump, nothing more.
InstalledMaps ReadInstalledMaps(FileReader& files, const std::string& folder,
                                std::string_view gameName = "obrisk");

}  // namespace obrisk::game
