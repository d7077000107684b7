#include "platform/child_watch.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace obrisk {
namespace {

// A kernel without pidfds (before 5.3) is asked again this often.
constexpr std::chrono::milliseconds kPollWithoutPidfd{250};

int openPidfd(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

void ChildWatch::follow(Start start) {
    Followed f{std::move(start), UniqueFd(), std::chrono::steady_clock::now(), {}};
    // The child is not reaped before this, so its pid still names it.
    f.ended = UniqueFd(openPidfd(f.start.pid));
    followed_.push_back(std::move(f));
}

bool ChildWatch::awaitsAnswer(TaskId task) const {
    return std::any_of(followed_.begin(), followed_.end(), [task](const Followed& f) {
        return f.start.pid == task && f.start.watch == Watch::Answer;
    });
}

WaitSet ChildWatch::waitSet() const {
    WaitSet set;
    auto earlier = [&set](std::chrono::steady_clock::time_point t) {
        if (!set.deadline || t < *set.deadline) set.deadline = t;
    };
    for (const Followed& f : followed_) {
        if (f.ended.get() >= 0) {
            set.handles.push_back(f.ended.get());
        } else {
            earlier(std::chrono::steady_clock::now() + kPollWithoutPidfd);
        }
        if (f.start.output.get() >= 0) set.handles.push_back(f.start.output.get());
        if (f.start.watch == Watch::Answer) earlier(f.began + answerTime_);
    }
    return set;
}

// Reads what is there now, keeping the last kKeptOutput bytes; the pipe is closed at its end.
void ChildWatch::drain(Followed& f) {
    char buffer[4096];
    while (f.start.output.get() >= 0) {
        const ssize_t n = ::read(f.start.output.get(), buffer, sizeof buffer);
        if (n > 0) {
            f.output.append(buffer, static_cast<std::size_t>(n));
            if (f.output.size() > kKeptOutput) f.output.erase(0, f.output.size() - kKeptOutput);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) f.start.output = UniqueFd();
        break;  // EAGAIN: nothing more for now
    }
}

std::vector<StartNews> ChildWatch::news() {
    std::vector<StartNews> told;
    const auto now = std::chrono::steady_clock::now();
    for (auto it = followed_.begin(); it != followed_.end();) {
        Followed& f = *it;
        drain(f);
        StartNews n;
        n.task = f.start.pid;
        n.watch = f.start.watch;
        n.program = f.start.program;
        n.throughWine = f.start.throughWine;
        n.ran = now - f.began;
        siginfo_t info{};
        const int r = ::waitid(P_PID, static_cast<id_t>(f.start.pid), &info, WEXITED | WNOHANG);
        if (r == 0 && info.si_pid == f.start.pid) {
            drain(f);  // what it wrote just before it ended
            n.kind =
                f.start.watch == Watch::Answer ? StartNews::Kind::Answered : StartNews::Kind::Ended;
            if (info.si_code == CLD_EXITED) {
                n.exitCode = info.si_status;
            } else {
                n.signal = info.si_status;
            }
        } else if (r != 0 && errno == ECHILD) {
            n.kind = StartNews::Kind::Ended;  // reaped elsewhere: nothing to tell of it
        } else if (f.start.watch == Watch::Answer && now - f.began >= answerTime_) {
            n.kind = StartNews::Kind::NoAnswer;
        } else {
            ++it;
            continue;
        }
        // Whatever still holds the pipe's other end (the game, the wineserver) is not waited for.
        n.output = std::move(f.output);
        if (n.exitCode.value_or(0) != 0 || n.signal) n.programThere = isRegularFile(f.start.file);
        told.push_back(std::move(n));
        it = followed_.erase(it);
    }
    return told;
}

}  // namespace obrisk
