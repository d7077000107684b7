#include "platform/posix_program_places.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/byte_positions.h"
#include "platform/posix_spawn_detached.h"
#include "platform/unique_fd.h"
#include "platform/windows_executable.h"
#include "platform/wine_drives.h"

namespace obrisk {
namespace {

Result<EntryKind> kindAt(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int e = errno;
        return Result<EntryKind>::failure(
            path, std::strerror(e), e == ENOENT || e == ENOTDIR ? Cause::NotFound : Cause::Other);
    }
    if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
    if (S_ISFIFO(st.st_mode)) return EntryKind::Fifo;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return EntryKind::Device;
    if (S_ISSOCK(st.st_mode)) return EntryKind::Socket;
    return S_ISREG(st.st_mode) ? EntryKind::File : EntryKind::Other;
}

bool startsWithMz(const std::string& path) {
    // Non-blocking: what was a file a moment ago may be a FIFO now.
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    char mz[2] = {};
    return fd.get() >= 0 && ::read(fd.get(), mz, 2) == 2 && mz[0] == 'M' && mz[1] == 'Z';
}

}  // namespace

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

bool PosixProgramPlaces::isFolder(std::string_view folder) {
    const auto path = local(folder);
    struct stat st {};
    return path && ::stat(path->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<Failure> PosixProgramPlaces::unreachable(std::string_view folder) {
    const Result<EntryKind> why = kindOf(std::string(folder));
    if (why.ok() || why.failure().cause == Cause::NotFound || why.failure().cause == Cause::Other)
        return std::nullopt;
    return why.failure();
}

Result<EntryKind> PosixProgramPlaces::kindOf(const std::string& file) {
    if (IsDrivePath(file)) {
        const auto found = ResolveDrivePath(file, prefix_);
        if (!found.ok()) return Result<EntryKind>::failure(found.failure());
        if (!found.value().found) {
            return Result<EntryKind>::failure(file, std::strerror(ENOENT), Cause::NotFound);
        }
    }
    return kindAt(*local(file));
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
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && st.st_size == 0) {
        return Result<std::string>::failure(file, "is empty");
    }
    // A Windows program needs only to be readable: Wine runs it.
    machine = WindowsProgramMachine(path);
    if (machine) return path;
    if (startsWithMz(path)) return Result<std::string>::failure(file, "is not a Windows program");
    if (::access(path.c_str(), X_OK) != 0) {
        return Result<std::string>::failure(file, std::strerror(EACCES));
    }
    return path;
}

Result<std::string> PosixProgramPlaces::search(std::string_view name) {
    auto found = FindExecutableFile(name);
    machine = found.ok() ? WindowsProgramMachine(found.value()) : std::nullopt;
    return found;
}

}  // namespace obrisk
