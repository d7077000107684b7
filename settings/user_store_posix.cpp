// The user's settings on Linux and other freedesktop systems: the INI file under the XDG
// config folder.
#include "settings/ini_file_store.h"
#include "settings/user_store.h"

namespace obrisk {

std::unique_ptr<SettingsStore> MakeUserSettingsStore() {
    return std::make_unique<IniFileStore>(IniFileStore::forUser());
}

}  // namespace obrisk
