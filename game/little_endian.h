// Numbers as the game's files store them: little-endian, whatever the machine reading them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace obrisk::game {

// The 32-bit number at `at`; the caller has made sure four bytes are there.
inline std::uint32_t Little32(std::string_view bytes, std::size_t at) {
    const auto b = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

}  // namespace obrisk::game
