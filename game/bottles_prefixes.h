// The bottles of Bottles, each a Wine prefix, and the Wine Bottles runs each with: the runner its
// bottle.yml names (top-level "Runner:"), whose wine is runners/<runner>/bin/wine in Bottles'
// data folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/found_prefix.h"
#include "platform/file_reader.h"

namespace obrisk::game {

// The runner a bottle.yml names, when it is one folder name.
std::optional<std::string> BottleRunnerOf(std::string_view yml);

// The folders of `dataFolder`/bottles for each of `dataFolders` (Bottles' own and its Flatpak's
// data folder) that are Wine prefixes, by name, each with its runner's wine where that is a file.
std::vector<FoundPrefix> BottlesPrefixes(FileReader& files,
                                         const std::vector<std::string>& dataFolders);

}  // namespace obrisk::game
