// The launcher's per-user settings: text values addressed by application, section and key.
#pragma once

#include <string>
#include <string_view>

#include "platform/outcome.h"

namespace obrisk {

inline constexpr std::string_view kAppName = "Obrisk2";
inline constexpr std::string_view kPathSection = "Path";
inline constexpr std::string_view kPathKey = "pth";
inline constexpr std::string_view kDefaultQuakeDir = "c:\\quake2\\";
inline constexpr std::string_view kMapListSection = "MapList";

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    // Never fails: an absent key reads as `fallback`.
    std::string ReadSetting(std::string_view app, std::string_view section, std::string_view key,
                            std::string_view fallback = {}) const {
        return read(app, section, key, fallback);
    }
    // Persistent before it returns.
    Outcome WriteSetting(std::string_view app, std::string_view section, std::string_view key,
                         std::string_view value) {
        return write(app, section, key, value);
    }
    // Removing an absent key leaves the store as it was and succeeds.
    Outcome RemoveSetting(std::string_view app, std::string_view section, std::string_view key) {
        return remove(app, section, key);
    }

  protected:
    virtual std::string read(std::string_view app, std::string_view section, std::string_view key,
                             std::string_view fallback) const = 0;
    virtual Outcome write(std::string_view app, std::string_view section, std::string_view key,
                          std::string_view value) = 0;
    virtual Outcome remove(std::string_view app, std::string_view section,
                           std::string_view key) = 0;
};

}  // namespace obrisk
