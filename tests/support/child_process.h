// Other processes for tests: run one to its end and take its output, or start one to kill later.
// Started from an argument list with execvp, never through a shell.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace obrisk::test {

struct Finished {
    int exitCode = -1;
    std::string out;
};

// Starts `args`, its output into `outFd` when that is not -1, in a process group of its own, so
// that kill(-pid, ...) also ends what it started.
inline pid_t start(const std::vector<std::string>& args, int outFd = -1) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        if (outFd >= 0) ::dup2(outFd, STDOUT_FILENO);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

inline int waitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline Finished run(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = start(args, fds[1]);
    ::close(fds[1]);
    Finished f;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) f.out.append(buffer, n);
    ::close(fds[0]);
    f.exitCode = waitFor(pid);
    return f;
}

// The same program run as the unprivileged user nobody: CI runs as root, whom no permission stops.
inline std::vector<std::string> asNobody(std::vector<std::string> args) {
    args.insert(args.begin(),
                {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"});
    return args;
}

}  // namespace obrisk::test
