// The game for the launch-latency benchmark: its first act is to take the time, so the time it
// gives is the moment its exec was done; its process id comes with it.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    if (argc < 2) return 2;
    const int fd = ::open(argv[1], O_WRONLY);
    if (fd < 0) return 1;
    const long long report[2] = {now.tv_sec * 1000000000LL + now.tv_nsec, ::getpid()};
    const bool written = ::write(fd, report, sizeof report) == static_cast<ssize_t>(sizeof report);
    ::close(fd);
    return written ? 0 : 1;
}
