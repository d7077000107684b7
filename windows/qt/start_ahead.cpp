#include "windows/qt/start_ahead.h"

#include <fontconfig/fontconfig.h>
#include <sched.h>

#include <system_error>

#include "settings/settings_store.h"

namespace obrisk {

namespace {

// A new thread is queued on its maker's processor, where it takes turns with the window's
// thread: the window then loses a whole time slice (4 ms) to the work meant to run beside it,
// although other processors stand idle. So the thread first steps to another processor the
// process may use, and is then free to go anywhere again.
void StepAside(int makersProcessor) {
#ifdef __linux__
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (makersProcessor < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0 ||
        CPU_COUNT(&allowed) < 2 || !CPU_ISSET(makersProcessor, &allowed)) {
        return;
    }
    cpu_set_t others = allowed;
    CPU_CLR(makersProcessor, &others);
    if (sched_setaffinity(0, sizeof others, &others) == 0) {
        sched_setaffinity(0, sizeof allowed, &allowed);
    }
#else
    (void)makersProcessor;
#endif
}

}  // namespace

StartAhead::StartAhead(const SettingsStore& store) {
#ifdef __linux__
    const int here = sched_getcpu();
#else
    const int here = -1;
#endif
    // Two threads, so that a large settings file is read while the font configuration loads,
    // not after it.
    try {
        fonts_ = std::thread([here] {
            StepAside(here);
            // The font configuration is loaded once per process, a few milliseconds of files the
            // toolkit otherwise reads when the first control asks for its font. Loading it here
            // first is safe: whichever load comes second finds it loaded, or loads its own and
            // keeps the one loaded first.
            FcInit();
        });
    } catch (const std::system_error&) {
        // No thread to spare: the same work is done where it is first needed.
    }
    try {
        settings_ = std::thread([settings = &store, here] {
            StepAside(here);
            // The first read of the store reads and parses its file; the window's reads find it
            // parsed while it stays unchanged.
            settings->ReadSetting(kAppName, kPathSection, kPathKey);
        });
    } catch (const std::system_error&) {
    }
}

void StartAhead::wait() {
    if (fonts_.joinable()) fonts_.join();
    if (settings_.joinable()) settings_.join();
}

}  // namespace obrisk
