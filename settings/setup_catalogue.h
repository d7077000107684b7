// The named setups the user saves and the options remembered from the last game, each kept as an
// opaque text of options in the settings store.
//
// A setup is one key of section "Setups", so that a save is one change of the store. Its name
// may hold any text, but registry value names ignore letter case, "\" divides registry key paths
// and QSettings reads "/" in a key as a group: so the key is "s" and the lowercase hex of the
// name's UTF-8 bytes, and the exact name stands in the value, before the options:
//
//     key:    s435446206e69676874202f2032          (the name "CTF night / 2")
//     value:  name=CTF night / 2<LF>v=1;map=q2ctf1;timelimit=20;...
//
// In the value's first line "%" is written %25, a line feed %0A and a carriage return %0D; the
// options text follows its line feed as it is. An entry whose value is not of this form, or whose
// key is not the key of the name its value holds, was not written here and is passed over.
//
// The remembered options are the value of key "Last" in section "Options".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outcome.h"
#include "settings/settings_store.h"

namespace obrisk {

inline constexpr std::string_view kRememberedSection = "Options";
inline constexpr std::string_view kRememberedKey = "Last";
inline constexpr std::string_view kSetupsSection = "Setups";
inline constexpr std::size_t kMostSetups = 999;
inline constexpr std::size_t kLongestSetupName = 64;  // characters (code points)

// The key of section "Setups" that holds the setup of that name.
std::string SetupKey(std::string_view name);

class SetupCatalogue {
  public:
    explicit SetupCatalogue(SettingsStore& store) : store_(store) {}

    // The setups' names, ordered ignoring the case of ASCII letters and then by their bytes, so
    // that "CTF" and "ctf" both show, always in the same order. One read of the section.
    std::vector<std::string> Names() const;
    std::size_t Count() const { return stored().size(); }
    bool Holds(std::string_view name) const { return OptionsOf(name).has_value(); }
    std::optional<std::string> OptionsOf(std::string_view name) const;

    // Stores the setup, or replaces the one of that name, in one write. Refuses an empty name,
    // one that is not UTF-8 or longer than kLongestSetupName, and a new name when kMostSetups
    // are stored.
    Outcome Save(std::string_view name, std::string_view optionsText);
    // Deleting a name that is not stored succeeds and changes nothing.
    Outcome Delete(std::string_view name);

    std::optional<std::string> Remembered() const;
    // The launcher remembers at every start of a game: an unchanged text is not written again,
    // as no unchanged value is (SettingsStore::WriteSetting), and the settings stay as they were.
    Outcome Remember(std::string_view optionsText);
    Outcome Forget();

  private:
    // The names as the store lists them.
    std::vector<std::string> stored() const;

    SettingsStore& store_;
};

}  // namespace obrisk
