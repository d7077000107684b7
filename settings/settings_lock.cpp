#include "settings/settings_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "settings/regular_file.h"

namespace obrisk {

Result<SettingsLock> SettingsLock::take(const std::filesystem::path& lockFile,
                                        std::chrono::milliseconds patience) {
    const auto fail = [&](const std::string& why) {
        return Result<SettingsLock>::failure(lockFile.string(), why);
    };
    // Only a file of its own is locked: never a device, FIFO or socket that stands there, and
    // never through a link, which would make its target wherever it points.
    struct stat st {};
    if (::lstat(lockFile.c_str(), &st) == 0) {
        if (const std::string why = NotRegularReason(st.st_mode); !why.empty()) return fail(why);
    }
    const int fd = ::open(lockFile.c_str(),
                          O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == ELOOP) return fail(NotRegularReason(S_IFLNK));
    if (fd < 0) return fail(std::strerror(errno));
    SettingsLock lock(fd);
    if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
    if (const std::string why = NotRegularReason(st.st_mode); !why.empty()) return fail(why);
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return lock;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return Result<SettingsLock>::failure(lockFile.string(), std::strerror(errno));
        if (std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return Result<SettingsLock>::failure(lockFile.string(), std::string(kSettingsInUse));
}

SettingsLock::~SettingsLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace obrisk
