// Linux paths that no entry can have, told from their text alone: mapping a drive path of
// 300,000 characters through Wine's drives costs a few copies of it for an answer known
// beforehand.
#pragma once

#include <climits>
#include <string_view>

#include "platform/wine_drives.h"

namespace obrisk {

// Whether a name in `path` is longer than any Linux folder holds (NAME_MAX bytes), with nothing
// in the path (a "..") that could take it out before it is looked for. A drive path's names,
// after its drive, are Wine's, as long.
inline bool NamesNoPosixEntry(std::string_view path) {
    if (path.find("..") != std::string_view::npos) return false;
    const bool drive = IsDrivePath(path);
    std::size_t name = 0;
    for (const char c : drive ? path.substr(2) : path) {
        if (c == '/' || (drive && c == '\\')) {
            name = 0;
        } else if (++name > NAME_MAX) {
            return true;
        }
    }
    return false;
}

}  // namespace obrisk
