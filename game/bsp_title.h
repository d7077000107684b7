// A map's title as the game shows it: the `message` of the map's first entity (worldspawn), read
// from the BSP's header and entity lump only, as the engine (qcommon/cmodel.c) and the game
// (game/g_spawn.c, game/q_shared.c's COM_Parse) read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_reader.h"

namespace obrisk::game {

// "IBSP", the version and 19 lumps of offset and length.
inline constexpr std::size_t kBspHeaderSize = 8 + 19 * 8;
inline constexpr std::uint32_t kBspVersion = 38;
// The engine's MAX_MAP_ENTSTRING: it stops on a map with a longer entity lump.
inline constexpr std::uint32_t kMaxBspEntityText = 0x40000;
// The game's MAX_TOKEN_CHARS: its tokenizer keeps no more of a quoted value.
inline constexpr std::size_t kMaxBspToken = 128;

// Where a map's entity text lies, from the map's first byte.
struct BspEntitySpan {
    std::uint64_t offset = 0;
    std::size_t length = 0;
};

// The entity lump that `header` names, or none when the header is not one the game loads or the
// lump would lie past `mapLength` (a pak entry's length; none: checked against the file's end).
std::optional<BspEntitySpan> BspEntitySpanOf(std::string_view header,
                                             std::optional<std::uint64_t> mapLength);

// The title in `entityText` as a line of plain text: empty when the first entity has no
// `message` or the game would stop on the text. At most kMaxBspToken characters, each one
// printable ASCII.
std::string BspTitleOf(std::string_view entityText);

// The same from the first bytes of an entity text: none when they end before the first entity
// does; else what BspTitleOf gives for the whole text.
std::optional<std::string> BspTitleFromStart(std::string_view start);

// The bytes of an entity lump read first where the map's length is known: worldspawn, which
// stands first, rarely takes more.
inline constexpr std::size_t kBspEntityStart = 4096;

// The title of the map at `offset` of `file` (a pak entry's offset and length, or a loose .bsp
// from its start and, where it was listed, its size), through `files`: the header and the
// entity lump only, as far as the first entity goes when `length` is given, which must then lie
// inside the file. Empty when the map has none or cannot be read.
std::string ReadBspTitle(FileReader& files, const std::string& file, std::uint64_t offset = 0,
                         std::optional<std::uint64_t> length = {});
// The same through a file already open (FileReader::readEach), for many maps of one pak.
std::string ReadBspTitle(const ReadAt& read, std::uint64_t offset = 0,
                         std::optional<std::uint64_t> length = {});

}  // namespace obrisk::game
