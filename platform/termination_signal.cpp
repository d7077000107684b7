#include "platform/termination_signal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace obrisk {
namespace {

int writeEnd = -1;

extern "C" void noteTermination(int) {
    const char byte = 1;
    // A full pipe already says it; errno is the interrupted code's.
    const int saved = errno;
    [[maybe_unused]] const ssize_t n = ::write(writeEnd, &byte, 1);
    errno = saved;
}

}  // namespace

int WatchTermination() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    writeEnd = ends[1];
    struct sigaction action {};
    action.sa_handler = noteTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &action, nullptr) != 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        writeEnd = -1;
        return -1;
    }
    return ends[0];
}

void EndAsTerminated() {
    std::signal(SIGTERM, SIG_DFL);
    std::raise(SIGTERM);
    std::_Exit(128 + SIGTERM);
}

}  // namespace obrisk
