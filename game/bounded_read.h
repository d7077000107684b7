// Reading a file another program wrote with its bounds first: whole only when it is small, line
// by line in chunks when it may be large, and never anything but a regular file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/file_reader.h"
#include "platform/outcome.h"

namespace obrisk::game {

// Steam's .vdf and .acf files are a few kilobytes; a larger one is not Steam's.
inline constexpr std::size_t kMaxSmallFileBytes = 1024 * 1024;
// The settings store's bound, for Wine's registry of a prefix with many programs in it.
inline constexpr std::size_t kMaxRegistryFileBytes = 16 * 1024 * 1024;
// What one read of a file taken line by line asks for.
inline constexpr std::size_t kLineChunkBytes = 64 * 1024;
// The longest line kept: a Windows path of 32767 UTF-16 units, each written as \x####, fits.
inline constexpr std::size_t kMaxLineBytes = 256 * 1024;

// The whole of `file`, or why not: it is not a regular file, cannot be read or holds more than
// `maxBytes`.
Result<std::string> ReadSmallFile(FileReader& files, const std::string& file,
                                  std::size_t maxBytes = kMaxSmallFileBytes);

// Calls `line` with each line of `file` (without its "\n" or "\r\n"), reading `chunkBytes` at a
// time; a line longer than kMaxLineBytes is passed over. Fails, having read at most `maxBytes`,
// when the file is not a regular one, cannot be read to its end or holds more than `maxBytes`.
Outcome ForEachLine(FileReader& files, const std::string& file, std::size_t maxBytes,
                    const std::function<void(std::string_view)>& line,
                    std::size_t chunkBytes = kLineChunkBytes);

}  // namespace obrisk::game
