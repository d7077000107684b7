// Whether the Wine that would start a Windows game can run a 32-bit one: Debian's wine64 alone,
// without wine32:i386, cannot, and the game then fails at once.
#pragma once

#include <optional>
#include <string>

#include "platform/file_reader.h"

namespace obrisk::game {

// Decided from the files of the installation `wineProgram` (the wine on PATH, a link to it
// followed) belongs to; none when its layout is not one this knows, so that nothing is claimed.
std::optional<bool> WineRuns32Bit(FileReader& files, const std::string& wineProgram);

}  // namespace obrisk::game
