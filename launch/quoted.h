// A name in the launcher's messages: in double quotes, as it stands.
#pragma once

#include <string>
#include <string_view>

namespace obrisk {

inline std::string Quoted(std::string_view s) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a chain of operator+.
    std::string q;
    q.reserve(s.size() + 2);
    q += '"';
    q += s;
    q += '"';
    return q;
}

}  // namespace obrisk
