#include "settings/settings_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace obrisk {

Result<SettingsLock> SettingsLock::take(const std::filesystem::path& lockFile,
                                        std::chrono::milliseconds patience) {
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return Result<SettingsLock>::failure(lockFile.string(), std::strerror(errno));
    SettingsLock lock(fd);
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
