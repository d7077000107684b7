#include "platform/windows_executable.h"

#include "platform/file_reader.h"
#include "platform/pe_header.h"

namespace obrisk {

bool IsWindowsProgram(const std::string& path) {
    return WindowsProgramMachine(path).has_value();
}

std::optional<std::uint16_t> WindowsProgramMachine(const std::string& path) {
    // The reader opens without blocking: a FIFO named like the game cannot hold the launcher.
    static const std::unique_ptr<FileReader> files = makeNativeFileReader();
    return ReadPeMachineField(*files, path);
}

}  // namespace obrisk
