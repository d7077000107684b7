#include "platform/posix_spawn_detached.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/child_reaper.h"

extern char** environ;

namespace obrisk {
namespace {

Cause causeOf(int error) {
    return error == ENOENT || error == ENOTDIR ? Cause::NotFound : Cause::Other;
}

Result<std::string> executableAt(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        Failure f(path, std::strerror(errno), causeOf(errno));
        // Missing from a folder that is there: the name the user most likely meant.
        const std::size_t slash = path.rfind('/');
        struct stat folder {};
        if (errno == ENOENT && slash != std::string::npos) {
            const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
            if (::stat(parent.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode))
                f.lookedIn = parent;
        }
        return Result<std::string>::failure(std::move(f));
    }
    if (S_ISDIR(st.st_mode)) return Result<std::string>::failure(path, std::strerror(EISDIR));
    if (!S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0) {
        return Result<std::string>::failure(path, std::strerror(EACCES));
    }
    return path;
}

class SpawnAttributes {
  public:
    SpawnAttributes() {
        ::posix_spawnattr_init(&attr_);
        // A session of its own, so the game outlives the launcher and its terminal; and none of
        // the launcher's blocked or ignored signals (SIGPIPE, SIGXFSZ) carried into it.
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        ::posix_spawnattr_setsigmask(&attr_, &none);
        ::posix_spawnattr_setsigdefault(&attr_, &all);
        ::posix_spawnattr_setflags(
            &attr_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { ::posix_spawnattr_destroy(&attr_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &attr_; }

  private:
    posix_spawnattr_t attr_;
};

class SpawnFileActions {
  public:
    SpawnFileActions() {
        ::posix_spawn_file_actions_init(&actions_);
        // Only the standard three reach the game: the launcher's own files and sockets stay its.
        ::posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    }
    ~SpawnFileActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;
    const posix_spawn_file_actions_t* get() const { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

std::vector<char*> pointersTo(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

Result<pid_t> spawnWith(const Command& command, char* const* environment,
                        const posix_spawn_file_actions_t* actions) {
    std::vector<char*> argv = pointersTo(command.argv);
    static const SpawnAttributes attributes;
    pid_t pid = 0;
    // glibc's posix_spawn returns the exec's own error, after it has reaped the failed child.
    if (const int e = ::posix_spawn(&pid, command.path.c_str(), actions, attributes.get(),
                                    argv.data(), environment);
        e != 0) {
        return Result<pid_t>::failure(command.path, std::strerror(e), causeOf(e));
    }
    return pid;
}

Result<TaskId> spawn(const Command& command, char* const* environment) {
    static const SpawnFileActions actions;
    const auto pid = spawnWith(command, environment, actions.get());
    if (!pid.ok()) return Result<TaskId>::failure(pid.failure());
    ReapWhenEnded(pid.value());
    return pid.value();
}

}  // namespace

Result<std::string> FindExecutableFile(std::string_view name) {
    const std::string n(name);
    if (n.empty()) return Result<std::string>::failure(n, std::strerror(ENOENT), Cause::NotFound);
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
    return Result<std::string>::failure(n, "no such program on PATH", Cause::NotFound);
}

Result<TaskId> SpawnDetached(const Command& command) {
    return spawn(command, environ);
}

Result<TaskId> SpawnDetached(const Command& command, const std::vector<std::string>& environment) {
    return spawn(command, pointersTo(environment).data());
}

namespace {

Result<Spawned> spawnFollowed(const Command& command, char* const* environment, bool pipeOutput) {
    Spawned spawned;
    UniqueFd writeEnd;
    if (pipeOutput) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
            return Result<Spawned>::failure(command.path, std::strerror(errno));
        }
        spawned.output = UniqueFd(ends[0]);
        writeEnd = UniqueFd(ends[1]);
        // The child's end blocks as a terminal would; only the launcher's read end must not.
        ::fcntl(writeEnd.get(), F_SETFL, 0);
    }
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (pipeOutput) ::posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), 1);
    ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    const auto pid = spawnWith(command, environment, &actions);
    ::posix_spawn_file_actions_destroy(&actions);
    if (!pid.ok()) return Result<Spawned>::failure(pid.failure());
    spawned.pid = pid.value();
    return spawned;
}

}  // namespace

Result<Spawned> SpawnFollowed(const Command& command, const std::vector<std::string>& environment,
                              bool pipeOutput) {
    return spawnFollowed(command, pointersTo(environment).data(), pipeOutput);
}

Result<Spawned> SpawnFollowed(const Command& command, bool pipeOutput) {
    return spawnFollowed(command, environ, pipeOutput);
}

}  // namespace obrisk
