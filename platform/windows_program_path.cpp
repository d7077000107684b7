#include "platform/windows_program_path.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <vector>

namespace obrisk {
namespace {

bool isBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

bool hasFolder(std::wstring_view name) {
    return name.find_first_of(L"\\/:") != std::wstring_view::npos;
}

bool hasExtension(std::wstring_view name) {
    const std::size_t dot = name.rfind(L'.');
    return dot != std::wstring_view::npos &&
           name.find_first_of(L"\\/", dot) == std::wstring_view::npos;
}

bool isFile(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The folders looked at, with their separator: a file cannot lie in a missing one.
struct Folders {
    std::vector<std::wstring> missing, other;
};

// Whether `file`'s folder is known or found to be missing. Asked with its separator, so that
// the system reads its last name as it reads it within a path, trailing spaces and dots too.
bool inMissingFolder(const std::wstring& file, Folders& seen) {
    const std::size_t last = file.find_last_of(L"\\/");
    if (last == std::wstring::npos) return false;
    std::wstring folder = file.substr(0, last + 1);
    if (std::ranges::find(seen.missing, folder) != seen.missing.end()) return true;
    if (std::ranges::find(seen.other, folder) != seen.other.end()) return false;
    const bool missing =
        ::GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES &&
        (::GetLastError() == ERROR_FILE_NOT_FOUND || ::GetLastError() == ERROR_PATH_NOT_FOUND);
    (missing ? seen.missing : seen.other).push_back(std::move(folder));
    return missing;
}

// What CreateProcessW would run for the program name `name`.
std::optional<std::wstring> resolve(std::wstring_view name, Folders& seen) {
    std::wstring file(name);
    if (!hasExtension(file)) file += L".exe";
    if (hasFolder(name)) {
        // The longer candidates of a line mostly share one folder that is not there: one look
        // at it rules them all out.
        if (inMissingFolder(file, seen) || !isFile(file)) return std::nullopt;
        const DWORD n = ::GetFullPathNameW(file.c_str(), 0, nullptr, nullptr);
        std::wstring full(n, L'\0');
        full.resize(::GetFullPathNameW(file.c_str(), n, full.data(), nullptr));
        return full;
    }
    const DWORD n = ::SearchPathW(nullptr, file.c_str(), nullptr, 0, nullptr, nullptr);
    if (n == 0) return std::nullopt;
    std::wstring found(n, L'\0');
    found.resize(::SearchPathW(nullptr, file.c_str(), nullptr, n, found.data(), nullptr));
    if (!isFile(found)) return std::nullopt;
    return found;
}

}  // namespace

std::optional<std::wstring> FindProgramOfCommandLine(std::wstring_view line) {
    const std::size_t start = line.find_first_not_of(L" \t");
    if (start == std::wstring_view::npos) return std::nullopt;
    Folders seen;
    if (line[start] == L'"') {
        const std::size_t close = line.find(L'"', start + 1);
        return resolve(
            line.substr(start + 1, close == std::wstring_view::npos ? std::wstring_view::npos
                                                                    : close - start - 1),
            seen);
    }
    std::vector<std::size_t> ends;
    for (std::size_t end = start + 1; end <= line.size(); ++end) {
        if ((end == line.size() || isBlank(line[end])) && !isBlank(line[end - 1])) {
            ends.push_back(end);
        }
    }
    for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
        if (auto found = resolve(line.substr(start, *end - start), seen)) return found;
    }
    return std::nullopt;
}

}  // namespace obrisk
