// The settings store on the platform's own per-user facility, through QSettings: an INI file
// under the XDG config folder on Linux, the classic per-user registry location on Windows.
#pragma once

#include "settings/settings_store.h"

namespace obrisk {

class QSettingsStore final : public SettingsStore {
  protected:
    std::string read(std::string_view app, std::string_view section, std::string_view key,
                     std::string_view fallback) const override;
    Outcome write(std::string_view app, std::string_view section, std::string_view key,
                  std::string_view value) override;
    Outcome remove(std::string_view app, std::string_view section, std::string_view key) override;
    // Not yet guarded against another running copy.
    Result<bool> writeIfFree(std::string_view app, std::string_view section, std::string_view key,
                             std::string_view value) override;
    Result<bool> removeIfHolds(std::string_view app, std::string_view section, std::string_view key,
                               std::string_view expected) override;
};

}  // namespace obrisk
