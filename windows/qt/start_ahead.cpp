#include "windows/qt/start_ahead.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

#include "settings/settings_store.h"

namespace obrisk {

StartAhead::StartAhead(const SettingsStore& store) {
    try {
        worker_ = std::thread([settings = &store] {
            // The font configuration is loaded once per process, a few milliseconds of files the
            // toolkit otherwise reads when the first control asks for its font. Loading it here
            // first is safe: whichever load comes second finds it loaded, or loads its own and
            // keeps the one loaded first.
            FcInit();
            // The first read of the store reads and parses its file; the window's reads find it
            // parsed while it stays unchanged.
            settings->ReadSetting(kAppName, kPathSection, kPathKey);
        });
    } catch (const std::system_error&) {
        // No thread to spare: the same work is done where it is first needed.
    }
}

void StartAhead::wait() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace obrisk
