// The game folder the Installed Maps benchmarks list, as big as a player's: baseq2/pak0.pak of
// 3,300 entries (`maps` of them maps, the rest other files) and 60 loose maps, each map with an
// entity lump of 16 KB, its title in its first entity.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

inline constexpr int kPakEntries = 3300;
inline constexpr int kLooseMaps = 60;

inline void Little32(std::string& bytes, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i) & 0xFF);
}

// A map's header and its entity lump: worldspawn with its title, then the entities a compiler
// writes after it.
inline std::string BspBytes(const std::string& title) {
    std::string entities =
        "{\n\"classname\" \"worldspawn\"\n\"message\" \"" + title + "\"\n\"sky\" \"unit1_\"\n}\n";
    for (int i = 0; entities.size() < 16 * 1024; ++i) {
        entities += "{\n\"classname\" \"info_player_deathmatch\"\n\"origin\" \"" +
                    std::to_string(i) + " 128 24\"\n\"angle\" \"90\"\n}\n";
    }
    constexpr std::uint32_t kHeader = 8 + 19 * 8;
    std::string bytes = "IBSP";
    Little32(bytes, 38);
    Little32(bytes, kHeader);
    Little32(bytes, static_cast<std::uint32_t>(entities.size()));
    bytes.resize(kHeader, '\0');
    return bytes + entities;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void MakeMapsFolder(const std::filesystem::path& folder, int maps) {
    std::string data, directory;
    for (int i = 0; i < kPakEntries; ++i) {
        const bool map = i < maps;
        std::string entry = map ? "maps/pakmap" + std::to_string(i) + ".bsp"
                                : "textures/e1u1/wall" + std::to_string(i) + ".wal";
        const std::string bytes = map ? BspBytes("Pak map " + std::to_string(i)) : "wal";
        entry.resize(56, '\0');
        Little32(entry, static_cast<std::uint32_t>(12 + data.size()));
        Little32(entry, static_cast<std::uint32_t>(bytes.size()));
        directory += entry;
        data += bytes;
    }
    std::string pak = "PACK";
    Little32(pak, static_cast<std::uint32_t>(12 + data.size()));
    Little32(pak, static_cast<std::uint32_t>(directory.size()));
    WriteFile(folder / "baseq2" / "pak0.pak", pak + data + directory);
    for (int i = 0; i < kLooseMaps; ++i) {
        WriteFile(folder / "baseq2" / "maps" / ("loose" + std::to_string(i) + ".bsp"),
                  BspBytes("Loose map " + std::to_string(i)));
    }
}

}  // namespace bench
