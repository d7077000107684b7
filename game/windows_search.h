// Every Quake II the Windows edition can start: the fixed folders, Steam's libraries and GOG's
// installs, from registry values the caller reads, so that the search itself stays free of the
// platform.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/installation.h"
#include "platform/file_reader.h"
#include "platform/registry_values.h"

namespace obrisk::game {

using obrisk::Hive;
using obrisk::RegistryValues;

// Only those places, never a walk of the disk; `fixedFolders` as given, for a test to choose.
SearchResult FindWindowsInstallations(
    FileReader& files, RegistryValues& registry,
    std::span<const std::string_view> fixedFolders = kFixedFolders);

}  // namespace obrisk::game
