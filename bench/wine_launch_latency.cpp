// "LAUNCH!" to the Windows game's first instruction under Wine: Space on the launcher's button,
// with the first-start directory c:\quake2\ and its line, against Space on a bare Qt button of
// the same size that starts the same `wine start` itself. The two take turns, each round in the
// other order; the median of the per-round ratios is the figure to read.
// Usage: wine_launch_latency GAME_FOLDER [rounds]
//   GAME_FOLDER: the Linux folder of C:\quake2 in $WINEPREFIX, holding the probe as quake2.exe
//   (bench/wine_launch_benchmark.sh sets it all up); offscreen unless QT_QPA_PLATFORM says not.
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bare_spawn.h"
#include "bench/peak_memory.h"
#include "bench/wine_game.h"
#include "platform/command_words.h"
#include "platform/native_system.h"
#include "settings/memory_store.h"
#include "windows/qt/command_line_box.h"
#include "windows/qt/main_window.h"
#include "windows/qt/wrap_check_box.h"

namespace {

using C = obrisk::forms::Form1Control;

long long realNs() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// What the bare button does: the Wine start the launcher makes for the same line, nothing else.
pid_t startBare(const std::string& wine, const std::string& folder, const std::string& line) {
    std::vector<std::string> words = obrisk::SplitWindowsArguments(line);
    std::vector<std::string> args = {"wine", "start", "/max", "/d", "C:\\quake2"};
    args.insert(args.end(), words.begin(), words.end());
    if (::chdir(folder.c_str()) != 0) return -1;
    return bench::SpawnBare(wine, std::move(args));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: wine_launch_latency GAME_FOLDER [rounds]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 30;
    const std::string wine = bench::WineOnPath();
    if (wine.empty() || !std::getenv("WINEPREFIX")) {
        std::fprintf(stderr, "wine_launch_latency: needs wine on PATH and WINEPREFIX set\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::filesystem::path times = std::filesystem::path(folder) / "time.txt";
    QApplication app(argc, argv);
    obrisk::MemoryStore store;  // first start: c:\quake2\, and the user's settings untouched
    const auto system = obrisk::makeNativeSystem();
    bool told = false;
    obrisk::Form1 form(store, *system, [&](QWidget*, const QString& text) {
        std::fprintf(stderr, "launcher says: %s\n", qPrintable(text));
        told = true;
    });
    form.Form_Load();
    form.control<obrisk::WrapCheckBox>(C::chkClose)->setChecked(false);
    const std::string line =
        form.control<obrisk::CommandLineBox>(C::txtComLine)->toPlainText().toStdString();
    form.show();

    QWidget bare;
    auto* button = new QPushButton("LAUNCH!", &bare);
    button->setGeometry(form.control<QPushButton>(C::Command1)->geometry());
    pid_t barePid = 0;
    QObject::connect(button, &QPushButton::clicked, [&] {
        // The words after the program, as the launcher hands them to Wine.
        barePid = startBare(wine, folder, line);
    });
    bare.show();
    if (!QTest::qWaitForWindowExposed(&form) || !QTest::qWaitForWindowExposed(&bare)) return 1;

    // Wine's start.exe now and then fails a start of its own ("ShellExecuteEx failed"): the bare
    // button, whose start is seen here, has that turn again, once; a start that never comes ends
    // the benchmark.
    const auto timed = [&](QPushButton* b) {
        for (int attempt = 0;; ++attempt) {
            b->setFocus();
            QApplication::processEvents();
            const long long start = realNs();
            QTest::keyClick(b, Qt::Key_Space);
            const bench::GameTime game = bench::WaitForGame(times, b == button ? barePid : -1);
            if (b == button && barePid > 0) ::waitpid(barePid, nullptr, 0);
            if (game.outcome == bench::GameWait::Written) return (game.ns - start) / 1e6;
            if (game.outcome == bench::GameWait::StarterFailed && attempt == 0) {
                std::fprintf(stderr,
                             "wine_launch_latency: the bare button's wine start failed; "
                             "its turn again\n");
                continue;
            }
            std::fprintf(stderr, "wine_launch_latency: %s\n",
                         game.outcome == bench::GameWait::NotEnded
                             ? "the game did not end"
                             : ("the game wrote no " + times.string()).c_str());
            std::exit(1);
        }
    };

    timed(form.control<QPushButton>(C::Command1));  // the first start fills Wine's caches
    std::vector<double> launcher, plain, ratios;
    for (int i = 0; i < rounds && !told; ++i) {
        double l = 0, p = 0;
        if (i % 2) p = timed(button);
        l = timed(form.control<QPushButton>(C::Command1));
        if (i % 2 == 0) p = timed(button);
        launcher.push_back(l);
        plain.push_back(p);
        ratios.push_back(l / p);
    }
    if (told) return 1;
    const auto [low, high] = bench::Range(ratios);
    std::printf(
        "Space to the Windows game's first instruction under Wine, %d rounds: launcher "
        "%.1f ms, bare button %.1f ms (medians), median ratio %.3f (%.3f to %.3f)\n",
        rounds, bench::Median(launcher), bench::Median(plain), bench::Median(ratios), low, high);
    // The launcher and the bare button live in this one process.
    std::printf("peak memory of the process holding both: %ld kB\n",
                bench::PeakKilobytes(::getpid()));
    return 0;
}
