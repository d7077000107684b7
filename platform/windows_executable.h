// Telling a Windows program from a Linux one by its first bytes, whatever its mode bits say:
// files copied or unzipped by Linux tools often lack the execute bit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace obrisk {

// True for a readable regular file (after links) that starts with "MZ" and has a PE header.
bool IsWindowsProgram(const std::string& path);
// The same, with the PE header's machine field (0x14c 32-bit x86, 0x8664 x86-64) of one.
std::optional<std::uint16_t> WindowsProgramMachine(const std::string& path);

}  // namespace obrisk
