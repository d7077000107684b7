#include "game/bounded_read.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace obrisk::game {
namespace {

std::string tooLarge(std::size_t maxBytes) {
    return maxBytes % (1024 * 1024) == 0
               ? "is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB"
               : "is larger than " + std::to_string(maxBytes) + " bytes";
}

std::string_view withoutReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

Result<std::string> ReadSmallFile(FileReader& files, const std::string& file,
                                  std::size_t maxBytes) {
    // One byte more than allowed tells a file that is too large without a second look.
    Result<std::string> bytes = files.read(file, 0, maxBytes + 1);
    if (!bytes.ok()) return bytes;
    if (bytes.value().size() > maxBytes)
        return Result<std::string>::failure(file, tooLarge(maxBytes));
    return bytes;
}

Outcome ForEachLine(FileReader& files, const std::string& file, std::size_t maxBytes,
                    const std::function<void(std::string_view)>& line, std::size_t chunkBytes) {
    // Its size first, so that a huge file is turned away before a byte of it is read.
    const Result<Entry> seen = files.look(file);
    if (!seen.ok()) return Outcome::failure(seen.failure());
    if (seen.value().kind != EntryKind::File) {
        return Outcome::failure(file, std::string("is ") + KindWord(seen.value().kind));
    }
    if (seen.value().stamp.size > maxBytes) return Outcome::failure(file, tooLarge(maxBytes));

    chunkBytes = std::max<std::size_t>(chunkBytes, 1);
    std::string pending;    // the start of a line that the last chunk cut
    bool skipping = false;  // inside a line too long to keep
    std::uint64_t offset = 0;
    for (;;) {
        // A file grown past its bound since the look is turned away as well.
        const std::size_t ask = static_cast<std::size_t>(std::min<std::uint64_t>(
            chunkBytes, maxBytes + 1 - std::min<std::uint64_t>(offset, maxBytes)));
        const Result<std::string> chunk = files.read(file, offset, ask);
        if (!chunk.ok()) return Outcome::failure(chunk.failure());
        offset += chunk.value().size();
        if (offset > maxBytes) return Outcome::failure(file, tooLarge(maxBytes));
        std::string_view rest = chunk.value();
        for (std::size_t end = rest.find('\n'); end != std::string_view::npos;
             end = rest.find('\n')) {
            if (!skipping) {
                if (pending.empty()) {
                    if (end <= kMaxLineBytes) line(withoutReturn(rest.substr(0, end)));
                } else if (pending.size() + end <= kMaxLineBytes) {
                    pending.append(rest.substr(0, end));
                    line(withoutReturn(pending));
                }
            }
            pending.clear();
            skipping = false;
            rest.remove_prefix(end + 1);
        }
        if (!skipping) {
            if (pending.size() + rest.size() > kMaxLineBytes) {
                pending.clear();
                skipping = true;
            } else {
                pending.append(rest);
            }
        }
        if (chunk.value().size() < ask) break;  // the end of the file
    }
    if (!skipping && !pending.empty()) line(withoutReturn(pending));
    return success();
}

}  // namespace obrisk::game
