#include "game/pak_directory.h"

#include <algorithm>
#include <cstring>

#include "game/ascii_case.h"
#include "game/little_endian.h"

namespace obrisk::game {
namespace {

// NAME of "maps/NAME.bsp" in any letter case, or empty: the engine matches pak names so.
std::string_view mapName(std::string_view entryName) {
    constexpr std::string_view kFolder = "maps/", kExtension = ".bsp";
    if (entryName.size() <= kFolder.size() + kExtension.size() ||
        !SameIgnoringCase(entryName.substr(0, kFolder.size()), kFolder) ||
        !SameIgnoringCase(entryName.substr(entryName.size() - kExtension.size()), kExtension)) {
        return {};
    }
    return entryName.substr(kFolder.size(), entryName.size() - kFolder.size() - kExtension.size());
}

}  // namespace

Result<PakDirectorySpan> PakDirectoryOf(std::string_view header, std::uint64_t fileSize) {
    if (header.size() < kPakHeaderSize || header.substr(0, 4) != "PACK") {
        return Result<PakDirectorySpan>::failure("", "is not a pak file");
    }
    const std::uint64_t offset = Little32(header, 4);
    // The engine divides, so a directory length that is no multiple of an entry loses the rest.
    const std::uint64_t entries = Little32(header, 8) / kPakEntrySize;
    if (entries > kMaxPakFiles) {
        return Result<PakDirectorySpan>::failure("", "has " + std::to_string(entries) +
                                                         " files, more than the game takes (" +
                                                         std::to_string(kMaxPakFiles) + ")");
    }
    const std::uint64_t inside = offset < fileSize ? (fileSize - offset) / kPakEntrySize : 0;
    return PakDirectorySpan{offset,
                            static_cast<std::size_t>(std::min(entries, inside)) * kPakEntrySize};
}

Result<std::vector<PakMapEntry>> PakMapEntriesOf(std::string_view header,
                                                 std::string_view directory,
                                                 std::uint64_t fileSize) {
    const Result<PakDirectorySpan> span = PakDirectoryOf(header, fileSize);
    if (!span.ok()) return Result<std::vector<PakMapEntry>>::failure(span.failure());
    const std::size_t entries = std::min(span.value().length, directory.size()) / kPakEntrySize;
    std::vector<PakMapEntry> maps;
    for (std::size_t i = 0; i < entries; ++i) {
        const std::string_view entry = directory.substr(i * kPakEntrySize, kPakEntrySize);
        // The name fills all 56 bytes when it has no NUL.
        const void* nul = std::memchr(entry.data(), '\0', kPakNameSize);
        const std::size_t nameLength =
            nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - entry.data())
                : kPakNameSize;
        const std::uint64_t at = Little32(entry, kPakNameSize);
        const std::uint64_t length = Little32(entry, kPakNameSize + 4);
        if (at + length > fileSize) continue;  // the game would find it and fail to read it
        if (const std::string_view name = mapName(entry.substr(0, nameLength)); !name.empty()) {
            maps.push_back({std::string(name), at, length});
        }
    }
    return maps;
}

Result<std::vector<std::string>> PakMapsOf(std::string_view header, std::string_view directory,
                                           std::uint64_t fileSize) {
    const Result<std::vector<PakMapEntry>> entries = PakMapEntriesOf(header, directory, fileSize);
    if (!entries.ok()) return Result<std::vector<std::string>>::failure(entries.failure());
    std::vector<std::string> maps;
    maps.reserve(entries.value().size());
    for (const PakMapEntry& entry : entries.value()) maps.push_back(entry.name);
    return maps;
}

PakReading ReadPak(FileReader& files, const std::string& pak) {
    PakReading reading;
    const Result<Entry> seen = files.look(pak);
    if (!seen.ok()) {
        if (seen.failure().cause != Cause::NotFound) {
            reading.problem = "cannot be read: " + seen.failure().reason;
        }
        return reading;
    }
    reading.stamp = seen.value().stamp;
    if (seen.value().kind != EntryKind::File) {
        reading.problem = std::string("is ") + KindWord(seen.value().kind);
        return reading;
    }
    const std::uint64_t size = seen.value().stamp.size;
    const Result<std::string> header = files.read(pak, 0, kPakHeaderSize);
    if (!header.ok()) {
        reading.problem = "cannot be read: " + header.failure().reason;
        return reading;
    }
    const Result<PakDirectorySpan> span = PakDirectoryOf(header.value(), size);
    if (!span.ok()) {
        reading.problem = span.failure().reason;
        return reading;
    }
    const Result<std::string> directory = files.read(pak, span.value().offset, span.value().length);
    if (!directory.ok()) {
        reading.problem = "cannot be read: " + directory.failure().reason;
        return reading;
    }
    reading.entries = PakMapEntriesOf(header.value(), directory.value(), size).value();
    for (const PakMapEntry& entry : reading.entries) reading.maps.push_back(entry.name);
    return reading;
}

}  // namespace obrisk::game
