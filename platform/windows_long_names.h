// Windows paths that no entry can have, told from their text alone: asking the system about a
// directory of 300,000 characters costs Wine a walk of the whole path, about 15 ns a character,
// for an answer known beforehand.
#pragma once

#include <string_view>

namespace obrisk {

// Whether one of the names in `path` is longer than any volume holds (255 UTF-16 units, after
// the trailing dots and spaces Windows drops), with nothing in the path (a "..") that could take
// it out before the name is looked for. Network and device paths are left to the system.
inline bool NamesNoWindowsEntry(std::string_view path) {
    constexpr std::size_t kLongestName = 255;
    const auto separator = [](char c) { return c == '\\' || c == '/' || c == ':'; };
    if (path.size() >= 2 && separator(path[0]) && separator(path[1])) return false;
    if (path.find("..") != std::string_view::npos) return false;
    std::size_t units = 0;  // of the name so far, one for each character's first byte
    std::size_t kept = 0;   // up to its last character that is neither a dot nor a space
    for (const char c : path) {
        if (separator(c)) {
            units = kept = 0;
            continue;
        }
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++units;
        if (c != '.' && c != ' ') kept = units;
        if (kept > kLongestName) return true;
    }
    return false;
}

}  // namespace obrisk
