// Another run of the launcher, as far as the settings go, on the user's settings file:
//   settings_probe read SECTION KEY [DEFAULT]   prints the value (and on stderr why it could not)
//   settings_probe write SECTION KEY VALUE      exits 1 when it could not be stored, and prints why
//   settings_probe add NAME...                  adds each map as the map manager does, one by one
//   settings_probe churn                        rewrites the directory for ever (for kills)
//   settings_probe save GO NAME                 once the file GO exists, saves the setup NAME;
//                                               exits 1 when it was not saved, and prints why
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "settings/map_catalogue.h"
#include "settings/setup_catalogue.h"
#include "settings/user_store.h"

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
    if (verb == "add" && argc >= 3) {
        obrisk::MapManager manager(*store);
        manager.Form_Load();
        int failed = 0;
        for (int i = 2; i < argc; ++i) {
            manager.AddMap(
                argv[i], [](std::string_view) {},
                [&](std::string_view m) {
                    if (m.find("has been added") == std::string_view::npos) {
                        ++failed;
                        std::fprintf(stderr, "%.*s\n", static_cast<int>(m.size()), m.data());
                    }
                });
        }
        return failed == 0 ? 0 : 1;
    }
    if (verb == "save" && argc == 4) {
        obrisk::SetupCatalogue setups(*store);
        (void)setups.Count();  // read, as a window that shows the list has
        // Every copy set going at one moment, so that their saves overlap.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!std::filesystem::exists(argv[2]) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        const obrisk::Outcome o = setups.Save(argv[3], "v=1");
        if (o.ok()) return 0;
        std::printf("%s: %s", o.failure().subject.c_str(), o.failure().reason.c_str());
        return 1;
    }
    if (verb == "churn" && argc == 2) {
        for (unsigned long i = 0;; ++i) {
            (void)store->WriteSetting(obrisk::kAppName, obrisk::kPathSection, obrisk::kPathKey,
                                      "c:\\quake" + std::to_string(i) + "\\");
        }
    }
    std::fputs(
        "usage: settings_probe read SECTION KEY [DEFAULT] | write SECTION KEY VALUE | "
        "add NAME... | churn | save GO NAME\n",
        stderr);
    return 2;
}
