#include "platform/windows_executable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "platform/unique_fd.h"

namespace obrisk {
namespace {

bool readAt(int fd, void* into, std::size_t size, off_t at) {
    return ::pread(fd, into, size, at) == static_cast<ssize_t>(size);
}

}  // namespace

bool IsWindowsProgram(const std::string& path) {
    // Non-blocking, so that a FIFO named like the game cannot hold the launcher in open().
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    unsigned char dos[64];
    if (!readAt(fd.get(), dos, sizeof dos, 0) || dos[0] != 'M' || dos[1] != 'Z') return false;
    // e_lfanew, little-endian: where the PE signature stands.
    const std::uint32_t pe =
        dos[60] | dos[61] << 8 | dos[62] << 16 | static_cast<std::uint32_t>(dos[63]) << 24;
    if (pe < sizeof dos || static_cast<off_t>(pe) > st.st_size - 4) return false;
    unsigned char signature[4];
    return readAt(fd.get(), signature, sizeof signature, pe) && signature[0] == 'P' &&
           signature[1] == 'E' && signature[2] == 0 && signature[3] == 0;
}

}  // namespace obrisk
