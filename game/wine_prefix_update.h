// Whether a Wine would update a prefix it starts: its wineboot compares the prefix's
// .update-timestamp with the modification time, in whole seconds, of the wine.inf it sets
// prefixes up from, and when they differ it updates the prefix for that Wine, for good.
#pragma once

#include <optional>
#include <string>

#include "platform/file_reader.h"

namespace obrisk::game {

// For `prefix` started with `wineProgram`: a stamp that differs, or none at all (Wine writes one
// then), is true; one that says "disable", or the same time, false; none when the Wine's
// wine.inf or the prefix's stamp cannot be read, so that nothing is claimed.
std::optional<bool> WineWouldUpdatePrefix(FileReader& files, const std::string& wineProgram,
                                          const std::string& prefix);

}  // namespace obrisk::game
