// Any bytes as a whole map, and as an entity text of their own, read as the launcher reads a
// title: a lump only inside the file and within the engine's limit, a title the window can show.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "game/bsp_title.h"

using namespace obrisk::game;

namespace {

void checkTitle(std::string_view text) {
    const std::string title = BspTitleOf(text);
    if (title.size() > kMaxBspToken) std::abort();
    for (const char c : title) {
        if (c < ' ' || c > '~') std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkTitle(bytes);
    const std::optional<BspEntitySpan> span =
        BspEntitySpanOf(bytes.substr(0, kBspHeaderSize), size);
    if (!span) return 0;
    if (span->length > kMaxBspEntityText || span->offset + span->length > size) std::abort();
    checkTitle(bytes.substr(static_cast<std::size_t>(span->offset), span->length));
    return 0;
}
