// Any bytes as a whole map, and as an entity text of their own, read as the launcher reads a
// title: a lump only inside the file and within the engine's limit, a title the window can show,
// and from a start of the text only the whole text's title.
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

// A start of the text tells the whole text's title, or that it cannot.
void checkStart(std::string_view text) {
    const std::string whole = BspTitleOf(text);
    for (const std::size_t n : {text.size() / 3, text.size() / 2, text.size() - text.size() / 8}) {
        const std::optional<std::string> title = BspTitleFromStart(text.substr(0, n));
        if (title && *title != whole) std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkTitle(bytes);
    checkStart(bytes);
    const std::optional<BspEntitySpan> span =
        BspEntitySpanOf(bytes.substr(0, kBspHeaderSize), size);
    if (!span) return 0;
    if (span->length > kMaxBspEntityText || span->offset + span->length > size) std::abort();
    checkTitle(bytes.substr(static_cast<std::size_t>(span->offset), span->length));
    return 0;
}
