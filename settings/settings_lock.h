// The lock that lets one running copy of the launcher at a time change the settings file: an
// advisory flock on a file of its own, which the kernel lets go when the holder dies, so a kill
// never leaves a lock to wait for.
#pragma once

#include <chrono>
#include <filesystem>

#include "platform/outcome.h"

namespace obrisk {

inline constexpr std::string_view kSettingsInUse = "the settings are in use by another program";

class SettingsLock {
  public:
    // Waits for the lock up to `patience` (no wait at all for zero). Fails with kSettingsInUse
    // when another process holds it that long, or with the system's reason for the lock file.
    static Result<SettingsLock> take(const std::filesystem::path& lockFile,
                                     std::chrono::milliseconds patience);

    SettingsLock(SettingsLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    SettingsLock& operator=(SettingsLock&&) = delete;
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;
    ~SettingsLock();

  private:
    explicit SettingsLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace obrisk
