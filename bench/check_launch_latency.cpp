// LAUNCH!'s check of the game's folder, timed: Space on the launcher's button to the game's
// first instruction, against the same build's launcher whose system reads no folder (so that
// the check finds nothing to read), in alternating turns from the first press after start on.
// The game's folder holds the paks the benchmark script makes. "Close on Launch" is unchecked.
// Usage: check_launch_latency native GAME_FOLDER [rounds]
//          GAME_FOLDER/quake2.exe is launch_latency_probe, a Linux program
//        check_launch_latency wine GAME_FOLDER [rounds]
//          GAME_FOLDER is C:\quake2 of $WINEPREFIX, holding wine_launch_probe.exe as quake2.exe
// Offscreen unless QT_QPA_PLATFORM says otherwise.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bare_spawn.h"
#include "bench/unread_system.h"
#include "bench/wine_game.h"
#include "settings/memory_store.h"
#include "windows/qt/command_line_box.h"
#include "windows/qt/main_window.h"
#include "windows/qt/wrap_check_box.h"

namespace {

using C = obrisk::forms::Form1Control;

long long nowNs(clockid_t clock) {
    timespec t{};
    ::clock_gettime(clock, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// One launcher window: its own settings and system, read ahead once shown, as at a start.
struct Launcher {
    Launcher(std::unique_ptr<obrisk::System> s, const std::string& dir, const std::string& line)
        : launcherSystem(std::move(s)),
          form(
              store, *launcherSystem,
              [this](QWidget*, const QString& text) {
                  std::fprintf(stderr, "launcher says: %s\n", qPrintable(text));
                  told = true;
              },
              [this](QWidget*, const QString& text) {
                  std::fprintf(stderr, "launcher asks: %s\n", qPrintable(text));
                  told = true;
                  return false;
              }) {
        form.Form_Load();
        form.control<obrisk::WrapCheckBox>(C::chkClose)->setChecked(false);
        if (!dir.empty()) {
            form.control<obrisk::TextBox>(C::txtPath)->setText(QString::fromStdString(dir));
            form.control<QPushButton>(C::cmdSet)
                ->click();  // the line composed with it, as a player does
        }
        if (!line.empty())
            form.control<obrisk::CommandLineBox>(C::txtComLine)
                ->setPlainText(QString::fromStdString(line));
        form.show();
        QTimer::singleShot(0, &form, [this] { form.readAhead(); });
    }
    obrisk::MemoryStore store;
    std::unique_ptr<obrisk::System> launcherSystem;
    bool told = false;
    obrisk::Form1 form;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[1] : "";
    if (mode != "native" && mode != "wine") {
        std::fprintf(stderr, "usage: check_launch_latency native|wine GAME_FOLDER [rounds]\n");
        return 2;
    }
    const bool wine = mode == "wine";
    const std::filesystem::path folder = argv[2];
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 30;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    // Native: the probe writes its exec time into a FIFO named on its line. Under Wine: into
    // time.txt beside it, and Wine is warmed by one start before any turn.
    const std::string fifo = (folder / "exec-time").string();
    int times = -1;
    std::string dir, line;
    if (wine) {
        const std::string w = bench::WineOnPath();
        if (w.empty() || !std::getenv("WINEPREFIX")) {
            std::fprintf(stderr, "check_launch_latency: needs wine on PATH and WINEPREFIX set\n");
            return 2;
        }
        const pid_t warm = bench::SpawnBare(
            w, {"wine", "start", "/wait", "/d", "C:\\quake2", "c:\\quake2\\quake2.exe"});
        if (bench::WaitForGame(folder / "time.txt", warm).outcome != bench::GameWait::Written) {
            std::fprintf(stderr, "check_launch_latency: the game did not start under Wine\n");
            return 1;
        }
    } else {
        ::mkfifo(fifo.c_str(), 0600);
        times = ::open(fifo.c_str(), O_RDWR);  // never blocks, and a probe's close is no end
        dir = folder.string() + "/";
        line = dir + "quake2.exe " + fifo + " +map base1";
    }

    QApplication app(argc, argv);
    Launcher checked(obrisk::makeNativeSystem(), dir, line);
    Launcher unread(std::make_unique<bench::UnreadSystem>(), dir, line);
    if (!QTest::qWaitForWindowExposed(&checked.form) || !QTest::qWaitForWindowExposed(&unread.form))
        return 1;
    QApplication::processEvents();  // the read-ahead, as after the first paint

    // The game's time, then, outside the timing, until the launcher has reaped it.
    const auto gameTime = [&]() -> long long {
        if (wine) {
            const bench::GameTime got = bench::WaitForGame(folder / "time.txt");
            for (int i = 0; i < 200 && !checked.launcherSystem->waitSet().empty(); ++i)
                QTest::qWait(5);
            for (int i = 0; i < 200 && !unread.launcherSystem->waitSet().empty(); ++i)
                QTest::qWait(5);
            return got.outcome == bench::GameWait::Written ? got.ns : -1;
        }
        long long report[2] = {-1, 0};
        if (::read(times, report, sizeof report) != static_cast<ssize_t>(sizeof report)) return -1;
        while (::kill(static_cast<pid_t>(report[1]), 0) == 0) QTest::qWait(1);
        return report[0];
    };
    const clockid_t clock = wine ? CLOCK_REALTIME : CLOCK_MONOTONIC;
    const auto timed = [&](Launcher& l) {
        l.form.control<QPushButton>(C::Command1)->setFocus();
        QApplication::processEvents();
        const long long start = nowNs(clock);
        QTest::keyClick(l.form.control<QPushButton>(C::Command1), Qt::Key_Space);
        const long long game = gameTime();
        if (game < 0 || l.told) {
            std::fprintf(stderr, "check_launch_latency: the game did not start\n");
            std::exit(1);
        }
        return (game - start) / 1e6;
    };

    std::vector<double> withCheck, without, ratios;
    for (int i = 0; i < rounds; ++i) {
        double c = 0, u = 0;
        if (i % 2) u = timed(unread);
        c = timed(checked);
        if (i % 2 == 0) u = timed(unread);
        withCheck.push_back(c);
        without.push_back(u);
        ratios.push_back(c / u);
    }
    const auto [low, high] = bench::Range(ratios);
    std::printf(
        "Space to the game's first instruction (%s), %d rounds from the first press: with the "
        "check %.3f ms, folder unread %.3f ms (medians); first press %.3f ms and %.3f ms; "
        "median ratio %.3f (%.3f to %.3f)\n",
        wine ? "under Wine" : "native", rounds, bench::Median(withCheck), bench::Median(without),
        withCheck.front(), without.front(), bench::Median(ratios), low, high);
    if (times >= 0) ::close(times);
    return 0;
}
