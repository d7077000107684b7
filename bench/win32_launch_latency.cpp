// "LAUNCH!" of a Windows program under Wine to the started game's first instruction, timed from
// outside: a Space press sent through the X server (XTest) to the program's window, whose focus
// stands on its launch button, until the time the game wrote (same clock, CLOCK_REALTIME).
//   win32_launch_latency GAME_FOLDER ROUNDS TITLE1 EXE1 TITLE2 EXE2 [--count-first]
// GAME_FOLDER is the Linux folder of C:\quake2 in $WINEPREFIX, holding win32_launch_probe.exe as
// quake2.exe (bench/win32_launch_benchmark.sh sets it all up). Both programs run side by side;
// rounds alternate which goes first; the first launches warm Wine and are not counted, unless
// --count-first says that they are (Wine warmed before). Prints each program's median and peak
// memory (VmHWM of the process running the .exe), and the per-round ratios' median and range.
// A process's luck (where Wine mapped it, the core it runs on) moves a pair's median by more than
// the margins measured here: the two are started afresh every kBlockRounds rounds, in an order
// that swaps each time.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/bare_spawn.h"
#include "bench/peak_memory.h"
#include "bench/wine_game.h"
#include "bench/x_windows.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kBlockRounds = 20;

// CLOCK_REALTIME, as the system clock is on Linux.
long long realNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::vector<std::string> started;  // the programs' files, ended on a failure too
void endAll();

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "win32_launch_latency: %s\n", what.c_str());
    endAll();
    std::exit(1);
}

void endAll() {
    for (const std::string& exe : started) {
        for (const pid_t pid : bench::WindowsProcesses(exe)) ::kill(pid, SIGTERM);
    }
}

struct Program {
    std::string title, exe;
    pid_t starter = -1;  // the `wine` started here
    Window window = None;
    std::vector<double> ms;
};

// Both ended and their windows gone, so that the next pair's are found by title.
void endPair(Display* x, Program (&programs)[2], long (&peak)[2]) {
    for (int p = 0; p < 2; ++p) {
        const std::vector<pid_t> running = bench::WindowsProcesses(programs[p].exe);
        peak[p] =
            running.size() == 1 ? std::max(peak[p], bench::PeakKilobytes(running.front())) : -1;
    }
    endAll();
    started.clear();
    for (Program& p : programs) {
        ::waitpid(p.starter, nullptr, 0);
        while (bench::FindWindow(x, p.title) != None) std::this_thread::sleep_for(10ms);
    }
}

void start(Display* x, Program& p) {
    static const std::string wine = bench::WineOnPath();
    if (wine.empty()) fail("no wine on PATH");
    p.starter = bench::SpawnBare(wine, {"wine", p.exe});
    if (p.starter < 0) fail("could not start wine " + p.exe);
    started.push_back(p.exe);
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while ((p.window = bench::FindWindow(x, p.title)) == None) {
        if (std::chrono::steady_clock::now() > deadline) fail("no window \"" + p.title + "\"");
        if (::waitpid(p.starter, nullptr, WNOHANG) == p.starter) fail(p.exe + " ended");
        std::this_thread::sleep_for(10ms);
    }
}

// The window activated as a window manager does it, with WM_TAKE_FOCUS: Wine asks for that and
// takes no bare change of the X focus as activation. The program then puts its focus on its
// launch button itself. A moment for Wine to do so, outside the timing.
void focus(Display* x, const Program& p) {
    XRaiseWindow(x, p.window);
    XSetInputFocus(x, p.window, RevertToParent, CurrentTime);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = p.window;
    e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_TAKE_FOCUS", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, p.window, False, NoEventMask, &e);
    XSync(x, False);
    std::this_thread::sleep_for(300ms);
}

// Space, pressed and released at once; the time is taken as the press leaves for the server.
long long pressSpace(Display* x) {
    const KeyCode space = XKeysymToKeycode(x, XK_space);
    const long long sent = realNs();
    XTestFakeKeyEvent(x, space, True, CurrentTime);
    XFlush(x);
    XTestFakeKeyEvent(x, space, False, CurrentTime);
    XFlush(x);
    return sent;
}

// The game's time, the game ended since.
long long gameTime(const fs::path& times) {
    const bench::GameTime got = bench::WaitForGame(times);
    if (got.outcome == bench::GameWait::NotWritten) fail("the game wrote no " + times.string());
    if (got.outcome == bench::GameWait::NotEnded) fail("the game did not end");
    return got.ns;
}

double timed(Display* x, const Program& p, const fs::path& times) {
    focus(x, p);
    const long long pressed = pressSpace(x);
    return static_cast<double>(gameTime(times) - pressed) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const bool countFirst = argc == 8 && std::string(argv[7]) == "--count-first";
    if (argc != 7 && !countFirst) {
        std::fprintf(stderr,
                     "usage: win32_launch_latency GAME_FOLDER ROUNDS TITLE1 EXE1 TITLE2 EXE2 "
                     "[--count-first]\n");
        return 2;
    }
    if (!std::getenv("WINEPREFIX")) fail("needs WINEPREFIX set");
    const fs::path times = fs::path(argv[1]) / "time.txt";
    const int rounds = std::max(1, std::atoi(argv[2]));
    Display* x = XOpenDisplay(nullptr);
    if (!x) fail("no X display");
    int event, error, major, minor;
    if (!XTestQueryExtension(x, &event, &error, &major, &minor)) fail("no XTest on the display");
    fs::remove(times);

    Program programs[2];
    programs[0].title = argv[3];
    programs[0].exe = argv[4];
    programs[1].title = argv[5];
    programs[1].exe = argv[6];
    std::vector<double> ratios;
    long peak[2] = {0, 0};
    for (int block = 0; block * kBlockRounds < rounds; ++block) {
        for (int k = 0; k < 2; ++k) start(x, programs[(block + k) % 2]);
        std::this_thread::sleep_for(1s);  // the start-up's last work done
        if (!countFirst || block > 0) {
            for (Program& p : programs) timed(x, p, times);  // first launches fill Wine's caches
        }
        for (int i = block * kBlockRounds; i < std::min(rounds, (block + 1) * kBlockRounds); ++i) {
            for (int k = 0; k < 2; ++k) {
                Program& p = programs[(i + k) % 2];
                p.ms.push_back(timed(x, p, times));
            }
            ratios.push_back(programs[0].ms.back() / programs[1].ms.back());
        }
        endPair(x, programs, peak);
    }

    std::printf("Space to the game's first instruction under Wine, %d rounds in %d pairs:\n",
                rounds, (rounds + kBlockRounds - 1) / kBlockRounds);
    for (int p = 0; p < 2; ++p) {
        std::printf("  %-26s median %.2f ms, peak memory %ld kB\n", programs[p].title.c_str(),
                    bench::Median(programs[p].ms), peak[p]);
    }
    const auto [low, high] = bench::Range(ratios);
    std::printf("  per-round ratio, first to second: median %.3f (%.3f to %.3f)\n",
                bench::Median(ratios), low, high);
    XCloseDisplay(x);
    return 0;
}
