// The Wine prefixes of Lutris' games and the Wine Lutris runs each with: in each games/*.yml,
// "prefix:" under the top-level "game:" and "version:" under the top-level "wine:", that
// version's wine being runners/wine/<version>/bin/wine in Lutris' data folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/found_prefix.h"
#include "platform/file_reader.h"

namespace obrisk::game {

struct LutrisGame {
    std::optional<std::string> prefix;
    std::optional<std::string> wineVersion;  // a folder of runners/wine, or none
    bool operator==(const LutrisGame&) const = default;
};

// The prefix and Wine version of a game's .yml; none of either that it does not give, or not as
// an absolute path and one folder name.
LutrisGame LutrisGameOf(std::string_view yml);

// The prefixes of the *.yml in each of `gamesFolders`, in their order and by file name, each
// once (the first game's Wine kept): those that are Wine prefixes, with the wine of their
// version from the first of `dataFolders` where it is a file. Unreadable folders and files, and
// files that tell no prefix, are passed over.
std::vector<FoundPrefix> LutrisPrefixes(FileReader& files,
                                        const std::vector<std::string>& gamesFolders,
                                        const std::vector<std::string>& dataFolders);

}  // namespace obrisk::game
