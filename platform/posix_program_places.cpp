#include "platform/posix_program_places.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/byte_positions.h"
#include "platform/pe_header.h"
#include "platform/posix_entry_kind.h"
#include "platform/posix_long_names.h"
#include "platform/posix_spawn_detached.h"
#include "platform/unique_fd.h"
#include "platform/windows_executable.h"
#include "platform/wine_drives.h"

namespace obrisk {
namespace {

Result<EntryKind> kindAt(const std::string& path, int error, const struct stat& st) {
    if (error != 0) {
        return Result<EntryKind>::failure(
            path, std::strerror(error),
            error == ENOENT || error == ENOTDIR ? Cause::NotFound : Cause::Other);
    }
    return EntryKindOfMode(st.st_mode);
}

// The file's first bytes, from one opening; `opened` gets what the opened file is.
FileStart readStart(const std::string& path, struct stat& opened) {
    FileStart start;
    // Non-blocking: what was a file a moment ago may be a FIFO now.
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat& st = opened;
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        st = {};
        return start;
    }
    char dos[kDosHeaderSize] = {};
    const ssize_t n = ::pread(fd.get(), dos, sizeof dos, 0);
    start.mz = n >= 2 && dos[0] == 'M' && dos[1] == 'Z';
    if (n != static_cast<ssize_t>(sizeof dos)) return start;
    const auto at = PeSignatureOffset(std::string_view(dos, sizeof dos),
                                      static_cast<std::uint64_t>(st.st_size));
    if (!at) return start;
    char pe[kPeMachineSize] = {};
    const ssize_t m = ::pread(fd.get(), pe, sizeof pe, static_cast<off_t>(*at));
    if (m > 0)
        start.machine = PeMachineAfterSignature(std::string_view(pe, static_cast<std::size_t>(m)));
    return start;
}

bool same(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether `t` lies a second or more before now: file times move in ticks of the kernel's coarse
// clock, so a change within the tick of the time seen could leave it as it was.
bool settled(const timespec& t) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - t.tv_sec > 1 || (now.tv_sec - t.tv_sec == 1 && now.tv_nsec >= t.tv_nsec);
}

// More programs than this looked up in one run is no player's use: then all are read again.
constexpr std::size_t kKeptStarts = 16;

}  // namespace

std::optional<FileStart> FileStarts::find(const std::string& path, const struct stat& now) const {
    const auto it = kept_.find(path);
    if (it == kept_.end()) return std::nullopt;
    const struct stat& was = it->second.st;
    if (was.st_dev != now.st_dev || was.st_ino != now.st_ino || was.st_size != now.st_size ||
        !same(was.st_mtim, now.st_mtim) || !same(was.st_ctim, now.st_ctim)) {
        return std::nullopt;
    }
    return it->second.start;
}

void FileStarts::keep(const std::string& path, const struct stat& read, const FileStart& start) {
    if (!S_ISREG(read.st_mode) || !settled(read.st_mtim) || !settled(read.st_ctim)) {
        kept_.erase(path);
        return;
    }
    if (kept_.size() >= kKeptStarts && !kept_.contains(path)) kept_.clear();
    kept_[path] = Kept{read, start};
}

std::vector<std::size_t> PosixProgramPlaces::separators(std::string_view line) const {
    const std::size_t start = line.find_first_not_of(" \t\"");
    const bool drive = start != std::string_view::npos && IsDrivePath(line.substr(start));
    return PositionsOf(line, '/', drive ? '\\' : '/');
}

std::optional<std::string> PosixProgramPlaces::local(std::string_view path) const {
    if (IsDrivePath(path)) {
        const auto found = ResolveDrivePath(path, prefix_);
        if (!found.ok()) return std::nullopt;
        return found.value().linuxPath;
    }
    std::string p(path);
    if (p.front() != '/' && !base_.empty()) p = base_ + "/" + p;
    return p;
}

const PosixProgramPlaces::Answer& PosixProgramPlaces::statOf(const std::string& path) {
    if (const auto it = answers_.find(path); it != answers_.end()) return it->second;
    Answer a;
    if (::stat(path.c_str(), &a.st) != 0) a.error = errno;
    return answers_.emplace(path, a).first->second;
}

bool PosixProgramPlaces::isFolder(std::string_view folder) {
    // Known from its text alone, without mapping a drive path of 300,000 characters first.
    if (NamesNoPosixEntry(folder)) return false;
    const auto path = local(folder);
    if (!path) return false;
    const Answer& a = statOf(*path);
    return a.error == 0 && S_ISDIR(a.st.st_mode);
}

bool PosixProgramPlaces::nothingBelowMissing(std::string_view line) const {
    // The kernel resolves a Linux path a name at a time; drive paths go through Wine's names.
    const std::size_t start = line.find_first_not_of(" \t\"");
    return start != std::string_view::npos && !IsDrivePath(line.substr(start));
}

std::optional<Failure> PosixProgramPlaces::unreachable(std::string_view folder) {
    // Only a drive path's prefix or drive can be out of reach: a missing name, or any other
    // answer about the folder itself, is not.
    if (!IsDrivePath(folder)) return std::nullopt;
    return DriveUnreachable(folder, prefix_);
}

Result<EntryKind> PosixProgramPlaces::kindOf(const std::string& file) {
    if (IsDrivePath(file)) {
        const auto found = ResolveDrivePath(file, prefix_);
        if (!found.ok()) return Result<EntryKind>::failure(found.failure());
        if (!found.value().found) {
            return Result<EntryKind>::failure(file, std::strerror(ENOENT), Cause::NotFound);
        }
    }
    const std::string path = *local(file);
    const Answer& a = statOf(path);
    return kindAt(path, a.error, a.st);
}

Result<std::string> PosixProgramPlaces::runnable(const std::string& file, EntryKind kind) {
    const std::string path = *local(file);
    switch (kind) {
        case EntryKind::File:
            break;
        case EntryKind::Folder:
            return Result<std::string>::failure(file, "is a folder");
        default:
            return Result<std::string>::failure(file, std::string("is ") + KindWord(kind));
    }
    const Answer& seen = statOf(path);
    if (seen.error == 0 && seen.st.st_size == 0) {
        return Result<std::string>::failure(file, "is empty");
    }
    // A Windows program needs only to be readable: Wine runs it.
    const FileStart start = startOf(path, seen);
    machine = start.machine;
    if (machine) return path;
    if (start.mz) return Result<std::string>::failure(file, "is not a Windows program");
    if (::access(path.c_str(), X_OK) != 0) {
        return Result<std::string>::failure(file, std::strerror(EACCES));
    }
    return path;
}

FileStart PosixProgramPlaces::startOf(const std::string& path, const Answer& seen) {
    if (starts_ && seen.error == 0) {
        if (const auto kept = starts_->find(path, seen.st)) return *kept;
    }
    struct stat opened {};
    const FileStart start = readStart(path, opened);
    if (starts_) starts_->keep(path, opened, start);
    return start;
}

Result<std::string> PosixProgramPlaces::search(std::string_view name) {
    auto found = FindExecutableFile(name);
    machine = found.ok() ? WindowsProgramMachine(found.value()) : std::nullopt;
    return found;
}

}  // namespace obrisk
