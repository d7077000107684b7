// Which processor a Windows program or library is built for, from its PE header: a 32-bit game
// cannot load a 64-bit gamex86.dll, and a Wine without its 32-bit part cannot run either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_reader.h"

namespace obrisk::game {

enum class Machine { NotWindows, I386, Amd64, Other };

// "32-bit", "64-bit", "not a Windows program", "for another processor".
const char* MachineWord(Machine machine);

inline constexpr std::size_t kDosHeaderSize = 64;
inline constexpr std::size_t kPeMachineSize = 6;  // "PE\0\0" and the machine

// Where "PE\0\0" stands by the DOS header (its first 64 bytes), or none for a file without one.
std::optional<std::uint64_t> PeSignatureOffset(std::string_view dosHeader, std::uint64_t fileSize);
// The machine from the 6 bytes at that offset.
Machine PeMachineOf(std::string_view signature);

// The machine of `file`, from at most 70 of its bytes; NotWindows for anything that cannot be read.
Machine ReadPeMachine(FileReader& files, const std::string& file);

}  // namespace obrisk::game
