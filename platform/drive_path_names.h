// The names of a Windows path after its drive, as Windows reads them: either slash separates,
// "." stays and ".." goes up, never above the drive's root.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_positions.h"

namespace obrisk {

inline std::vector<std::string> DrivePathNames(std::string_view rest) {
    std::vector<std::size_t> ends = PositionsOf(rest, '\\', '/');
    ends.push_back(rest.size());
    std::vector<std::string> names;
    std::size_t from = 0;
    for (const std::size_t to : ends) {
        const std::string_view name = rest.substr(from, to - from);
        if (name == "..") {
            if (!names.empty()) names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.emplace_back(name);
        }
        from = to + 1;
    }
    return names;
}

}  // namespace obrisk
