#include "platform/pe_header.h"

namespace obrisk {
namespace {

std::uint32_t byteAt(std::string_view bytes, std::size_t i) {
    return static_cast<unsigned char>(bytes[i]);
}

}  // namespace

std::optional<std::uint64_t> PeSignatureOffset(std::string_view dos, std::uint64_t fileSize) {
    if (dos.size() < kDosHeaderSize || dos[0] != 'M' || dos[1] != 'Z') return std::nullopt;
    // e_lfanew, little-endian.
    const std::uint64_t at =
        byteAt(dos, 60) | byteAt(dos, 61) << 8 | byteAt(dos, 62) << 16 | byteAt(dos, 63) << 24;
    if (at < kDosHeaderSize || at + 4 > fileSize) return std::nullopt;
    return at;
}

std::optional<std::uint16_t> ReadPeMachineField(FileReader& files, const std::string& file) {
    // One opening for both reads: under Wine each costs more than the reads.
    std::optional<std::uint16_t> field;
    const Outcome read = files.readEach(file, [&](const ReadAt& at) {
        const Result<std::string> dos = at(0, kDosHeaderSize);
        if (!dos.ok()) return;
        // A signature past the end reads short, and is no signature.
        const std::optional<std::uint64_t> offset = PeSignatureOffset(dos.value(), UINT64_MAX);
        if (!offset) return;
        const Result<std::string> signature = at(*offset, kPeMachineSize);
        if (signature.ok()) field = PeMachineAfterSignature(signature.value());
    });
    return read.ok() ? field : std::nullopt;
}

std::optional<std::uint16_t> PeMachineAfterSignature(std::string_view s) {
    if (s.size() < 4 || s.substr(0, 4) != std::string_view("PE\0\0", 4)) return std::nullopt;
    return s.size() >= kPeMachineSize ? static_cast<std::uint16_t>(byteAt(s, 4) | byteAt(s, 5) << 8)
                                      : std::uint16_t{0};
}

}  // namespace obrisk
