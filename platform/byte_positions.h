// Where either of two bytes stands in a text that may be long (a stored directory can run to
// hundreds of thousands of characters), found at memchr's pace rather than a byte at a time.
#pragma once

#include <cstring>
#include <string_view>
#include <vector>

namespace obrisk {

// The positions of `a` and of `b` in `text`, in order.
inline std::vector<std::size_t> PositionsOf(std::string_view text, char a, char b) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const auto next = [end](const char* from, char c) {
        const void* at =
            from < end ? std::memchr(from, c, static_cast<std::size_t>(end - from)) : nullptr;
        return at ? static_cast<const char*>(at) : end;
    };
    std::vector<std::size_t> positions;
    const char* nextA = next(begin, a);
    const char* nextB = a == b ? end : next(begin, b);
    while (nextA != end || nextB != end) {
        const char*& first = nextA < nextB ? nextA : nextB;
        positions.push_back(static_cast<std::size_t>(first - begin));
        first = next(first + 1, *first);
    }
    return positions;
}

}  // namespace obrisk
