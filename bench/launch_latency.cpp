// "LAUNCH!" to the game's exec: a key press (Space) or a mouse click on the launcher's button
// against the same on a bare Qt button that does nothing but posix_spawn the same program.
// The two take turns, each round in the other order, and the median of the per-round ratios
// is the figure to read, with their range. The part from the button's release on (the click
// handler and the spawn) is shown beside it; the rest is the press and its repaint. The bare
// button has the launcher's button's size, so that its press repaints as much.
// The game is the probe as quake2.exe in a folder as big as a player's, the one the check's
// benchmark makes (baseq2/pak0.pak of 3,300 entries, two paks in obrisk, the bots' library);
// the line was composed with it and read ahead, as after a start, so the check runs and has
// nothing to ask. The bare button spawns the same argument list, split beforehand.
// Usage: launch_latency [rounds]   (offscreen unless QT_QPA_PLATFORM says otherwise)
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bare_spawn.h"
#include "bench/installed_maps_folder.h"
#include "bench/peak_memory.h"
#include "platform/native_system.h"
#include "settings/memory_store.h"
#include "windows/forms/form1_description.h"
#include "windows/qt/command_line_box.h"
#include "windows/qt/main_window.h"
#include "windows/qt/twips.h"
#include "windows/qt/wrap_check_box.h"

namespace {

using C = obrisk::forms::Form1Control;

long long nowNs() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// A pak whose entries are all empty files.
void WritePak(const std::filesystem::path& file, const std::vector<std::string>& names) {
    std::string entries;
    for (std::string name : names) {
        name.resize(56, '\0');
        entries += name;
        bench::Little32(entries, 12);
        bench::Little32(entries, 0);
    }
    std::string pak = "PACK";
    bench::Little32(pak, 12);
    bench::Little32(pak, static_cast<std::uint32_t>(entries.size()));
    bench::WriteFile(file, pak + entries);
}

// The check benchmark's game folder, with `game` as quake2.exe and as the bots' library.
void MakeGameFolder(const std::filesystem::path& folder, const std::filesystem::path& game) {
    std::vector<std::string> base{"maps/base1.bsp"}, maps, sounds;
    for (int i = 0; i < 3299; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "textures/e1u1/wall%04d.wal", i);
        base.emplace_back(name);
    }
    for (int i = 0; i < 40; ++i) maps.push_back("maps/obrisk" + std::to_string(i) + ".bsp");
    for (int i = 0; i < 200; ++i) sounds.push_back("sound/bots/taunt" + std::to_string(i) + ".wav");
    WritePak(folder / "baseq2" / "pak0.pak", base);
    WritePak(folder / "obrisk" / "pak0.pak", maps);
    WritePak(folder / "obrisk" / "pak1.pak", sounds);
    std::filesystem::copy_file(game, folder / "quake2.exe");
    std::filesystem::copy_file(game, folder / "obrisk" / "gamex86.dll");
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    std::string pattern =
        (std::filesystem::temp_directory_path() / "obrisk-latency-XXXXXX").string();
    const std::filesystem::path dir = ::mkdtemp(pattern.data());
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    MakeGameFolder(dir, LATENCY_PROBE);
    // A player's game is older than the tick of the clock that stamps files, which the
    // launcher waits out before it trusts a file's times.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const std::string game = (dir / "quake2.exe").string();
    const std::string fifo = (dir / "exec-time").string();
    ::mkfifo(fifo.c_str(), 0600);
    // Read and write, so that opening never blocks and a probe's close is no end of file.
    const int times = ::open(fifo.c_str(), O_RDWR);
    // The probe's exec time; then, outside the timing, until it is gone: waited for by the
    // bare button's side, reaped by the launcher's own handler on the other. So each round
    // starts with no probe still exiting, and a launcher that left zombies would hang here.
    const auto execTime = [&](bool bareChild) {
        long long report[2] = {-1, 0};
        if (::read(times, report, sizeof report) != static_cast<ssize_t>(sizeof report))
            return -1LL;
        const auto pid = static_cast<pid_t>(report[1]);
        if (bareChild) {
            ::waitpid(pid, nullptr, 0);
        } else {
            while (::kill(pid, 0) == 0) QTest::qWait(1);
        }
        return report[0];
    };

    QApplication app(argc, argv);
    obrisk::MemoryStore store;  // the user's own settings stay untouched
    const auto system = obrisk::makeNativeSystem();
    bool told = false;
    obrisk::Form1 form(store, *system, [&](QWidget*, const QString& text) {
        std::fprintf(stderr, "launcher says: %s\n", qPrintable(text));
        told = true;
    });
    form.Form_Load();
    form.control<obrisk::TextBox>(C::txtPath)->setText(QString::fromStdString(dir.string() + "/"));
    form.control<QPushButton>(C::cmdSet)
        ->click();  // the line composed with it, so that the check has nothing to ask
    form.control<obrisk::WrapCheckBox>(C::chkClose)->setChecked(false);
    form.control<obrisk::CommandLineBox>(C::txtComLine)
        ->setPlainText(QString::fromStdString(game + " " + fifo + " +map base1"));
    form.show();
    QTimer::singleShot(0, &form, [&form] { form.readAhead(); });  // as after a start

    QWidget bare;
    auto* button = new QPushButton("LAUNCH!", &bare);
    using obrisk::forms::Form1Control;
    button->setGeometry(obrisk::fromTwips(
        obrisk::forms::describedControl(obrisk::forms::form1(), Form1Control::Command1).at));
    std::vector<std::string> args{game, fifo, "+map", "base1"};
    std::vector<char*> split;
    for (std::string& a : args) split.push_back(a.data());
    split.push_back(nullptr);
    QObject::connect(button, &QPushButton::clicked,
                     [&] { bench::SpawnBare(game.c_str(), split.data()); });
    long long released = 0;
    for (QPushButton* b : {form.control<QPushButton>(C::Command1), button}) {
        QObject::connect(b, &QPushButton::released, [&] { released = nowNs(); });
    }
    bare.show();
    if (!QTest::qWaitForWindowExposed(&form) || !QTest::qWaitForWindowExposed(&bare)) return 1;
    QApplication::processEvents();  // the read-ahead, as after the first paint

    const auto press = [](QPushButton* b) { QTest::keyClick(b, Qt::Key_Space); };
    const auto click = [](QPushButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    };
    struct Times {
        double total, afterRelease;  // ms
    };
    const auto timed = [&](QPushButton* b, const std::function<void(QPushButton*)>& act) {
        b->setFocus();
        QApplication::processEvents();
        const long long start = nowNs();
        act(b);
        const long long exec = execTime(b == button);
        return Times{(exec - start) / 1e6, (exec - released) / 1e6};
    };

    for (const auto& [name, act] :
         {std::pair<const char*, std::function<void(QPushButton*)>>{"key press", press},
          {"mouse click", click}}) {
        std::vector<double> launcher, plain, ratios, launcherAfter, plainAfter;
        for (int i = 0; i < rounds && !told; ++i) {
            Times l{}, p{};
            if (i % 2) p = timed(button, act);
            l = timed(form.control<QPushButton>(C::Command1), act);
            if (i % 2 == 0) p = timed(button, act);
            launcher.push_back(l.total);
            plain.push_back(p.total);
            ratios.push_back(l.total / p.total);
            launcherAfter.push_back(l.afterRelease);
            plainAfter.push_back(p.afterRelease);
            QApplication::processEvents();
        }
        if (told) return 1;
        const auto [low, high] = bench::Range(ratios);
        std::printf(
            "%s to exec, %d rounds: launcher %.3f ms, bare button %.3f ms (medians), "
            "median ratio %.3f (%.3f to %.3f); from the release on %.3f ms and %.3f ms\n",
            name, rounds, bench::Median(launcher), bench::Median(plain), bench::Median(ratios), low,
            high, bench::Median(launcherAfter), bench::Median(plainAfter));
    }
    // The launcher and the bare button live in this one process.
    std::printf("peak memory of the process holding both: %ld kB\n",
                bench::PeakKilobytes(::getpid()));
    ::close(times);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
