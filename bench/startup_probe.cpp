// Times programs from exec to their main window being mapped and painted on the X server, in
// turns, and reads their peak memory at that moment.
//   startup_probe RUNS TITLE1 PROGRAM1 TITLE2 PROGRAM2
// Turns alternate which program starts first, so that neither always runs on a warmer cache.
// Prints one line per program: median milliseconds and median peak resident kilobytes; the
// ratios of the first to the second; and each turn's time ratio, for the median over calls.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A mapped top-level window of that title with a painted (not black) pixel in its middle.
bool painted(Display* x, const std::string& title) {
    Window root = DefaultRootWindow(x), parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, root, &root, &parent, &children, &count)) return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (!XFetchName(x, children[i], &name) || !name) continue;
        const bool match = title == name;
        XFree(name);
        XWindowAttributes a;
        if (!match || !XGetWindowAttributes(x, children[i], &a) || a.map_state != IsViewable) {
            continue;
        }
        XImage* img =
            XGetImage(x, children[i], a.width / 2, a.height / 2, 1, 1, AllPlanes, ZPixmap);
        if (img) {
            found = XGetPixel(img, 0, 0) != 0;
            XDestroyImage(img);
        }
    }
    if (children) XFree(children);
    return found;
}

long peakKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

struct Sample {
    double ms;
    long kb;
};

Sample run(Display* x, const std::string& title, const char* program) {
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    while (!painted(x, title)) std::this_thread::sleep_for(std::chrono::microseconds(500));
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const long kb = peakKilobytes(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XSync(x, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return {ms, kb};
}

template <class T>
T median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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
    const int runs = std::atoi(argv[1]);
    std::vector<double> ms[2];
    std::vector<long> kb[2];
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < 2; ++k) {
            const int p = (i + k) % 2;
            const Sample s = run(x, argv[2 + 2 * p], argv[3 + 2 * p]);
            ms[p].push_back(s.ms);
            kb[p].push_back(s.kb);
        }
    }
    for (int p = 0; p < 2; ++p) {
        std::printf("%-24s median %.1f ms, peak memory %ld kB\n", argv[2 + 2 * p], median(ms[p]),
                    median(kb[p]));
    }
    // Each turn's pair ran back to back, so the median of the pairs' ratios shrugs off drift.
    std::vector<double> pairs;
    for (int i = 0; i < runs; ++i) pairs.push_back(ms[0][i] / ms[1][i]);
    std::printf("ratio: time %.3f (median of pairs %.3f), memory %.3f\n",
                median(ms[0]) / median(ms[1]), median(pairs),
                static_cast<double>(median(kb[0])) / static_cast<double>(median(kb[1])));
    std::printf("pairs:");
    for (const double r : pairs) std::printf(" %.4f", r);
    std::printf("\n");
    XCloseDisplay(x);
    return 0;
}
