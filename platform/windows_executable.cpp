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
    return WindowsProgramMachine(path).has_value();
}

std::optional<std::uint16_t> WindowsProgramMachine(const std::string& path) {
    // Non-blocking, so that a FIFO named like the game cannot hold the launcher in open().
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    unsigned char dos[64];
    if (!readAt(fd.get(), dos, sizeof dos, 0) || dos[0] != 'M' || dos[1] != 'Z') return {};
    // e_lfanew, little-endian: where the PE signature stands.
    const std::uint32_t pe =
        dos[60] | dos[61] << 8 | dos[62] << 16 | static_cast<std::uint32_t>(dos[63]) << 24;
    if (pe < sizeof dos || static_cast<off_t>(pe) > st.st_size - 4) return {};
    // The signature and the machine after it; a file cut short after the signature still is one.
    unsigned char header[6] = {};
    const ssize_t n = ::pread(fd.get(), header, sizeof header, pe);
    if (n < 4 || header[0] != 'P' || header[1] != 'E' || header[2] != 0 || header[3] != 0)
        return {};
    return n == 6 ? static_cast<std::uint16_t>(header[4] | header[5] << 8) : std::uint16_t{0};
}

}  // namespace obrisk
