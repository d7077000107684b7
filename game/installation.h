// A Quake II found on this machine, as the Find window lists it, and the list the searches of
// each place add to: each folder once, whichever way it was reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_reader.h"

namespace obrisk::game {

// Where the game's own installers and GOG's put it unless told otherwise.
inline constexpr std::array<std::string_view, 5> kFixedFolders = {
    "c:\\quake2\\",
    "C:\\Program Files\\Quake II\\",
    "C:\\Program Files (x86)\\Quake II\\",
    "C:\\GOG Games\\Quake II\\",
    "C:\\Program Files (x86)\\GOG Galaxy\\Games\\Quake II\\",
};

struct Installation {
    // The Windows path the directory box takes: drive form with its closing backslash.
    std::string directory;
    std::string localFolder;   // the folder as this system names it (links followed)
    std::string foundBy;       // "Steam", "GOG", "Lutris", "Heroic", "Bottles", "Wine prefix", ...
    std::string prefix, wine;  // Linux: the prefix it runs in and its launcher's wine (or empty)
    bool rerelease = false;    // found through the 2023 release, which keeps the classic beside
    bool hasBots = false;      // obrisk\gamex86.dll is there
    std::size_t maps = 0;
    std::string problem;  // why it cannot be used as it stands; empty when it can
    bool operator==(const Installation&) const = default;
};

struct SearchResult {
    std::vector<Installation> found;  // those with the bots first, then by directory
    std::vector<std::string> lookedIn;
};

// The name in `folder` that a Windows program takes for `name`: itself when it is there, else
// the first in name order that differs from it only in letter case.
std::optional<std::string> NameInFolder(FileReader& files, const std::string& folder,
                                        std::string_view name);

// Whether `path` is a folder (after links).
bool IsFolder(FileReader& files, const std::string& path);

// A folder some place points at, before it is known to hold the game.
struct Candidate {
    std::string localFolder;
    std::string directory;
    std::string foundBy;
    std::string prefix, wine;
    bool rerelease = false;
    std::string problem;
};

class InstallationList {
  public:
    // Lists the candidate when it holds a quake2.exe that is a Windows program and is not the
    // remaster's own folder; a folder listed already only gains the re-release mark.
    void offer(FileReader& files, Candidate candidate);
    SearchResult finish(std::vector<std::string> lookedIn) &&;

  private:
    struct Key {
        std::uint64_t device = 0, inode = 0;
        std::string path;  // where the system gives no inode
        bool operator==(const Key&) const = default;
    };
    std::vector<std::pair<Key, Installation>> listed_;
};

}  // namespace obrisk::game
