#include "settings/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/unique_fd.h"
#include "settings/regular_file.h"

namespace obrisk {
namespace {

int injected(const FaultInjector& fault, ReplaceStep step) {
    return fault ? fault(step) : 0;
}

// The file a symbolic link at `file` leads to, through every link; the new content goes there so
// that the link stays a link.
std::filesystem::path target(const std::filesystem::path& file) {
    std::filesystem::path p = file;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(p, ec)) return p;
        const std::filesystem::path next = std::filesystem::read_symlink(p, ec);
        if (ec) return p;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return p;
}

// Set when a folder stands where the temporary file goes: it is never removed, and the user is
// told what is in the way rather than only "File exists".
std::optional<Failure> folderAt(const std::filesystem::path& temp,
                                const std::filesystem::path& file) {
    struct stat st {};
    if (::lstat(temp.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    return Failure{file.string(),
                   "the folder \"" + temp.string() + "\" is in the way of the new settings file"};
}

}  // namespace

std::filesystem::path TemporaryFileFor(const std::filesystem::path& file) {
    std::filesystem::path t = file;
    t += ".new";
    return t;
}

Result<Replaced> ReplaceFile(const std::filesystem::path& file, std::string_view content,
                             const FaultInjector& fault) {
    const std::filesystem::path real = target(file);
    const std::filesystem::path temp = TemporaryFileFor(real);
    const auto fail = [&](int error) {
        ::unlink(temp.c_str());
        return Result<Replaced>::failure(file.string(), std::strerror(error));
    };

    struct stat old {};
    const bool hadFile = ::stat(real.c_str(), &old) == 0;
    // Only a file is ever replaced: a rename over a device or a FIFO would replace the node.
    if (hadFile) {
        if (const std::string why = NotRegularReason(old.st_mode); !why.empty()) {
            return Result<Replaced>::failure(file.string(), why);
        }
    }
    // A temporary file left by a killed writer is replaced, not appended to.
    if (std::optional<Failure> inTheWay = folderAt(temp, file))
        return Result<Replaced>::failure(std::move(*inTheWay));
    ::unlink(temp.c_str());
    UniqueFd fd(
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, hadFile ? 0600 : 0666));
    if (fd.get() < 0) {
        const int error = errno;
        if (std::optional<Failure> inTheWay = folderAt(temp, file))
            return Result<Replaced>::failure(std::move(*inTheWay));
        return Result<Replaced>::failure(file.string(), std::strerror(error));
    }
    if (hadFile && ::fchmod(fd.get(), old.st_mode & 07777) != 0) return fail(errno);

    std::size_t done = 0;
    while (done < content.size()) {
        if (const int e = injected(fault, ReplaceStep::Write)) return fail(e);
        const ssize_t n = ::write(fd.get(), content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        if (n == 0) return fail(EIO);
        done += static_cast<std::size_t>(n);
    }
    if (content.empty()) {
        if (const int e = injected(fault, ReplaceStep::Write)) return fail(e);
    }
    struct stat written {};
    if (::fstat(fd.get(), &written) != 0) return fail(errno);
    if (static_cast<std::size_t>(written.st_size) != content.size()) return fail(EIO);
    if (const int e = injected(fault, ReplaceStep::Sync)) return fail(e);
    if (::fsync(fd.get()) != 0) return fail(errno);
    if (::close(fd.release()) != 0) return fail(errno);

    if (const int e = injected(fault, ReplaceStep::Rename)) return fail(e);
    if (::rename(temp.c_str(), real.c_str()) != 0) return fail(errno);

    // The new content is in place from here on; what can still fail is only its durability.
    Replaced replaced;
    const std::filesystem::path folder = real.has_parent_path() ? real.parent_path() : ".";
    int error = injected(fault, ReplaceStep::SyncFolder);
    if (error == 0) {
        UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.get() < 0 || ::fsync(dir.get()) != 0) error = errno;
    }
    if (error != 0) replaced.notYetSafe = Failure{file.string(), std::strerror(error)};
    return replaced;
}

}  // namespace obrisk
