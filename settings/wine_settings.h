// Where the chosen Wine prefix and wine program are kept: section "Wine", keys "Prefix" and
// "Program", each absent while it is the default.
#pragma once

#include "platform/outcome.h"
#include "platform/wine_choice.h"
#include "settings/settings_store.h"

namespace obrisk {

inline constexpr std::string_view kWineSection = "Wine";
inline constexpr std::string_view kWinePrefixKey = "Prefix";
inline constexpr std::string_view kWineProgramKey = "Program";

WineChoice ReadWineChoice(const SettingsStore& store);
// Both keys written, an empty one removed; the first failure is the outcome.
Outcome StoreWineChoice(SettingsStore& store, const WineChoice& choice);

}  // namespace obrisk
