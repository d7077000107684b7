#include "settings/wine_settings.h"

namespace obrisk {
namespace {

Outcome storeOrRemove(SettingsStore& store, std::string_view key, const std::string& value) {
    return value.empty() ? store.RemoveSetting(kAppName, kWineSection, key)
                         : store.WriteSetting(kAppName, kWineSection, key, value);
}

}  // namespace

WineChoice ReadWineChoice(const SettingsStore& store) {
    return {store.ReadSetting(kAppName, kWineSection, kWinePrefixKey),
            store.ReadSetting(kAppName, kWineSection, kWineProgramKey)};
}

Outcome StoreWineChoice(SettingsStore& store, const WineChoice& choice) {
    if (Outcome prefix = storeOrRemove(store, kWinePrefixKey, choice.prefix); !prefix.ok()) {
        return prefix;
    }
    return storeOrRemove(store, kWineProgramKey, choice.program);
}

}  // namespace obrisk
