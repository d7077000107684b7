// The Installed Maps window, timed: File > Installed Maps... to its list painted, in process,
// on a game folder as big as a player's (bench/installed_maps_folder.h, MAPS maps in its pak),
// against the Setups window opened the same way (a modal list window that reads nothing of the
// game). The first turn reads a folder the page cache holds already, as after the game's own
// install.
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
#include <memory>
#include <string>
#include <vector>

#include "bench/bare_spawn.h"
#include "bench/installed_maps_folder.h"
#include "platform/native_system.h"
#include "settings/memory_store.h"
#include "windows/qt/main_window.h"

namespace {

using C = obrisk::forms::Form1Control;

double nowMs() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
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
    if (rounds < 1 || maps < 0 || maps > bench::kPakEntries) {
        std::fprintf(stderr, "usage: installed_maps_latency [rounds [MAPS]]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("installed-maps-" + std::to_string(::getpid()));
    bench::MakeMapsFolder(folder, maps);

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
    form.control<obrisk::TextBox>(C::txtPath)
        ->setText(QString::fromStdString(folder.string() + "/"));
    form.control<QPushButton>(C::cmdSet)->click();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;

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
        if (listed != maps + bench::kLooseMaps || told) {
            std::fprintf(stderr, "installed_maps_latency: %d maps listed of %d\n", listed,
                         maps + bench::kLooseMaps);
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
        maps + bench::kLooseMaps, maps, rounds, bench::Median(installed), low, high,
        installed.front(), bench::Median(setups));
    return 0;
}
