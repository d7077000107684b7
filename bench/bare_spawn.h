// What the benchmarks' bare buttons do on a click: the spawn the launcher makes (its own
// session, default signals, only descriptors 0 to 2), and nothing else; where `wine` is; and
// the median and range.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace bench {

// The `wine` that PATH names, for a spawn by path; empty for none.
inline std::string WineOnPath() {
    const char* path = std::getenv("PATH");
    for (std::string rest = path ? path : ""; !rest.empty();) {
        const std::size_t colon = rest.find(':');
        const std::string candidate = rest.substr(0, colon) + "/wine";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    }
    return {};
}

// `argv` ends with a null pointer.
inline pid_t SpawnBare(const char* program, char* const* argv) {
    posix_spawnattr_t attr;
    ::posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    ::posix_spawnattr_setsigmask(&attr, &none);
    ::posix_spawnattr_setsigdefault(&attr, &all);
    ::posix_spawnattr_setflags(&attr,
                               POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    if (::posix_spawn(&pid, program, &actions, &attr, argv, environ) != 0) pid = -1;
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attr);
    return pid;
}

inline pid_t SpawnBare(const std::string& program, std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return SpawnBare(program.c_str(), argv.data());
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The smallest and the largest; both 0 for none.
inline std::pair<double, double> Range(const std::vector<double>& v) {
    if (v.empty()) return {0, 0};
    const auto [low, high] = std::minmax_element(v.begin(), v.end());
    return {*low, *high};
}

}  // namespace bench
