// Following started Windows processes from the window's message loop, by their handles.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/start_watch.h"

namespace obrisk {

class ProcessWatch {
  public:
    ProcessWatch() = default;
    ProcessWatch(const ProcessWatch&) = delete;
    ProcessWatch& operator=(const ProcessWatch&) = delete;
    ~ProcessWatch();

    // Takes over `process`, a process handle.
    void follow(void* process, TaskId task, std::string program);
    WaitSet waitSet() const;
    std::vector<StartNews> news();

  private:
    struct Followed {
        void* process;
        TaskId task;
        std::string program;
        std::chrono::steady_clock::time_point began;
    };
    std::vector<Followed> followed_;
};

}  // namespace obrisk
