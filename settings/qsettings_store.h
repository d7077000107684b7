// The settings store on the platform's own per-user facility, through QSettings: an INI file
// under the XDG config folder on Linux, the classic per-user registry location on Windows.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "settings/settings_store.h"

class QSettings;

namespace obrisk {

class QSettingsStore final : public SettingsStore {
  public:
    QSettingsStore();
    ~QSettingsStore() override;

  protected:
    std::string read(std::string_view app, std::string_view section, std::string_view key,
                     std::string_view fallback) const override;
    Outcome write(std::string_view app, std::string_view section, std::string_view key,
                  std::string_view value) override;
    Outcome remove(std::string_view app, std::string_view section, std::string_view key) override;

  private:
    // The application's settings, brought up to date with what is stored (another running
    // copy's changes included) before every operation.
    QSettings& settings(std::string_view app) const;

    mutable std::map<std::string, std::unique_ptr<QSettings>, std::less<>> open_;
};

}  // namespace obrisk
