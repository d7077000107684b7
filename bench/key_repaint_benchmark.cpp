// Times a keystroke in TimeLimit until the command line box's new pixels are on the X server, for
// two programs side by side, in turns that alternate which goes first.
//   key_repaint_benchmark ROUNDS TITLE1 PROGRAM1 TITLE2 PROGRAM2
// A process's luck (where its heap and stack landed, the core it runs on) moves a pair's median
// by more than the margins measured here: the two are started afresh every kBlockRounds rounds,
// with their sides and their order of start swapped each time.
// The key goes through the X server (XTest); the end is the first damage after it, in raw
// rectangles on the top-level window, that meets the command line box. Damage elsewhere, such
// as TimeLimit's own text or its caret, is not counted. Prints each program's median, the
// per-turn ratios' median and range, and each process's peak memory.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/peak_memory.h"
#include "bench/x_windows.h"

namespace {

// The form's client area is 487 pixels high below the menu bar; both windows are laid out so.
constexpr int kClientHeight = 487;
constexpr int kWindowWidth = 512;
constexpr int kBlockRounds = 10;

struct Box {
    int x, y, width, height;
};

// Twips places at 96 dpi, within the client area.
int px(int twips) {
    return (twips + 7) / 15;
}
const Box kLimitBox{px(1800), px(960), px(492), px(288)};
const Box kLineBox{px(240), px(3120), px(6732), px(612)};

// CLOCK_MONOTONIC underneath, on Linux.
double nowMs() {
    using Ms = std::chrono::duration<double, std::milli>;
    return std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::vector<pid_t> started;

[[noreturn]] void die(const std::string& why) {
    std::fprintf(stderr, "key_repaint_benchmark: %s\n", why.c_str());
    for (const pid_t pid : started) kill(pid, SIGTERM);
    std::exit(1);
}

int damageBase = 0;

struct Program {
    std::string title;
    const char* path;
    pid_t pid = 0;
    Window window = None;
    int left = 0;     // on the screen
    int menuBar = 0;  // the client area's top in the window
    int keys = 0;
    std::vector<double> ms{};
    int laterRepaints = 0;  // turns with more damage on the box after the first

    Box lineBox() const {
        return {kLineBox.x, menuBar + kLineBox.y, kLineBox.width, kLineBox.height};
    }
};

bool meets(const XRectangle& r, const Box& b) {
    return r.x < b.x + b.width && b.x < r.x + r.width && r.y < b.y + b.height &&
           b.y < r.y + r.height;
}

const XDamageNotifyEvent* damageOf(const XEvent& e) {
    return e.type == damageBase + XDamageNotify ? reinterpret_cast<const XDamageNotifyEvent*>(&e)
                                                : nullptr;
}

// Waits until neither window has been drawn in for `quietMs`, at most `maxMs`.
void settle(Display* x, double quietMs = 60, double maxMs = 2000) {
    const double end = nowMs() + maxMs;
    XSync(x, False);
    XEvent e;
    while (nowMs() < end && bench::NextEvent(x, e, quietMs)) {
    }
}

// `except`: a window of the same title already taken.
void start(Display* x, Program& p, int left, long serial, Window except) {
    p.pid = fork();
    if (p.pid == 0) {
        execl(p.path, p.path, static_cast<char*>(nullptr));
        _exit(127);
    }
    started.push_back(p.pid);
    const double deadline = nowMs() + 30000;
    while ((p.window = bench::FindWindow(x, p.title, except)) == None) {
        if (waitpid(p.pid, nullptr, WNOHANG) == p.pid) die(std::string(p.path) + " ended");
        if (nowMs() > deadline) die("no window \"" + p.title + "\"");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!bench::Pinged(x, p.window, serial)) die("\"" + p.title + "\" did not answer a ping");
    // No window manager: the move is the server's own, and the two never cover each other.
    p.left = left;
    XMoveWindow(x, p.window, left, 0);
    XSync(x, False);
    settle(x);
    XWindowAttributes a;
    XGetWindowAttributes(x, p.window, &a);
    if (a.width != kWindowWidth || a.height <= kClientHeight) {
        die("\"" + p.title + "\" is " + std::to_string(a.width) + "x" + std::to_string(a.height));
    }
    p.menuBar = a.height - kClientHeight;
}

void press(Display* x, KeySym key) {
    const KeyCode code = XKeysymToKeycode(x, key);
    XTestFakeKeyEvent(x, code, True, CurrentTime);
    XTestFakeKeyEvent(x, code, False, CurrentTime);
    XFlush(x);
}

void focus(Display* x, const Program& p) {
    XSetInputFocus(x, p.window, RevertToPointerRoot, CurrentTime);
    settle(x);
}

// The focus in TimeLimit, its caret after the text, as a player's click and End leave it.
void focusLimit(Display* x, Program& p) {
    focus(x, p);
    const int sx = p.left + kLimitBox.x + 6, sy = p.menuBar + kLimitBox.y + kLimitBox.height / 2;
    XTestFakeMotionEvent(x, DefaultScreen(x), sx, sy, CurrentTime);
    XTestFakeButtonEvent(x, 1, True, CurrentTime);
    XTestFakeButtonEvent(x, 1, False, CurrentTime);
    XFlush(x);
    settle(x);
    press(x, XK_End);
    settle(x);
}

// The server reports the whole window when the damage is made; that report comes before the
// reply to XSync and is dropped.
Damage watch(Display* x, Window w) {
    const Damage damage = XDamageCreate(x, w, XDamageReportRawRectangles);
    XSync(x, False);
    XEvent e;
    while (XPending(x)) XNextEvent(x, &e);
    return damage;
}

// Damage on the window for `ms`, counted on the command line box and elsewhere.
void watchIdle(Display* x, const Program& p, double ms) {
    const Damage damage = watch(x, p.window);
    int onLine = 0, elsewhere = 0;
    const double end = nowMs() + ms;
    XEvent e;
    while (bench::NextEvent(x, e, std::max(1.0, end - nowMs()))) {
        const auto* d = damageOf(e);
        if (!d || d->damage != damage) continue;
        ++(meets(d->area, p.lineBox()) ? onLine : elsewhere);
        if (nowMs() > end) break;
    }
    XDamageDestroy(x, damage);
    XSync(x, False);
    std::printf(
        "%s idle %.0f s with the focus in TimeLimit: %d damage on the command line box, "
        "%d elsewhere\n",
        p.title.c_str(), ms / 1000, onLine, elsewhere);
    if (onLine) die("the command line box is drawn without a key; its damage cannot end a turn");
}

// A digit after the text, then BackSpace, so that the text changes at every key and stays a
// number.
double turn(Display* x, Program& p, bool show) {
    const KeySym key = p.keys % 2 ? XK_BackSpace : XK_1 + (p.keys / 2) % 9;
    ++p.keys;
    const Damage damage = watch(x, p.window);
    const Box line = p.lineBox();
    const double t0 = nowMs();
    press(x, key);
    double end = 0;
    XEvent e;
    while (end == 0) {
        if (!bench::NextEvent(x, e, 5000 - (nowMs() - t0))) {
            die("no repaint of \"" + p.title + "\"'s command line box within 5 s of a key");
        }
        const auto* d = damageOf(e);
        if (!d || d->damage != damage) continue;
        const double t = nowMs();
        if (show) {
            std::printf("  damage %+.2f ms: %d,%d %dx%d%s\n", t - t0, d->area.x, d->area.y,
                        d->area.width, d->area.height, meets(d->area, line) ? " (the box)" : "");
        }
        if (meets(d->area, line)) end = t;
    }
    // Whatever else comes of the key, before the next turn: more on the box is counted.
    bool more = false;
    while (bench::NextEvent(x, e, 40)) {
        const auto* d = damageOf(e);
        if (!d || d->damage != damage) continue;
        if (show) {
            std::printf("  damage %+.2f ms: %d,%d %dx%d%s\n", nowMs() - t0, d->area.x, d->area.y,
                        d->area.width, d->area.height, meets(d->area, line) ? " (the box)" : "");
        }
        more = more || meets(d->area, line);
    }
    if (more) ++p.laterRepaints;
    XDamageDestroy(x, damage);
    XSync(x, False);
    return end - t0;
}

template <class T>
T median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr,
                     "usage: key_repaint_benchmark ROUNDS TITLE1 PROGRAM1 TITLE2 PROGRAM2\n");
        return 2;
    }
    Display* x = XOpenDisplay(nullptr);
    if (!x) die("no X display");
    int event, error, major, minor;
    if (!XTestQueryExtension(x, &event, &error, &major, &minor)) die("no XTest extension");
    if (!XDamageQueryExtension(x, &damageBase, &error)) die("no DAMAGE extension");
    // A ping's answer goes to the root window.
    XSelectInput(x, DefaultRootWindow(x), StructureNotifyMask | SubstructureNotifyMask);
    const int rounds = std::max(1, std::atoi(argv[1]));
    Program programs[2] = {{argv[2], argv[3]}, {argv[4], argv[5]}};
    std::vector<double> ratios;
    long serial = 0;
    long peak[2] = {0, 0};
    for (int block = 0; block * kBlockRounds < rounds; ++block) {
        const bool first = block == 0;
        const int order[2] = {block % 2, 1 - block % 2};
        for (const int p : order) {
            const Window except = p == order[0] ? None : programs[order[0]].window;
            start(x, programs[p], (p + block) % 2 * kWindowWidth, ++serial, except);
            focusLimit(x, programs[p]);
            if (!first) continue;
            std::printf("%s: menu bar %d px, command line box at %d,%d %dx%d in the window\n",
                        programs[p].title.c_str(), programs[p].menuBar, programs[p].lineBox().x,
                        programs[p].lineBox().y, kLineBox.width, kLineBox.height);
            watchIdle(x, programs[p], 3000);
        }
        // The first key of each shows every damage rectangle it brings, and is not counted.
        for (auto& p : programs) {
            focus(x, p);
            if (first) std::printf("%s, first key:\n", p.title.c_str());
            const int later = p.laterRepaints;
            turn(x, p, first);
            p.laterRepaints = later;
        }
        int current = 1;
        for (int i = block * kBlockRounds; i < std::min(rounds, (block + 1) * kBlockRounds); ++i) {
            for (int k = 0; k < 2; ++k) {
                const int p = (i + k) % 2;
                if (p != current) focus(x, programs[p]);
                current = p;
                programs[p].ms.push_back(turn(x, programs[p], false));
            }
            ratios.push_back(programs[0].ms.back() / programs[1].ms.back());
        }
        for (int p = 0; p < 2; ++p) {
            peak[p] = std::max(peak[p], bench::PeakKilobytes(programs[p].pid));
            kill(programs[p].pid, SIGTERM);
            waitpid(programs[p].pid, nullptr, 0);
        }
        started.clear();
        // The next pair's windows are found by title: the server lets these go first.
        for (const auto& p : programs) {
            while (bench::FindWindow(x, p.title) != None) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
    }
    for (int p = 0; p < 2; ++p) {
        const auto [low, high] = std::minmax_element(programs[p].ms.begin(), programs[p].ms.end());
        std::printf(
            "%-24s median %.2f ms (%.2f to %.2f), peak memory %ld kB, %d turns with more "
            "damage on the box later\n",
            programs[p].title.c_str(), median(programs[p].ms), *low, *high, peak[p],
            programs[p].laterRepaints);
    }
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("ratio %s / %s: median of %d in %zu pairs %.3f (%.3f to %.3f)\n",
                programs[0].title.c_str(), programs[1].title.c_str(), rounds,
                (ratios.size() + kBlockRounds - 1) / kBlockRounds, median(ratios), *low, *high);
    XCloseDisplay(x);
    return 0;
}
