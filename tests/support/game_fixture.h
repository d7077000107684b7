// Game folders for tests: a scratch folder made with std::filesystem alone (so that the same
// tests run on Windows), paks, maps and PE headers written byte by byte, and a reader that records
// what it was asked to list and read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_reader.h"

namespace obrisk::test {

inline std::string utf8(const std::filesystem::path& p) {
    const std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
}

class ScratchFolder {
  public:
    ScratchFolder() {
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        do {
            path_ = base / ("obrisk-game-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return utf8(path_); }
    // Writes `bytes` to the file at `relative` ("a/b/c", slashes on every system).
    std::filesystem::path put(std::string_view relative, std::string_view bytes = {}) const {
        const std::filesystem::path file = at(relative);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    std::filesystem::path folder(std::string_view relative) const {
        const std::filesystem::path f = at(relative);
        std::filesystem::create_directories(f);
        return f;
    }
    std::filesystem::path at(std::string_view relative) const {
        return (path_ / std::filesystem::path(std::u8string(relative.begin(), relative.end())))
            .make_preferred();
    }

  private:
    std::filesystem::path path_;
};

inline void putLittle32(std::string& bytes, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i) & 0xFF);
}

struct PakEntry {
    std::string name;  // up to 56 bytes, NUL-padded
    std::uint32_t offset = 0, length = 0;
};

// A pak's header and directory, the directory at `directoryOffset` (padded up to it with
// zeros) and `directoryLength` as the header says, which need not match the entries written.
inline std::string pakBytes(const std::vector<PakEntry>& entries, std::uint32_t directoryOffset,
                            std::uint32_t directoryLength, std::string_view ident = "PACK") {
    std::string bytes(ident);
    putLittle32(bytes, directoryOffset);
    putLittle32(bytes, directoryLength);
    bytes.resize(directoryOffset, '\0');
    for (const PakEntry& e : entries) {
        std::string name = e.name;
        name.resize(56, '\0');
        bytes += name;
        putLittle32(bytes, e.offset);
        putLittle32(bytes, e.length);
    }
    return bytes;
}

// A well-formed pak holding a few bytes for each name.
inline std::string pakWith(const std::vector<std::string>& names) {
    std::vector<PakEntry> entries;
    const auto directory = static_cast<std::uint32_t>(12 + 4 * names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        entries.push_back({names[i], static_cast<std::uint32_t>(12 + 4 * i), 4});
    }
    return pakBytes(entries, directory, static_cast<std::uint32_t>(64 * names.size()));
}

// A well-formed pak holding each (name, bytes) file, the files one after another from byte 12.
inline std::string pakHolding(const std::vector<std::pair<std::string, std::string>>& files) {
    std::string data;
    std::vector<PakEntry> entries;
    for (const auto& [name, bytes] : files) {
        entries.push_back({name, static_cast<std::uint32_t>(12 + data.size()),
                           static_cast<std::uint32_t>(bytes.size())});
        data += bytes;
    }
    std::string pak = pakBytes(entries, static_cast<std::uint32_t>(12 + data.size()),
                               static_cast<std::uint32_t>(64 * files.size()));
    return pak.replace(12, data.size(), data);
}

// A map's header with its entity lump (lump 0) holding `entities` right after the header, and
// the other 18 lumps empty.
inline std::string bspBytes(std::string_view entities, std::uint32_t version = 38,
                            std::string_view ident = "IBSP") {
    constexpr std::uint32_t kHeader = 8 + 19 * 8;
    std::string bytes(ident);
    putLittle32(bytes, version);
    putLittle32(bytes, kHeader);
    putLittle32(bytes, static_cast<std::uint32_t>(entities.size()));
    bytes.resize(kHeader, '\0');
    return bytes.append(entities);
}

// A map whose worldspawn's message is `title` as the map's text holds it (escapes as written),
// followed by a second entity, as a compiler writes them.
inline std::string bspWith(std::string_view title) {
    return bspBytes("{\n\"classname\" \"worldspawn\"\n\"message\" \"" + std::string(title) +
                    "\"\n\"sky\" \"unit1_\"\n}\n{\n\"classname\" \"info_player_start\"\n}\n");
}

// The least a PE file needs for its machine to be read: a DOS header and "PE\0\0" and machine.
inline std::string peBytes(std::uint16_t machine) {
    std::string bytes = "MZ";
    bytes.resize(60, '\0');
    putLittle32(bytes, 64);
    bytes += std::string("PE\0\0", 4);
    bytes += static_cast<char>(machine & 0xFF);
    bytes += static_cast<char>(machine >> 8);
    bytes.resize(256, '\0');
    return bytes;
}

// The native reader, with a record of each list and read ("list PATH", "read PATH").
class RecordingReader final : public FileReader {
  public:
    Result<std::vector<Entry>> list(const std::string& folder) override {
        calls.push_back("list " + folder);
        return native_->list(folder);
    }
    Result<Entry> look(const std::string& path) override { return native_->look(path); }
    Result<std::string> read(const std::string& file, std::uint64_t offset,
                             std::size_t length) override {
        calls.push_back("read " + file);
        bytesAsked += length;
        return native_->read(file, offset, length);
    }
    Result<Stamp> glance(const std::string& path) override { return native_->glance(path); }
    Result<std::string> resolve(const std::string& path) override { return native_->resolve(path); }
    std::string join(std::string_view folder, std::string_view name) const override {
        return native_->join(folder, name);
    }

    std::vector<std::string> calls;
    std::uint64_t bytesAsked = 0;

  private:
    std::unique_ptr<FileReader> native_ = makeNativeFileReader();
};

}  // namespace obrisk::test
