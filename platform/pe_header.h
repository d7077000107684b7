// A Windows program or library told by its first bytes: "MZ", and the PE signature where the DOS
// header points, with the machine field after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_reader.h"

namespace obrisk {

inline constexpr std::size_t kDosHeaderSize = 64;
inline constexpr std::size_t kPeMachineSize = 6;  // "PE\0\0" and the machine

// Where "PE\0\0" stands by the DOS header (its first 64 bytes), or none for a file without one.
std::optional<std::uint64_t> PeSignatureOffset(std::string_view dosHeader, std::uint64_t fileSize);

// What the bytes where the DOS header points say: the machine field after "PE\0\0" (0 when the
// file ends after the signature), or none without the signature.
std::optional<std::uint16_t> PeMachineAfterSignature(std::string_view signature);

// The PE machine field of `file` (0x14c 32-bit x86, 0x8664 x86-64; 0 for a file cut short after
// its signature), from at most 70 of its bytes; none for anything that is no Windows program or
// cannot be read.
std::optional<std::uint16_t> ReadPeMachineField(FileReader& files, const std::string& file);

}  // namespace obrisk
