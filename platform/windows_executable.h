// Telling a Windows program from a Linux one by its first bytes, whatever its mode bits say:
// files copied or unzipped by Linux tools often lack the execute bit.
#pragma once

#include <string>

namespace obrisk {

// True for a readable regular file (after links) that starts with "MZ" and has a PE header.
bool IsWindowsProgram(const std::string& path);

}  // namespace obrisk
