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

namespace obrisk::game {

enum class Hive { LocalMachine, CurrentUser };

class RegistryValues {
  public:
    virtual ~RegistryValues() = default;
    // The string value `name` (any letter case) of `key` ("SOFTWARE\Valve\Steam") in `hive`, in
    // UTF-8; none where the key or value is not there or is not a string.
    virtual std::optional<std::string> value(Hive hive, std::string_view key,
                                             std::string_view name) = 0;
};

// Only those places, never a walk of the disk; `fixedFolders` as given, for a test to choose.
SearchResult FindWindowsInstallations(
    FileReader& files, RegistryValues& registry,
    std::span<const std::string_view> fixedFolders = kFixedFolders);

}  // namespace obrisk::game
