// The maps a Quake II pak holds, read as the engine reads a pak (qcommon/files.c,
// FS_LoadPackFile): a 12-byte header and the directory it points at, never the files inside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_reader.h"
#include "platform/outcome.h"

namespace obrisk::game {

inline constexpr std::size_t kPakHeaderSize = 12;
inline constexpr std::size_t kPakEntrySize = 64;
inline constexpr std::size_t kPakNameSize = 56;
// The engine's MAX_FILES_IN_PACK: it stops on a pak with more.
inline constexpr std::uint32_t kMaxPakFiles = 4096;

// The part of a pak to read after its header: the directory's whole entries inside the file.
struct PakDirectorySpan {
    std::uint64_t offset = 0;
    std::size_t length = 0;
};

// Where the directory lies, or the problem the engine stops on as the failure's reason ("is not
// a pak file", "has 4097 files, more than the game takes (4096)"), with no subject.
Result<PakDirectorySpan> PakDirectoryOf(std::string_view header, std::uint64_t fileSize);

// The map names (NAME of each entry maps/NAME.bsp in any letter case, as written) whose data lie
// inside the file. `directory` holds the bytes read at the span; fewer are taken as they come.
Result<std::vector<std::string>> PakMapsOf(std::string_view header, std::string_view directory,
                                           std::uint64_t fileSize);

// A map in a pak and where its data lie in the pak file, for reading that map alone.
struct PakMapEntry {
    std::string name;  // as PakMapsOf gives it
    std::uint64_t offset = 0, length = 0;
    bool operator==(const PakMapEntry&) const = default;
};

// The maps PakMapsOf gives, in its order, each with its entry's offset and length.
Result<std::vector<PakMapEntry>> PakMapEntriesOf(std::string_view header,
                                                 std::string_view directory,
                                                 std::uint64_t fileSize);

struct PakReading {
    std::optional<Stamp> stamp;        // what the pak was when it was read; none when it is gone
    std::vector<std::string> maps;     // as PakMapsOf gives them
    std::vector<PakMapEntry> entries;  // the same maps, each with where its data lie
    std::string problem;               // empty, or why the game cannot use the pak
};

// The same through `files`, header and directory only. A pak that is not a regular file is
// "is a FIFO" and the like without being opened; one the system will not read is
// "cannot be read: REASON"; one gone meanwhile has no maps and no problem, as the engine skips it.
PakReading ReadPak(FileReader& files, const std::string& pak);

}  // namespace obrisk::game
