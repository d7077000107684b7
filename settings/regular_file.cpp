#include "settings/regular_file.h"

#include <fcntl.h>
#include <sys/vfs.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/unique_fd.h"

namespace obrisk {
namespace {

long long ns(const timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

Result<FileContent> failure(const std::filesystem::path& file, const std::string& reason) {
    return Result<FileContent>::failure(file.string(), reason);
}

std::string tooLarge() {
    return "it is larger than " + std::to_string(kMaxSettingsFileSize / (1024 * 1024)) +
           " MB, too large to be the launcher's settings";
}

}  // namespace

FileIdentity FileIdentity::of(const struct stat& st) {
    return FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

bool FileIdentity::operator==(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && size == o.size &&
           ns(modified) == ns(o.modified) && ns(changed) == ns(o.changed);
}

bool FileIdentity::changedWithin(long long granularityNs) const {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return ns(now) - ns(changed) <= granularityNs;
}

long long TimestampGranularityNs(const std::filesystem::path& folder) {
    constexpr long long kCoarsest = 2'000'000'000;
    struct statfs fs {};
    if (::statfs(folder.c_str(), &fs) != 0) return kCoarsest;
    switch (static_cast<unsigned long>(fs.f_type)) {
        case 0x4d44:      // FAT
        case 0x2011BAB0:  // exFAT
        case 0x6969:      // NFS
        case 0xFF534D42:  // CIFS
        case 0xFE534D42:  // SMB2
        case 0x65735546:  // FUSE
            return kCoarsest;
        default:
            break;
    }
    // Local file systems take their times from the coarse clock, one tick at a time; twice that
    // leaves room for a tick that has just begun.
    timespec tick{};
    if (::clock_getres(CLOCK_REALTIME_COARSE, &tick) != 0) return kCoarsest;
    return 2 * ns(tick);
}

std::string NotRegularReason(mode_t mode) {
    if (S_ISREG(mode)) return {};
    const char* kind = S_ISFIFO(mode)   ? "a FIFO"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                       : S_ISDIR(mode)  ? "a directory"
                       : S_ISLNK(mode)  ? "a symbolic link"
                                        : "something else";
    return std::string("it is not a regular file but ") + kind;
}

Result<std::optional<FileIdentity>> IdentityOf(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) return std::optional<FileIdentity>();
        return Result<std::optional<FileIdentity>>::failure(file.string(), std::strerror(errno));
    }
    return std::optional<FileIdentity>(FileIdentity::of(st));
}

Result<FileContent> ReadRegularFile(const std::filesystem::path& file) {
    // Looked at before it is opened, so that no device is ever opened; and opened without
    // blocking, so that a FIFO put there in between cannot hold the launcher in open().
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        // No file yet, or no folder yet, is an empty store.
        if (errno == ENOENT) return FileContent{};
        return failure(file, std::strerror(errno));
    }
    if (const std::string why = NotRegularReason(st.st_mode); !why.empty()) {
        return failure(file, why);
    }
    const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return FileContent{};
        return failure(file, std::strerror(errno));
    }
    if (::fstat(fd.get(), &st) != 0) return failure(file, std::strerror(errno));
    if (const std::string why = NotRegularReason(st.st_mode); !why.empty()) {
        return failure(file, why);
    }
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxSettingsFileSize) {
        return failure(file, tooLarge());
    }
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);

    FileContent content;
    content.identity = FileIdentity::of(st);
    content.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n > 0) {
            content.bytes.append(buffer, static_cast<std::size_t>(n));
            // A file that grows while it is read is held to the same bound.
            if (content.bytes.size() > kMaxSettingsFileSize) return failure(file, tooLarge());
        } else if (n == 0) {
            return content;
        } else if (errno != EINTR) {
            return failure(file, std::strerror(errno));
        }
    }
}

}  // namespace obrisk
