// The user's settings on Windows, until it has a registry store of its own: QSettings.
#include "settings/qsettings_store.h"
#include "settings/user_store.h"

namespace obrisk {

std::unique_ptr<SettingsStore> MakeUserSettingsStore() {
    return std::make_unique<QSettingsStore>();
}

}  // namespace obrisk
