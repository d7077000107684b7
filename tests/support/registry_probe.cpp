// Another running copy of the launcher, as far as the registry settings go:
//   registry_probe hold MUTEX READY RELEASE    takes the mutex, sets the event READY, and gives
//                                              the mutex back once the event RELEASE is set
//   registry_probe abandon MUTEX               takes the mutex and ends without giving it back
//   registry_probe add ROOT MUTEX LOADED GO NAME...
//   registry_probe save ROOT MUTEX LOADED GO NAME
//                                              loads as the window does, sets the event LOADED,
//                                              waits for the event GO, then adds the maps
//                                              through the map manager or saves the setup NAME;
//                                              exits 1 when one was not stored, and says why
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/windows_text.h"
#include "settings/map_catalogue.h"
#include "settings/registry_store.h"
#include "settings/setup_catalogue.h"

using obrisk::wide;

namespace {

HANDLE event(const char* name) {
    return ::CreateEventW(nullptr, TRUE, FALSE, wide(name).c_str());
}

int hold(const char* mutexName, const char* ready, const char* release) {
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, wide(mutexName).c_str());
    if (!mutex || ::WaitForSingleObject(mutex, 10000) != WAIT_OBJECT_0) return 1;
    ::SetEvent(event(ready));
    ::WaitForSingleObject(event(release), 60000);
    ::ReleaseMutex(mutex);
    return 0;
}

int abandon(const char* mutexName) {
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, wide(mutexName).c_str());
    return mutex && ::WaitForSingleObject(mutex, 10000) == WAIT_OBJECT_0 ? 0 : 1;
}

// Set going at one moment with the other copies: says it is loaded, then waits for the word.
void meet(const char* loaded, const char* go) {
    ::SetEvent(event(loaded));
    ::WaitForSingleObject(event(go), 60000);
}

int add(const char* root, const char* mutexName, const char* loaded, const char* go, char** first,
        char** last) {
    obrisk::RegistryStore store(root, mutexName);
    obrisk::MapManager manager(store);
    manager.Form_Load();
    meet(loaded, go);
    int refused = 0;
    for (char** name = first; name != last; ++name) {
        manager.AddMap(
            *name, [](std::string_view) {},
            [&](std::string_view text) {
                if (text.find("has been added") == std::string_view::npos) {
                    ++refused;
                    std::printf("%.*s\n", static_cast<int>(text.size()), text.data());
                }
            });
    }
    return refused == 0 ? 0 : 1;
}

int save(const char* root, const char* mutexName, const char* loaded, const char* go,
         const char* name) {
    obrisk::RegistryStore store(root, mutexName);
    obrisk::SetupCatalogue setups(store);
    (void)setups.Count();  // read, as a window that shows the list has
    meet(loaded, go);
    const obrisk::Outcome saved = setups.Save(name, "v=1");
    if (saved.ok()) return 0;
    std::printf("%s: %s", saved.failure().subject.c_str(), saved.failure().reason.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view verb = argc > 1 ? argv[1] : "";
    if (verb == "hold" && argc == 5) return hold(argv[2], argv[3], argv[4]);
    if (verb == "abandon" && argc == 3) return abandon(argv[2]);
    if (verb == "add" && argc >= 7)
        return add(argv[2], argv[3], argv[4], argv[5], argv + 6, argv + argc);
    if (verb == "save" && argc == 7) return save(argv[2], argv[3], argv[4], argv[5], argv[6]);
    std::fputs(
        "usage: registry_probe hold MUTEX READY RELEASE | abandon MUTEX |"
        " add ROOT MUTEX LOADED GO NAME... | save ROOT MUTEX LOADED GO NAME\n",
        stderr);
    return 2;
}
