// The smallest file that reads as a Windows program, for tests on every platform.
#pragma once

#include <string>

namespace obrisk::test {

// "MZ" and a PE signature where it points, the machine field left 0.
inline std::string windowsProgram() {
    std::string pe(128, '\0');
    pe[0] = 'M';
    pe[1] = 'Z';
    pe[60] = 64;
    pe.replace(64, 4, std::string("PE\0\0", 4));
    return pe;
}

}  // namespace obrisk::test
