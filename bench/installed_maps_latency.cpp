// The Installed Maps window, timed: File > Installed Maps... to its list painted, in process,
// on a game folder as big as a player's, against the Setups window opened the same way (a modal
// list window that reads nothing of the game). The folder, made here: baseq2/pak0.pak of 3,300
// entries (MAPS of them maps, the rest other files) and 60 loose maps, each map with an entity
// lump of 16 KB, its title in its first entity. The first turn reads a folder the page cache
// holds already, as after the game's own install.
// Usage: installed_maps_latency [rounds [MAPS]]   (MAPS: 40 unless told, at most 3,300)
// Offscreen unless QT_QPA_PLATFORM says otherwise.
#include <time.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bare_spawn.h"
#include "platform/native_system.h"
#include "settings/memory_store.h"
#include "windows/qt/main_window.h"

namespace {

double nowMs() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void little32(std::string& bytes, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i) & 0xFF);
}

// A map's header and its entity lump of about 16 KB: worldspawn with its title, then the
// entities a compiler writes after it.
std::string bsp(const std::string& title) {
    std::string entities =
        "{\n\"classname\" \"worldspawn\"\n\"message\" \"" + title + "\"\n\"sky\" \"unit1_\"\n}\n";
    for (int i = 0; entities.size() < 16 * 1024; ++i) {
        entities += "{\n\"classname\" \"info_player_deathmatch\"\n\"origin\" \"" +
                    std::to_string(i) + " 128 24\"\n\"angle\" \"90\"\n}\n";
    }
    constexpr std::uint32_t kHeader = 8 + 19 * 8;
    std::string bytes = "IBSP";
    little32(bytes, 38);
    little32(bytes, kHeader);
    little32(bytes, static_cast<std::uint32_t>(entities.size()));
    bytes.resize(kHeader, '\0');
    return bytes + entities;
}

void write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

// baseq2/pak0.pak: `maps` maps and the rest of 3,300 entries other files; 60 loose maps.
void makeGameFolder(const std::filesystem::path& folder, int maps) {
    constexpr int kEntries = 3300;
    std::string data;
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < kEntries; ++i) {
        if (i < maps) {
            files.emplace_back("maps/pakmap" + std::to_string(i) + ".bsp",
                               bsp("Pak map " + std::to_string(i)));
        } else {
            files.emplace_back("textures/e1u1/wall" + std::to_string(i) + ".wal", "wal");
        }
    }
    std::string directory;
    for (const auto& [name, bytes] : files) {
        std::string entry = name;
        entry.resize(56, '\0');
        little32(entry, static_cast<std::uint32_t>(12 + data.size()));
        little32(entry, static_cast<std::uint32_t>(bytes.size()));
        directory += entry;
        data += bytes;
    }
    std::string pak = "PACK";
    little32(pak, static_cast<std::uint32_t>(12 + data.size()));
    little32(pak, static_cast<std::uint32_t>(directory.size()));
    write(folder / "baseq2" / "pak0.pak", pak + data + directory);
    for (int i = 0; i < 60; ++i) {
        write(folder / "baseq2" / "maps" / ("loose" + std::to_string(i) + ".bsp"),
              bsp("Loose map " + std::to_string(i)));
    }
}

// Sees the first paint of a widget.
class PaintSeen : public QObject {
  public:
    bool seen = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) seen = true;
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 50;
    const int maps = argc > 2 ? std::atoi(argv[2]) : 40;
    if (rounds < 1 || maps < 0 || maps > 3300) {
        std::fprintf(stderr, "usage: installed_maps_latency [rounds [MAPS]]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("installed-maps-" + std::to_string(::getpid()));
    makeGameFolder(folder, maps);

    QApplication app(argc, argv);
    double end = 0;
    int listed = 0;
    // Shown, and closed once its list has painted.
    const auto shown = [&](QDialog& window) {
        auto* list = window.findChild<QListWidget*>();
        PaintSeen paint;
        if (list) list->viewport()->installEventFilter(&paint);
        window.show();
        while (!paint.seen) QApplication::processEvents(QEventLoop::AllEvents, 1);
        end = nowMs();
        listed = list ? list->count() : 0;
        list->viewport()->removeEventFilter(&paint);
        window.close();
        QApplication::processEvents();
    };
    obrisk::MemoryStore store;
    const std::unique_ptr<obrisk::System> system = obrisk::makeNativeSystem();
    bool told = false;
    obrisk::Form1 form(
        store, *system,
        [&](QWidget*, const QString& text) {
            std::fprintf(stderr, "launcher says: %s\n", qPrintable(text));
            told = true;
        },
        [&](QWidget*, const QString&) { return false; }, shown);
    form.Form_Load();
    form.txtPath->setText(QString::fromStdString(folder.string() + "/"));
    form.cmdSet->click();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;

    using C = obrisk::forms::Form1Control;
    const auto timed = [&](C entry) {
        QApplication::processEvents();
        const double start = nowMs();
        form.widgets().as<QAction>(entry)->trigger();
        return end - start;
    };
    std::vector<double> installed, setups;
    for (int i = 0; i < rounds; ++i) {
        if (i % 2) setups.push_back(timed(C::mnuFileSetups));
        installed.push_back(timed(C::mnuFileMaps));
        if (listed != maps + 60 || told) {
            std::fprintf(stderr, "installed_maps_latency: %d maps listed of %d\n", listed,
                         maps + 60);
            return 1;
        }
        if (i % 2 == 0) setups.push_back(timed(C::mnuFileSetups));
    }
    std::filesystem::remove_all(folder);
    const auto [low, high] = bench::Range(installed);
    std::printf(
        "File > Installed Maps... to its list painted, %d maps listed (a 3,300-entry pak "
        "holding %d, 60 loose), %d rounds: %.2f ms median (%.2f to %.2f), first %.2f ms; "
        "File > Setups... the same way %.2f ms median; goal within 100 ms\n",
        maps + 60, maps, rounds, bench::Median(installed), low, high, installed.front(),
        bench::Median(setups));
    return 0;
}
