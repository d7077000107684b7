// The Find window's search, timed from File > Find Quake II... to its list shown, on a home as
// full as a player's: five Wine prefixes (~/.wine, two of Lutris', one of Bottles', one of
// Heroic's), each with a system.reg of 1.5 MB, and three Steam libraries, the game in the third;
// three copies of the game, each with a pak of 3,300 entries. Prints the median and the slowest
// of the rounds; the goal is 100 ms.
// Usage: find_latency [rounds]   (offscreen unless QT_QPA_PLATFORM or a display says otherwise)
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/native_system.h"
#include "platform/user_environment.h"
#include "settings/memory_store.h"
#include "windows/qt/find_window.h"
#include "windows/qt/main_window.h"

namespace {

namespace fs = std::filesystem;

void put(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

void little32(std::string& bytes, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string pe() {
    std::string bytes = "MZ";
    bytes.resize(60, '\0');
    little32(bytes, 64);
    bytes += std::string("PE\0\0\x4c\x01", 6);
    bytes.resize(256, '\0');
    return bytes;
}

// A pak's header and directory of `entries` names, 60 of them maps, with no data.
std::string pak(int entries) {
    std::string bytes = "PACK";
    little32(bytes, 12);
    little32(bytes, static_cast<std::uint32_t>(entries * 64));
    for (int i = 0; i < entries; ++i) {
        std::string name = i < 60 ? "maps/map" + std::to_string(i) + ".bsp"
                                  : "sound/misc/s" + std::to_string(i) + ".wav";
        name.resize(56, '\0');
        bytes += name;
        little32(bytes, 12);
        little32(bytes, 0);
    }
    return bytes;
}

void game(const fs::path& folder) {
    put(folder / "quake2.exe", pe());
    put(folder / "obrisk" / "gamex86.dll", pe());
    put(folder / "baseq2" / "pak0.pak", pak(3300));
}

// A prefix as Wine leaves one: its drives, and a system.reg of about 1.5 MB.
void prefix(const fs::path& at) {
    fs::create_directories(at / "drive_c" / "windows");
    fs::create_directories(at / "dosdevices");
    fs::create_directory_symlink("../drive_c", at / "dosdevices" / "c:");
    fs::create_directory_symlink("/", at / "dosdevices" / "z:");
    std::string reg = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n";
    for (int i = 0; reg.size() < 1500000; ++i) {
        reg += "[Software\\\\Classes\\\\CLSID\\\\{" + std::to_string(100000 + i) +
               "-0000-0000-C000-000000000046}] 1700000000\n#time=1d9a0b0c0d0e0f0\n@=\"Object " +
               std::to_string(i) + "\"\n\"ThreadingModel\"=\"Both\"\n\n";
    }
    put(at / "system.reg", reg);
}

fs::path makeHome(const fs::path& home) {
    prefix(home / ".wine");
    game(home / ".wine" / "drive_c" / "quake2");
    for (const char* name : {"quake-ii", "other-game"}) {
        const fs::path p = home / "Games" / name;
        prefix(p);
        put(home / ".config" / "lutris" / "games" / (std::string(name) + ".yml"),
            "game:\n  exe: x.exe\n  prefix: " + p.string() + "\nwine:\n  version: ge-8\n");
    }
    game(home / "Games" / "quake-ii" / "drive_c" / "GOG Games" / "Quake II");
    put(home / ".local/share/lutris/runners/wine/ge-8/bin/wine", "#!/bin/sh\n");
    prefix(home / ".local/share/bottles/bottles/Office");
    put(home / ".local/share/bottles/bottles/Office/bottle.yml", "Runner: soda-9\n");
    prefix(home / "Games/Heroic/Prefixes/Some Game");
    const fs::path steam = home / ".local/share/Steam";
    std::string vdf = "\"libraryfolders\"\n{\n";
    const fs::path libraries[] = {steam, home / "SteamLibrary", home / "Games" / "SteamLibrary"};
    for (int i = 0; i < 3; ++i) {
        vdf += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + libraries[i].string() +
               "\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"1\"\n" +
               (i == 2 ? "\t\t\t\"2320\"\t\t\"1\"\n" : "") + "\t\t}\n\t}\n";
        fs::create_directories(libraries[i] / "steamapps" / "common");
    }
    put(steam / "steamapps" / "libraryfolders.vdf", vdf + "}\n");
    put(libraries[2] / "steamapps" / "appmanifest_2320.acf",
        "\"AppState\"\n{\n\t\"appid\"\t\t\"2320\"\n\t\"installdir\"\t\t\"Quake 2\"\n}\n");
    game(libraries[2] / "steamapps" / "common" / "Quake 2");
    fs::create_directories(home / ".steam");
    fs::create_directory_symlink(steam, home / ".steam" / "steam");
    fs::create_directory_symlink(steam, home / ".steam" / "root");
    return home;
}

class BenchEnvironment final : public obrisk::UserEnvironment {
  public:
    explicit BenchEnvironment(std::string home) : home_(std::move(home)) {}
    std::optional<std::string> variable(std::string_view) const override { return std::nullopt; }
    std::string home() const override { return home_; }
    std::optional<std::string> programOnPath(std::string_view) const override {
        return "/usr/bin/wine";
    }

  private:
    std::string home_;
};

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 30;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: find_latency [rounds]\n");
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    char pattern[] = "/tmp/obrisk-find-bench-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) return 1;
    const fs::path base = fs::canonical(made);
    makeHome(base / "home");

    QApplication app(argc, argv);
    obrisk::MemoryStore store;
    const auto system = obrisk::makeNativeSystem();
    const BenchEnvironment environment((base / "home").string());
    bool told = false;
    obrisk::Form1 form(
        store, *system, [&](QWidget*, const QString&) { told = true; },
        [&](QWidget*, const QString&) { return false; }, [](QDialog& window) { window.show(); },
        &environment);
    form.Form_Load();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    QAction* entry = form.widgets().as<QAction>(obrisk::forms::Form1Control::mnuFileFind);

    std::vector<double> ms;
    std::size_t found = 0;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        entry->trigger();
        obrisk::FindQuake2* find = form.findQuake2();
        if (!find || !QTest::qWaitForWindowExposed(find)) return 1;
        auto* list = find->widgets().as<QListWidget>(obrisk::forms::FindControl::lstFound);
        list->repaint();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        found = static_cast<std::size_t>(list->count());
        find->close();
        QApplication::processEvents();
    }
    std::sort(ms.begin(), ms.end());
    std::printf(
        "Find Quake II, menu entry to the list shown, %d rounds, %zu found: median "
        "%.1f ms, slowest %.1f ms (goal: 100 ms)\n",
        rounds, found, ms[ms.size() / 2], ms.back());
    fs::remove_all(base);
    return told || found != 3 ? 1 : 0;
}
