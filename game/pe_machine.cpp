#include "game/pe_machine.h"

namespace obrisk::game {
namespace {

std::uint32_t byteAt(std::string_view bytes, std::size_t i) {
    return static_cast<unsigned char>(bytes[i]);
}

}  // namespace

const char* MachineWord(Machine machine) {
    switch (machine) {
        case Machine::I386:
            return "32-bit";
        case Machine::Amd64:
            return "64-bit";
        case Machine::Other:
            return "for another processor";
        case Machine::NotWindows:
            break;
    }
    return "not a Windows program";
}

std::optional<std::uint64_t> PeSignatureOffset(std::string_view dos, std::uint64_t fileSize) {
    if (dos.size() < kDosHeaderSize || dos[0] != 'M' || dos[1] != 'Z') return std::nullopt;
    // e_lfanew, little-endian.
    const std::uint64_t at =
        byteAt(dos, 60) | byteAt(dos, 61) << 8 | byteAt(dos, 62) << 16 | byteAt(dos, 63) << 24;
    if (at < kDosHeaderSize || at + kPeMachineSize > fileSize) return std::nullopt;
    return at;
}

Machine PeMachineOf(std::string_view signature) {
    if (signature.size() < kPeMachineSize ||
        signature.substr(0, 4) != std::string_view("PE\0\0", 4)) {
        return Machine::NotWindows;
    }
    switch (byteAt(signature, 4) | byteAt(signature, 5) << 8) {
        case 0x14c:
            return Machine::I386;
        case 0x8664:
            return Machine::Amd64;
        default:
            return Machine::Other;
    }
}

Machine ReadPeMachine(FileReader& files, const std::string& file) {
    const Result<Entry> seen = files.look(file);
    if (!seen.ok() || seen.value().kind != EntryKind::File) return Machine::NotWindows;
    const Result<std::string> dos = files.read(file, 0, kDosHeaderSize);
    if (!dos.ok()) return Machine::NotWindows;
    const std::optional<std::uint64_t> at = PeSignatureOffset(dos.value(), seen.value().stamp.size);
    if (!at) return Machine::NotWindows;
    const Result<std::string> signature = files.read(file, *at, kPeMachineSize);
    return signature.ok() ? PeMachineOf(signature.value()) : Machine::NotWindows;
}

}  // namespace obrisk::game
