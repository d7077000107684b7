// The names of a Windows path after its drive, as Windows reads them: either slash separates,
// "." stays and ".." goes up, never above the drive's root.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace obrisk {

inline std::vector<std::string> DrivePathNames(std::string_view rest) {
    std::vector<std::string> names;
    std::size_t from = 0;
    while (from <= rest.size()) {
        std::size_t to = rest.find_first_of("\\/", from);
        if (to == std::string_view::npos) to = rest.size();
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
