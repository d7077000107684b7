// The game inside one Wine prefix: the fixed folders under its drives and the folders GOG's
// installer wrote into its system.reg.
#pragma once

#include "game/found_prefix.h"
#include "game/installation.h"
#include "platform/file_reader.h"

namespace obrisk::game {

// Offers each of those folders that is there to `list`, with the prefix and its wine; the fixed
// folders found by `prefix.from` ("Wine prefix" where no launcher made it), GOG's by "GOG".
void SearchPrefix(FileReader& files, const FoundPrefix& prefix, InstallationList& list);

}  // namespace obrisk::game
