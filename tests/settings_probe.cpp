// Another run of the launcher, as far as the settings go: reads or writes one value.
//   settings_probe read SECTION KEY [DEFAULT]   prints the value
//   settings_probe write SECTION KEY VALUE      exits 1 when it could not be stored
#include <cstdio>
#include <string>
#include <string_view>

#include "settings/qsettings_store.h"

int main(int argc, char** argv) {
    obrisk::QSettingsStore store;
    const std::string_view verb = argc > 1 ? argv[1] : "";
    if (verb == "read" && (argc == 4 || argc == 5)) {
        const std::string v =
            store.ReadSetting(obrisk::kAppName, argv[2], argv[3], argc == 5 ? argv[4] : "");
        std::fwrite(v.data(), 1, v.size(), stdout);
        return 0;
    }
    if (verb == "write" && argc == 5) {
        return store.WriteSetting(obrisk::kAppName, argv[2], argv[3], argv[4]).ok() ? 0 : 1;
    }
    std::fputs("usage: settings_probe read SECTION KEY [DEFAULT] | write SECTION KEY VALUE\n",
               stderr);
    return 2;
}
