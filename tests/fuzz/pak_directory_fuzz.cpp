// Any bytes as a whole pak, read as the launcher reads one: only the header and the directory's
// whole entries inside the file, no map name longer than a pak name can hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/pak_directory.h"

using namespace obrisk::game;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string_view header = bytes.substr(0, kPakHeaderSize);
    const obrisk::Result<PakDirectorySpan> span = PakDirectoryOf(header, size);
    if (!span.ok()) return 0;
    const std::uint64_t offset = span.value().offset;
    const std::size_t length = span.value().length;
    if (length % kPakEntrySize != 0 || length > kMaxPakFiles * kPakEntrySize ||
        (length != 0 && offset + length > size)) {
        std::abort();
    }
    const std::string_view directory =
        offset < size ? bytes.substr(static_cast<std::size_t>(offset), length) : std::string_view();
    const obrisk::Result<std::vector<std::string>> maps = PakMapsOf(header, directory, size);
    if (!maps.ok() || maps.value().size() > length / kPakEntrySize) std::abort();
    for (const std::string& map : maps.value()) {
        if (map.empty() || map.size() > kPakNameSize - 9) std::abort();
    }
    return 0;
}
