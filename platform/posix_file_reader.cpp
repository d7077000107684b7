// The file reader on POSIX: everything is looked at with stat before it is opened, and opened
// without blocking, so that a FIFO or a device where a file should be never holds the launcher.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/file_reader.h"
#include "platform/posix_entry_kind.h"
#include "platform/unique_fd.h"

namespace obrisk {
namespace {

std::int64_t ns(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

Entry entryOf(std::string name, const struct stat& st) {
    return Entry{std::move(name), EntryKindOfMode(st.st_mode),
                 Stamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                       static_cast<std::uint64_t>(st.st_size), ns(st.st_mtim), ns(st.st_ctim)}};
}

Cause causeOf(int error) {
    return error == ENOENT || error == ENOTDIR ? Cause::NotFound : Cause::Other;
}

template <class T>
Result<T> systemFailure(const std::string& subject) {
    const int error = errno;
    return Result<T>::failure(subject, std::strerror(error), causeOf(error));
}

std::string notRegular(EntryKind kind) {
    return std::string("it is not a regular file but ") + KindWord(kind);
}

// `file` opened for reading, and its size. Looked at first so that no device is ever opened,
// and opened without blocking so that a FIFO put there in between cannot hold the caller in
// open().
Outcome openRegular(const std::string& file, UniqueFd& fd, std::uint64_t& size) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return systemFailure<Done>(file);
    if (!S_ISREG(st.st_mode)) {
        return Outcome::failure(file, notRegular(EntryKindOfMode(st.st_mode)));
    }
    fd = UniqueFd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return systemFailure<Done>(file);
    if (::fstat(fd.get(), &st) != 0) return systemFailure<Done>(file);
    if (!S_ISREG(st.st_mode)) {
        return Outcome::failure(file, notRegular(EntryKindOfMode(st.st_mode)));
    }
    size = static_cast<std::uint64_t>(st.st_size);
    return success();
}

// Up to `length` bytes from `offset` of the open `file` of `size` bytes, never past its end.
Result<std::string> readOpened(int fd, std::uint64_t size, const std::string& file,
                               std::uint64_t offset, std::size_t length) {
    if (offset >= size || offset > static_cast<std::uint64_t>(LLONG_MAX)) return std::string();
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(length, size - offset)),
                      '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done,
                                  static_cast<off_t>(offset + done));
        if (n == 0) break;  // shorter now than it was a moment ago
        if (n < 0) {
            if (errno == EINTR) continue;
            return systemFailure<std::string>(file);
        }
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

class PosixFileReader final : public FileReader {
  public:
    Result<std::vector<Entry>> list(const std::string& folder) override {
        const UniqueFd fd(
            ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (fd.get() < 0) return systemFailure<std::vector<Entry>>(folder);
        const int walker = ::dup(fd.get());
        if (walker < 0) return systemFailure<std::vector<Entry>>(folder);
        DIR* dir = ::fdopendir(walker);
        if (!dir) {
            ::close(walker);
            return systemFailure<std::vector<Entry>>(folder);
        }
        std::vector<Entry> entries;
        for (;;) {
            errno = 0;
            const dirent* d = ::readdir(dir);
            if (!d) break;
            const std::string_view name = d->d_name;
            if (name == "." || name == "..") continue;
            struct stat st {};
            // A dangling link or an entry gone since the listing is not there.
            if (::fstatat(fd.get(), d->d_name, &st, 0) != 0) continue;
            entries.push_back(entryOf(std::string(name), st));
        }
        const int error = errno;
        ::closedir(dir);
        if (error != 0) {
            return Result<std::vector<Entry>>::failure(folder, std::strerror(error));
        }
        return entries;
    }

    Result<Entry> look(const std::string& path) override {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return systemFailure<Entry>(path);
        return entryOf(path, st);
    }

    Result<std::string> read(const std::string& file, std::uint64_t offset,
                             std::size_t length) override {
        UniqueFd fd;
        std::uint64_t size = 0;
        if (const Outcome opened = openRegular(file, fd, size); !opened.ok()) {
            return Result<std::string>::failure(opened.failure());
        }
        return readOpened(fd.get(), size, file, offset, length);
    }

    Outcome readEach(const std::string& file,
                     const std::function<void(const ReadAt&)>& reads) override {
        UniqueFd fd;
        std::uint64_t size = 0;
        if (const Outcome opened = openRegular(file, fd, size); !opened.ok()) return opened;
        reads([&](std::uint64_t offset, std::size_t length) {
            return readOpened(fd.get(), size, file, offset, length);
        });
        return success();
    }

    Result<std::string> resolve(const std::string& path) override {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved) return systemFailure<std::string>(path);
        std::string out = resolved;
        std::free(resolved);
        return out;
    }

    std::string join(std::string_view folder, std::string_view name) const override {
        std::string path(folder);
        if (!path.empty() && path.back() != '/') path += '/';
        return path.append(name);
    }
};

}  // namespace

EntryKind EntryKindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return EntryKind::File;
    if (S_ISDIR(mode)) return EntryKind::Folder;
    if (S_ISFIFO(mode)) return EntryKind::Fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return EntryKind::Device;
    if (S_ISSOCK(mode)) return EntryKind::Socket;
    return EntryKind::Other;
}

std::unique_ptr<FileReader> makeNativeFileReader() {
    return std::make_unique<PosixFileReader>();
}

}  // namespace obrisk
