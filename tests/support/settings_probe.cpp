// Another run of the launcher, as far as the settings go, on the user's settings file:
//   settings_probe read SECTION KEY [DEFAULT]   prints the value (and on stderr why it could not)
//   settings_probe write SECTION KEY VALUE      exits 1 when it could not be stored, and prints why
//   settings_probe add NAME...                  adds each map as the map manager does, one by one
//   settings_probe churn                        rewrites the directory for ever (for kills)
//   settings_probe together LOADED GO add NAME...
//   settings_probe together LOADED GO save NAME
//                                               loads as the window does, makes the file LOADED,
//                                               and once the file GO exists adds the maps or
//                                               saves the setup NAME; exits 1 when one was not
//                                               stored, and prints why
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "settings/map_catalogue.h"
#include "settings/setup_catalogue.h"
#include "settings/user_store.h"

namespace {

// Copies set going at one moment: each says it is loaded, then waits for the word to go.
struct Together {
    const char* loaded = nullptr;
    const char* go = nullptr;

    void meet() const {
        if (!loaded) return;
        std::ofstream{loaded};
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!std::filesystem::exists(go) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
};

int add(obrisk::SettingsStore& store, char** first, char** last, const Together& together) {
    obrisk::MapManager manager(store);
    manager.Form_Load();
    together.meet();
    int failed = 0;
    for (char** name = first; name != last; ++name) {
        manager.AddMap(
            *name, [](std::string_view) {},
            [&](std::string_view m) {
                if (m.find("has been added") == std::string_view::npos) {
                    ++failed;
                    std::fprintf(stderr, "%.*s\n", static_cast<int>(m.size()), m.data());
                }
            });
    }
    return failed == 0 ? 0 : 1;
}

int save(obrisk::SettingsStore& store, const char* name, const Together& together) {
    obrisk::SetupCatalogue setups(store);
    (void)setups.Count();  // read, as a window that shows the list has
    together.meet();
    const obrisk::Outcome o = setups.Save(name, "v=1");
    if (o.ok()) return 0;
    std::printf("%s: %s", o.failure().subject.c_str(), o.failure().reason.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto store = obrisk::MakeUserSettingsStore();
    const std::string_view verb = argc > 1 ? argv[1] : "";
    if (verb == "read" && (argc == 4 || argc == 5)) {
        const std::string v =
            store->ReadSetting(obrisk::kAppName, argv[2], argv[3], argc == 5 ? argv[4] : "");
        std::fwrite(v.data(), 1, v.size(), stdout);
        if (const auto f = store->readFailure())
            std::fprintf(stderr, "unreadable: %s: %s\n", f->subject.c_str(), f->reason.c_str());
        return 0;
    }
    if (verb == "write" && argc == 5) {
        const obrisk::Outcome o = store->WriteSetting(obrisk::kAppName, argv[2], argv[3], argv[4]);
        if (o.ok()) return 0;
        std::printf("%s: %s", o.failure().subject.c_str(), o.failure().reason.c_str());
        return 1;
    }
    if (verb == "add" && argc >= 3) return add(*store, argv + 2, argv + argc, {});
    if (verb == "together" && argc >= 6) {
        const Together together{argv[2], argv[3]};
        const std::string_view what = argv[4];
        if (what == "add") return add(*store, argv + 5, argv + argc, together);
        if (what == "save" && argc == 6) return save(*store, argv[5], together);
    }
    if (verb == "churn" && argc == 2) {
        for (unsigned long i = 0;; ++i) {
            (void)store->WriteSetting(obrisk::kAppName, obrisk::kPathSection, obrisk::kPathKey,
                                      "c:\\quake" + std::to_string(i) + "\\");
        }
    }
    std::fputs(
        "usage: settings_probe read SECTION KEY [DEFAULT] | write SECTION KEY VALUE | "
        "add NAME... | churn | together LOADED GO add NAME... | together LOADED GO save NAME\n",
        stderr);
    return 2;
}
