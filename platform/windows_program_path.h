// Which program file a Windows command line names, found as CreateProcessW finds it (".exe"
// added to a name without one, SearchPathW's order for a name without a folder), except that of
// the candidates an unquoted path with spaces gives, the longest that names a file wins: a
// shorter one ("C:\games\my.exe" for "C:\games\my games\quake2.exe") may be planted.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace obrisk {

// The program's full path, for lpApplicationName; none when no candidate names a file.
std::optional<std::wstring> FindProgramOfCommandLine(std::wstring_view line);

}  // namespace obrisk
