// Times programs from exec to their main window painted on the X server, and on to ready for
// input, in turns, and reads the peak memory of the process that owns the window.
//   startup_probe RUNS TITLE1 PROGRAM1 TITLE2 PROGRAM2
// Painted: a row through the window's middle shows more than one colour, which a window merely
// mapped with its background colour does not. Ready: the window then answers a _NET_WM_PING,
// which a program does only from its event loop, once the start-up work before it is done.
// The probe waits on events (the window's map, then its drawing, by XDamage) rather than
// asking the X server over and over, which would hold up the program it times.
// Turns alternate which program starts first, so that neither always runs on a warmer cache.
// Prints each program's medians, the per-turn ratios' median and range, and each turn's ratios
// on "pairs-painted:" and "pairs-ready:" lines, for the median over calls.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench/peak_memory.h"
#include "bench/x_windows.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool titled(Display* x, Window w, const std::string& title) {
    char* name = nullptr;
    if (!XFetchName(x, w, &name) || !name) return false;
    const bool match = title == name;
    XFree(name);
    return match;
}

bool painted(Display* x, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(x, w, &a) || a.map_state != IsViewable) return false;
    XImage* row = XGetImage(x, w, 0, a.height / 2, a.width, 1, AllPlanes, ZPixmap);
    if (!row) return false;
    std::set<unsigned long> colours;
    for (int i = 0; i < a.width && colours.size() < 2; ++i) colours.insert(XGetPixel(row, i, 0));
    XDestroyImage(row);
    return colours.size() > 1;
}

// The process that owns the window, which for a Windows program is not the one exec'd when a
// starter such as start.exe sits between.
pid_t windowPid(Display* x, Window w, pid_t fallback) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    pid_t pid = fallback;
    if (XGetWindowProperty(x, w, XInternAtom(x, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data && count == 1 && format == 32) {
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data) XFree(data);
    return pid;
}

struct Sample {
    double painted, ready;  // ms from exec
    long kb;
};

Sample run(Display* x, int damageEvent, const std::string& title, const char* program,
           long serial) {
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    // The program's top-level window: mapped with its title, which both toolkits set before
    // the map, or titled after it.
    Window w = None;
    Damage damage = None;
    const auto look = [&](Window candidate) {
        if (w != None || !titled(x, candidate, title)) return;
        w = candidate;
        damage = XDamageCreate(x, w, XDamageReportNonEmpty);
    };
    for (bool done = false; !done;) {
        XEvent e;
        if (!bench::NextEvent(x, e, 100)) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                // How it ended tells a start the system refused from the program's own end.
                std::fprintf(stderr, "startup_probe: %s ended without a window (%s %d)\n", program,
                             WIFSIGNALED(status) ? "signal" : "status",
                             WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
                std::exit(1);
            }
            continue;
        }
        if (e.type == MapNotify && w == None) {
            XSelectInput(x, e.xmap.window, PropertyChangeMask);
            look(e.xmap.window);
        } else if (e.type == PropertyNotify && e.xproperty.atom == XA_WM_NAME) {
            look(e.xproperty.window);
        } else if (e.type != damageEvent + XDamageNotify) {
            continue;
        } else {
            XDamageSubtract(x, damage, None, None);
        }
        done = w != None && painted(x, w);
    }
    Sample s{msSince(start), 0, 0};
    XDamageDestroy(x, damage);
    if (!bench::Pinged(x, w, serial)) {
        std::fprintf(stderr, "startup_probe: \"%s\" did not answer a ping\n", title.c_str());
        std::exit(1);
    }
    s.ready = msSince(start);
    s.kb = bench::PeakKilobytes(windowPid(x, w, pid));
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XSync(x, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // What the program left behind is not the next one's.
    for (XEvent e; XPending(x);) XNextEvent(x, &e);
    return s;
}

template <class T>
T median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void printRatios(const char* what, const std::vector<double>& r) {
    const auto [low, high] = std::minmax_element(r.begin(), r.end());
    std::printf("ratio %s: median %.3f (%.3f to %.3f)\n", what, median(r), *low, *high);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: startup_probe RUNS TITLE1 PROGRAM1 TITLE2 PROGRAM2\n");
        return 2;
    }
    Display* x = XOpenDisplay(nullptr);
    if (!x) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(x, &damageEvent, &damageError)) {
        std::fprintf(stderr, "startup_probe: the X server has no DAMAGE extension\n");
        return 1;
    }
    XSelectInput(x, DefaultRootWindow(x), StructureNotifyMask | SubstructureNotifyMask);
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<Sample> samples[2];
    long serial = 0;
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < 2; ++k) {
            const int p = (i + k) % 2;
            samples[p].push_back(run(x, damageEvent, argv[2 + 2 * p], argv[3 + 2 * p], ++serial));
        }
    }
    std::vector<double> painted[2], ready[2];
    std::vector<long> kb[2];
    for (int p = 0; p < 2; ++p) {
        for (const Sample& s : samples[p]) {
            painted[p].push_back(s.painted);
            ready[p].push_back(s.ready);
            kb[p].push_back(s.kb);
        }
        std::printf("%-24s painted %.1f ms, ready %.1f ms, peak memory %ld kB (medians)\n",
                    argv[2 + 2 * p], median(painted[p]), median(ready[p]), median(kb[p]));
    }
    // Each turn's pair ran back to back, so the median of the pairs' ratios shrugs off drift.
    std::vector<double> paintedPairs, readyPairs;
    for (int i = 0; i < runs; ++i) {
        paintedPairs.push_back(painted[0][i] / painted[1][i]);
        readyPairs.push_back(ready[0][i] / ready[1][i]);
    }
    printRatios("painted", paintedPairs);
    printRatios("ready", readyPairs);
    std::printf("ratio memory: %.3f\n",
                static_cast<double>(median(kb[0])) / static_cast<double>(median(kb[1])));
    std::printf("pairs-painted:");
    for (const double r : paintedPairs) std::printf(" %.4f", r);
    std::printf("\npairs-ready:");
    for (const double r : readyPairs) std::printf(" %.4f", r);
    std::printf("\n");
    XCloseDisplay(x);
    return 0;
}
