#include "game/bsp_title.h"

#include <algorithm>

#include "game/ascii_case.h"
#include "game/little_endian.h"

namespace obrisk::game {
namespace {

// The game's COM_Parse over text that ends at its first NUL, as the engine hands it over. The
// game's char is signed, so a byte over 127 outside quotes counts as white space.
class Tokens {
  public:
    explicit Tokens(std::string_view text) : text_(text.substr(0, text.find('\0'))) {}

    // The next token, or none at the end of the text.
    std::optional<std::string> next() {
        for (;;) {
            while (at_ < text_.size() && blank(text_[at_])) ++at_;
            if (at_ >= text_.size()) return std::nullopt;
            if (text_.compare(at_, 2, "//") != 0) break;
            while (at_ < text_.size() && text_[at_] != '\n') ++at_;
        }
        std::string token;
        if (text_[at_] == '"') {
            // Up to the closing quote or the end, keeping what fits in the game's buffer.
            const std::size_t end = std::min(text_.find('"', at_ + 1), text_.size());
            token = text_.substr(at_ + 1, std::min(end - at_ - 1, kMaxBspToken));
            at_ = end + 1;
            return token;
        }
        const std::size_t start = at_;
        while (at_ < text_.size() && !blank(text_[at_])) ++at_;
        // A word too long for the buffer is dropped whole.
        if (at_ - start < kMaxBspToken) token = text_.substr(start, at_ - start);
        return token;
    }

    // Whether the text ends where the last token did.
    bool exhausted() const { return at_ >= text_.size(); }

  private:
    static bool blank(char c) { return static_cast<signed char>(c) <= ' '; }

    std::string_view text_;
    std::size_t at_ = 0;
};

// The value as the game stores it (ED_NewString) and then as a line of plain text: `\n` is the
// game's line break, any other backslash pair leaves the backslash alone, and the coloured
// letters (the high bit) are the plain ones.
std::string shownTitle(std::string_view value) {
    std::string title;
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '\\' && i + 1 < value.size()) c = value[++i] == 'n' ? '\n' : '\\';
        c = static_cast<char>(c & 0x7F);
        title += c < ' ' || c == 0x7F ? ' ' : c;
    }
    return title;
}

}  // namespace

std::optional<BspEntitySpan> BspEntitySpanOf(std::string_view header,
                                             std::optional<std::uint64_t> mapLength) {
    if (header.size() < kBspHeaderSize || header.substr(0, 4) != "IBSP" ||
        Little32(header, 4) != kBspVersion) {
        return std::nullopt;
    }
    if (mapLength && *mapLength < kBspHeaderSize) return std::nullopt;
    const std::uint64_t offset = Little32(header, 8);
    const std::uint32_t length = Little32(header, 12);
    if (length > kMaxBspEntityText) return std::nullopt;
    if (mapLength && offset + length > *mapLength) return std::nullopt;
    return BspEntitySpan{offset, length};
}

namespace {

// The game's SpawnEntities and ED_ParseEdict on the first entity, stopping where they would.
// Of a text's start (not `whole`): none where the start may end before the entity does, which
// the whole text would decide, since the last token may go on past it.
std::optional<std::string> firstEntityTitle(std::string_view entityText, bool whole) {
    Tokens tokens(entityText);
    bool cut = false;
    const auto next = [&] {
        std::optional<std::string> token = tokens.next();
        if (!whole && (!token || tokens.exhausted())) cut = true;
        return token;
    };
    const std::optional<std::string> open = next();
    if (cut) return std::nullopt;
    if (!open || open->empty() || open->front() != '{') return std::string();
    std::optional<std::string> message;
    for (;;) {
        const std::optional<std::string> key = next();
        if (cut) return std::nullopt;
        if (key && !key->empty() && key->front() == '}') break;
        if (!key) return std::string();  // no closing brace
        const std::optional<std::string> value = next();
        if (cut) return std::nullopt;
        if (!value || (!value->empty() && value->front() == '}')) return std::string();
        // The last one wins, as each overwrites the field.
        // The game matches field names without regard to case.
        if (SameIgnoringCase(*key, "message")) message = *value;
    }
    return message ? shownTitle(*message) : std::string();
}

}  // namespace

std::string BspTitleOf(std::string_view entityText) {
    return *firstEntityTitle(entityText, true);
}

std::optional<std::string> BspTitleFromStart(std::string_view start) {
    return firstEntityTitle(start, false);
}

std::string ReadBspTitle(FileReader& files, const std::string& file, std::uint64_t offset,
                         std::optional<std::uint64_t> length) {
    return ReadBspTitle(
        [&](std::uint64_t at, std::size_t bytes) { return files.read(file, at, bytes); }, offset,
        length);
}

std::string ReadBspTitle(const ReadAt& read, std::uint64_t offset,
                         std::optional<std::uint64_t> length) {
    const Result<std::string> header = read(offset, kBspHeaderSize);
    if (!header.ok()) return {};
    const std::optional<BspEntitySpan> span = BspEntitySpanOf(header.value(), length);
    if (!span) return {};
    // Where the map's length is known, so is that the lump lies inside the file: its start
    // alone, and the rest only when the first entity goes on past it.
    if (length && span->length > kBspEntityStart) {
        const Result<std::string> start = read(offset + span->offset, kBspEntityStart);
        if (start.ok() && start.value().size() == kBspEntityStart) {
            if (std::optional<std::string> title = BspTitleFromStart(start.value())) return *title;
        }
    }
    const Result<std::string> text = read(offset + span->offset, span->length);
    // Fewer bytes than the lump's length: it runs past the end of the file.
    if (!text.ok() || text.value().size() != span->length) return {};
    return BspTitleOf(text.value());
}

}  // namespace obrisk::game
