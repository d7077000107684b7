#include "platform/child_reaper.h"

#include <signal.h>
#include <sys/wait.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <mutex>

namespace obrisk {
namespace {

// More games running side by side than this is not a use the launcher has; a child that finds
// no slot is left to whoever reaps after the launcher ends.
constexpr std::size_t kSlots = 256;
std::array<std::atomic<pid_t>, kSlots> started;  // 0 marks a free slot

struct sigaction previous {};

void reapEnded() {
    const int saved = errno;
    for (std::atomic<pid_t>& slot : started) {
        pid_t pid = slot.load(std::memory_order_acquire);
        if (pid <= 0) continue;
        const pid_t r = ::waitpid(pid, nullptr, WNOHANG);
        // ECHILD: someone else reaped it, or ignores SIGCHLD; either way it is gone.
        if (r == pid || (r < 0 && errno == ECHILD)) slot.compare_exchange_strong(pid, 0);
    }
    errno = saved;
}

// Others in the process may have children and a handler of their own; they keep it.
void onChildEnded(int signal, siginfo_t* info, void* context) {
    reapEnded();
    if (previous.sa_flags & SA_SIGINFO) {
        if (previous.sa_sigaction) previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
    }
}

void installHandler() {
    struct sigaction action {};
    action.sa_sigaction = onChildEnded;
    action.sa_flags = SA_SIGINFO | SA_RESTART | SA_NOCLDSTOP;
    sigemptyset(&action.sa_mask);
    struct sigaction before {};
    ::sigaction(SIGCHLD, nullptr, &before);
    // With SIGCHLD ignored the kernel reaps every child already.
    if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_IGN) return;
    previous = before;
    ::sigaction(SIGCHLD, &action, nullptr);
}

}  // namespace

void ReapWhenEnded(pid_t pid) {
    static std::once_flag installed;
    std::call_once(installed, installHandler);
    for (std::atomic<pid_t>& slot : started) {
        pid_t free = 0;
        if (slot.compare_exchange_strong(free, pid, std::memory_order_acq_rel)) break;
    }
    // It may have ended before it had a slot, with no signal still to come.
    reapEnded();
}

}  // namespace obrisk
