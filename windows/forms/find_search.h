// What the "Find Quake II" window searches with: the edition's search over the inputs its
// session gives, run each time the window opens and never before, and the Wine that Use hands
// on for what was found.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "game/installation.h"
#include "game/linux_places.h"
#include "platform/file_reader.h"
#include "platform/registry_values.h"
#include "platform/user_environment.h"
#include "platform/wine_choice.h"
#include "settings/settings_store.h"

namespace obrisk::forms {

class FindSearch {
  public:
    virtual ~FindSearch() = default;
    virtual game::SearchResult run() = 0;
    // The prefix and wine to keep for `found`, each empty where it is the one used without a
    // choice: ~/.wine, the wine on PATH.
    virtual WineChoice choiceFor(const game::Installation& found) const = 0;
    // The home folder, shown in the list as "~"; empty where paths are shown whole.
    virtual std::string home() const = 0;
};

// In the Wine prefixes and Steam libraries the Linux session names, with the prefix kept in
// `store` among them. With no `files`, nothing is found.
std::unique_ptr<FindSearch> MakeLinuxFindSearch(FileReader* files,
                                                const UserEnvironment& environment,
                                                const SettingsStore& store);

// In the fixed folders and those the registry names.
std::unique_ptr<FindSearch> MakeWindowsFindSearch(
    FileReader* files, RegistryValues& registry,
    std::span<const std::string_view> fixedFolders = game::kFixedFolders);

}  // namespace obrisk::forms
