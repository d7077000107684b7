// The settings store the launcher keeps its settings in for the whole run, on this platform.
#pragma once

#include <memory>

#include "settings/settings_store.h"

namespace obrisk {

// Where a file-size limit applies, it also makes such a limit come back to a write as EFBIG
// instead of ending the process.
std::unique_ptr<SettingsStore> MakeUserSettingsStore();

}  // namespace obrisk
