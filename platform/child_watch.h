// Following started children from the window's event loop, without a thread: each child's end
// through a pidfd, and the end of what it writes on a pipe.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/start_watch.h"
#include "platform/unique_fd.h"

namespace obrisk {

// How much of a child's output is kept: its last lines are what count.
inline constexpr std::size_t kKeptOutput = 4096;
// How long Wine's start may take to answer before the launcher ends without its answer.
inline constexpr std::chrono::seconds kAnswerTime{10};

class ChildWatch {
  public:
    struct Start {
        pid_t pid = 0;
        Watch watch = Watch::End;
        UniqueFd output;      // its standard output's read end, or none
        std::string program;  // as the line names it
        std::string file;     // the file that ran, to tell whether it is still there
        bool throughWine = false;
    };
    // `answerTime`: how long a Watch::Answer start may take to answer.
    explicit ChildWatch(std::chrono::milliseconds answerTime = kAnswerTime)
        : answerTime_(answerTime) {}
    ChildWatch(const ChildWatch&) = delete;
    ChildWatch& operator=(const ChildWatch&) = delete;
    // Children still followed are left to the system to reap once the launcher has gone.
    ~ChildWatch() = default;

    void follow(Start start);
    bool awaitsAnswer(TaskId task) const;
    WaitSet waitSet() const;
    std::vector<StartNews> news();

  private:
    struct Followed {
        Start start;
        UniqueFd ended;  // a pidfd, readable once the child has ended; none where there is none
        std::chrono::steady_clock::time_point began;
        std::string output;
    };
    static void drain(Followed& f);

    std::chrono::milliseconds answerTime_;
    std::vector<Followed> followed_;
};

}  // namespace obrisk
