// The peak resident memory of a process, as Linux counts it (VmHWM), in kilobytes; -1 when
// the process is gone.
#pragma once

#include <sys/types.h>

#include <fstream>
#include <string>

namespace bench {

inline long PeakKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace bench
