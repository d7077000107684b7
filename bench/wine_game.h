// The started game under Wine, as the launch benchmarks see it: its processes in the prefix, and
// the time it wrote at its first instruction, waited for within bounds so that a start that
// never comes ends the benchmark instead of hanging it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace bench {

// The last name of a Windows or Linux path, in lower case.
inline std::string LowerBaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

inline std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Wine starts each Windows program as a process of its own whose first argument is the
// program's path, and detaches it from its starter: found by that name and by its prefix.
inline std::vector<pid_t> WindowsProcesses(const std::string& exe) {
    const std::string name = LowerBaseName(exe);
    const char* prefix = std::getenv("WINEPREFIX");
    const std::string assignment = std::string("WINEPREFIX=") + (prefix ? prefix : "");
    std::vector<pid_t> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string args = FileText(entry.path() / "cmdline");
        if (LowerBaseName(args.substr(0, args.find('\0'))) != name) continue;
        const std::string env = '\0' + FileText(entry.path() / "environ");
        if (env.find('\0' + assignment + '\0') == std::string::npos) continue;
        found.push_back(static_cast<pid_t>(std::stol(pid)));
    }
    return found;
}

enum class GameWait {
    Written,        // the game wrote its time, and has ended since
    StarterFailed,  // the `wine start` given ended in failure before the game wrote
    NotWritten,     // nothing within 20 s
    NotEnded,       // the game still runs 10 s after it wrote
};

struct GameTime {
    GameWait outcome = GameWait::NotWritten;
    long long ns = 0;  // CLOCK_REALTIME, as the game read it
};

// The time the game writes into `times`; then, outside the timing, until no quake2.exe runs in
// the prefix, so that each round starts with no Windows process still ending. With `starter`,
// the child process that starts the game: its failure ends the wait, and it is reaped here.
inline GameTime WaitForGame(const std::filesystem::path& times, pid_t starter = -1) {
    using namespace std::chrono_literals;
    const auto written = std::chrono::steady_clock::now() + 20s;
    while (!std::filesystem::exists(times)) {
        int status = 0;
        if (starter > 0 && ::waitpid(starter, &status, WNOHANG) == starter) {
            starter = -1;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {GameWait::StarterFailed};
        }
        if (std::chrono::steady_clock::now() > written) return {GameWait::NotWritten};
        std::this_thread::sleep_for(200us);
    }
    GameTime got{GameWait::Written};
    std::ifstream(times) >> got.ns;
    std::filesystem::remove(times);
    const auto ended = std::chrono::steady_clock::now() + 10s;
    while (!WindowsProcesses("quake2.exe").empty()) {
        if (std::chrono::steady_clock::now() > ended) return {GameWait::NotEnded, got.ns};
        std::this_thread::sleep_for(5ms);
    }
    std::this_thread::sleep_for(100ms);
    return got;
}

}  // namespace bench
