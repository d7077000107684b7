// Where GOG's installer put Quake II inside a Wine prefix: the "path" value of the game's key in
// the prefix's system.reg, in the 32-bit view (Wow6432Node) of a 64-bit prefix or the only one of
// a 32-bit prefix.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_reader.h"

namespace obrisk::game {

enum class GogRelease {
    Classic,    // 1441704824, the game as it was
    Rerelease,  // 1947927225, the 2023 release, which may keep the classic game beside it
};

struct GogEntry {
    GogRelease release = GogRelease::Classic;
    bool wow6432Node = false;  // found in the 32-bit view of a 64-bit prefix
    std::string path;          // as GOG wrote it: a Windows path, in UTF-8
    bool operator==(const GogEntry&) const = default;
};

// Takes system.reg a line at a time, so that a large one need never be held whole.
class GogPathScanner {
  public:
    void line(std::string_view line);
    // In the file's order, one for each of the game's keys that has a string "path" (its name in
    // any letter case, the first such value of the key taken).
    const std::vector<GogEntry>& entries() const { return entries_; }

  private:
    bool inGameKey_ = false;
    bool found_ = false;
    GogEntry current_;
    std::vector<GogEntry> entries_;
};

// The entries of a whole system.reg text.
std::vector<GogEntry> GogPathsOf(std::string_view systemReg);

// The same read from `systemReg` line by line, at most kMaxRegistryFileBytes; none where it
// cannot be read to its end.
std::vector<GogEntry> ReadGogPaths(FileReader& files, const std::string& systemReg);

}  // namespace obrisk::game
