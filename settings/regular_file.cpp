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
    return FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim, st.st_mode};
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

namespace {

// The file open for reading, with what fstat says of it, or none when there is no file.
struct Opened {
    UniqueFd fd;
    struct stat st {};
};

Result<std::optional<Opened>> openRegular(const std::filesystem::path& file, bool seenRegular) {
    using R = Result<std::optional<Opened>>;
    // Looked at before it is opened, so that no device is ever opened (unless the caller has just
    // looked); and opened without blocking, so that a FIFO put there in between cannot hold the
    // launcher in open().
    if (!seenRegular) {
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0) {
            // No file yet, or no folder yet, is an empty store.
            if (errno == ENOENT) return std::optional<Opened>();
            return R::failure(file.string(), std::strerror(errno));
        }
        if (const std::string why = NotRegularReason(st.st_mode); !why.empty())
            return R::failure(file.string(), why);
    }
    Opened opened{UniqueFd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC))};
    if (opened.fd.get() < 0) {
        if (errno == ENOENT) return std::optional<Opened>();
        return R::failure(file.string(), std::strerror(errno));
    }
    if (::fstat(opened.fd.get(), &opened.st) != 0)
        return R::failure(file.string(), std::strerror(errno));
    if (const std::string why = NotRegularReason(opened.st.st_mode); !why.empty())
        return R::failure(file.string(), why);
    if (static_cast<std::uintmax_t>(opened.st.st_size) > kMaxSettingsFileSize)
        return R::failure(file.string(), tooLarge());
    ::fcntl(opened.fd.get(), F_SETFL, ::fcntl(opened.fd.get(), F_GETFL) & ~O_NONBLOCK);
    return std::optional<Opened>(std::move(opened));
}

// Up to `room` bytes into `into`; 0 at the end of the file, -1 on a read error (errno says).
ssize_t readSome(int fd, char* into, std::size_t room) {
    for (;;) {
        const ssize_t n = ::read(fd, into, room);
        if (n >= 0 || errno != EINTR) return n;
    }
}

}  // namespace

Result<FileContent> ReadRegularFile(const std::filesystem::path& file, bool seenRegular) {
    Result<std::optional<Opened>> opened = openRegular(file, seenRegular);
    if (!opened.ok()) return Result<FileContent>::failure(opened.failure());
    if (!opened.value()) return FileContent{};
    const int fd = opened.value()->fd.get();
    FileContent content;
    content.identity = FileIdentity::of(opened.value()->st);
    // Straight into its place, at the size it has; then on, in case it has grown meanwhile.
    content.bytes.resize(static_cast<std::size_t>(opened.value()->st.st_size));
    std::size_t got = 0;
    while (got < content.bytes.size()) {
        const ssize_t n = readSome(fd, content.bytes.data() + got, content.bytes.size() - got);
        if (n < 0) return failure(file, std::strerror(errno));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    content.bytes.resize(got);
    if (got < static_cast<std::size_t>(opened.value()->st.st_size)) return content;
    char buffer[4096];
    for (;;) {
        const ssize_t n = readSome(fd, buffer, sizeof buffer);
        if (n < 0) return failure(file, std::strerror(errno));
        if (n == 0) return content;
        content.bytes.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read is held to the same bound.
        if (content.bytes.size() > kMaxSettingsFileSize) return failure(file, tooLarge());
    }
}

Result<std::optional<FileIdentity>> ReadRegularFileInParts(
    const std::filesystem::path& file, const std::function<void(std::string_view)>& take,
    bool seenRegular) {
    using R = Result<std::optional<FileIdentity>>;
    Result<std::optional<Opened>> opened = openRegular(file, seenRegular);
    if (!opened.ok()) return R::failure(opened.failure());
    if (!opened.value()) return std::optional<FileIdentity>();
    // Small parts, read into the same few pages again and again: a large file then costs no
    // memory of its own.
    char buffer[65536];
    std::uintmax_t total = 0;
    for (;;) {
        const ssize_t n = readSome(opened.value()->fd.get(), buffer, sizeof buffer);
        if (n < 0) return R::failure(file.string(), std::strerror(errno));
        if (n == 0) return std::optional<FileIdentity>(FileIdentity::of(opened.value()->st));
        total += static_cast<std::uintmax_t>(n);
        if (total > kMaxSettingsFileSize) return R::failure(file.string(), tooLarge());
        take(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
}

}  // namespace obrisk
