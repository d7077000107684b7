#include "platform/process_watch.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace obrisk {

ProcessWatch::~ProcessWatch() {
    for (const Followed& f : followed_) ::CloseHandle(f.process);
}

void ProcessWatch::follow(void* process, TaskId task, std::string program) {
    followed_.push_back({process, task, std::move(program), std::chrono::steady_clock::now()});
}

WaitSet ProcessWatch::waitSet() const {
    WaitSet set;
    for (const Followed& f : followed_)
        set.handles.push_back(reinterpret_cast<WaitHandle>(f.process));
    return set;
}

std::vector<StartNews> ProcessWatch::news() {
    std::vector<StartNews> told;
    const auto now = std::chrono::steady_clock::now();
    for (auto it = followed_.begin(); it != followed_.end();) {
        if (::WaitForSingleObject(it->process, 0) != WAIT_OBJECT_0) {
            ++it;
            continue;
        }
        StartNews n;
        n.task = it->task;
        n.program = it->program;
        n.ran = now - it->began;
        DWORD code = 0;
        if (::GetExitCodeProcess(it->process, &code)) n.exitCode = code;
        told.push_back(std::move(n));
        ::CloseHandle(it->process);
        it = followed_.erase(it);
    }
    return told;
}

}  // namespace obrisk
