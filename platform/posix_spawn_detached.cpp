#include "platform/posix_spawn_detached.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace obrisk {
namespace {

Result<std::string> executableAt(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return Result<std::string>::failure(path, std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return Result<std::string>::failure(path, std::strerror(EISDIR));
    if (!S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0) {
        return Result<std::string>::failure(path, std::strerror(EACCES));
    }
    return path;
}

// What the helper processes report back through the pipe.
struct Report {
    int kind;  // one of the values below
    int value;
};
enum : int { kPid = 1, kForkFailed = 2, kExecFailed = 3 };

void sendReport(int fd, int kind, int value) {
    const Report r{kind, value};
    [[maybe_unused]] const ssize_t n = ::write(fd, &r, sizeof r);
}

}  // namespace

Result<std::string> FindExecutableFile(std::string_view name) {
    const std::string n(name);
    if (n.empty()) return Result<std::string>::failure(n, std::strerror(ENOENT));
    if (n.find('/') != std::string::npos) return executableAt(n);

    const char* env = std::getenv("PATH");
    const std::string path = env ? env : "/usr/local/bin:/usr/bin:/bin";
    std::size_t from = 0;
    while (from <= path.size()) {
        std::size_t to = path.find(':', from);
        if (to == std::string::npos) to = path.size();
        const std::string dir = path.substr(from, to - from);
        const auto found = executableAt((dir.empty() ? std::string(".") : dir) + "/" + n);
        if (found.ok()) return found;
        from = to + 1;
    }
    return Result<std::string>::failure(n, "no such program on PATH");
}

Result<TaskId> SpawnDetached(const Command& command) {
    // Everything the children need is made before fork: after it only plain system calls are
    // safe in a process with other threads.
    std::vector<char*> argv;
    for (const std::string& a : command.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const char* file = command.path.c_str();
    char** envp = environ;

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return Result<TaskId>::failure(command.path, std::strerror(errno));
    }
    const pid_t middle = ::fork();
    if (middle < 0) {
        const int e = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        return Result<TaskId>::failure(command.path, std::strerror(e));
    }
    if (middle == 0) {
        ::close(fds[0]);
        const pid_t child = ::fork();
        if (child < 0) {
            sendReport(fds[1], kForkFailed, errno);
            ::_exit(1);
        }
        if (child == 0) {
            // A session of its own, so the game outlives the launcher and its terminal.
            ::setsid();
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::signal(SIGPIPE, SIG_DFL);
            ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
            ::execve(file, argv.data(), envp);
            sendReport(fds[1], kExecFailed, errno);
            ::_exit(127);
        }
        sendReport(fds[1], kPid, child);
        ::_exit(0);
    }

    ::close(fds[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes when the program has been executed, or its child has given up.
    TaskId pid = 0;
    int error = 0;
    Report r{};
    for (;;) {
        const ssize_t n = ::read(fds[0], &r, sizeof r);
        if (n < 0 && errno == EINTR) continue;
        if (n != static_cast<ssize_t>(sizeof r)) break;
        if (r.kind == kPid) pid = r.value;
        if (r.kind == kForkFailed || r.kind == kExecFailed) error = r.value;
    }
    ::close(fds[0]);
    if (error != 0) return Result<TaskId>::failure(command.path, std::strerror(error));
    if (pid == 0) return Result<TaskId>::failure(command.path, "the program could not be started");
    return pid;
}

}  // namespace obrisk
