// Reading the settings file only when it is an ordinary file of a sane size, and knowing when it
// has changed since it was read: a FIFO, a device or a huge file where the settings should be
// must not hang, exhaust or be overwritten by the launcher.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/outcome.h"

namespace obrisk {

// Far beyond 35 map names and a directory; a larger file is not the launcher's.
inline constexpr std::uintmax_t kMaxSettingsFileSize = 16 * 1024 * 1024;

// What a file is, by the fields that change whenever its content may have changed.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    mode_t mode = 0;  // its type, which no change of content changes

    static FileIdentity of(const struct stat& st);
    bool operator==(const FileIdentity& other) const;
    // Whether its change time lies within `granularity` of now, so that a rewrite of the same
    // size within the same timestamp could still come unseen.
    bool changedWithin(long long granularityNs) const;
};

// How far apart two changes of a file in `folder` may be and still get the same change time: the
// kernel's clock tick on a local Linux file system, two seconds on FAT and on file systems whose
// times come from elsewhere (network, FUSE).
long long TimestampGranularityNs(const std::filesystem::path& folder);

// "not a regular file but a FIFO", or empty for a regular file.
std::string NotRegularReason(mode_t mode);

struct FileContent {
    std::string bytes;
    std::optional<FileIdentity> identity;  // none when there is no file
};

// The bytes of `file` (through links), or none when there is no file; fails for anything but a
// regular file, for one larger than kMaxSettingsFileSize, and for the system's read errors.
// `seenRegular`: the caller has just found a regular file there, which is then not looked at
// again before it is opened (only after).
Result<FileContent> ReadRegularFile(const std::filesystem::path& file, bool seenRegular = false);

// The same, with the bytes handed to `take` part by part as they are read, none of them kept
// here; the file's identity, none when there is no file.
Result<std::optional<FileIdentity>> ReadRegularFileInParts(
    const std::filesystem::path& file, const std::function<void(std::string_view)>& take,
    bool seenRegular = false);

// The identity of the file now, none when there is none; what cannot be looked at fails.
Result<std::optional<FileIdentity>> IdentityOf(const std::filesystem::path& file);

}  // namespace obrisk
