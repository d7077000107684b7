#include "platform/windows_program_path.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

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

// What CreateProcessW would run for the program name `name`.
std::optional<std::wstring> resolve(std::wstring_view name) {
    std::wstring file(name);
    if (!hasExtension(file)) file += L".exe";
    if (hasFolder(name)) {
        if (!isFile(file)) return std::nullopt;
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
    if (line[start] == L'"') {
        const std::size_t close = line.find(L'"', start + 1);
        return resolve(line.substr(start + 1, close == std::wstring_view::npos
                                                  ? std::wstring_view::npos
                                                  : close - start - 1));
    }
    std::vector<std::size_t> ends;
    for (std::size_t end = start + 1; end <= line.size(); ++end) {
        if ((end == line.size() || isBlank(line[end])) && !isBlank(line[end - 1])) {
            ends.push_back(end);
        }
    }
    for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
        if (auto found = resolve(line.substr(start, *end - start))) return found;
    }
    return std::nullopt;
}

}  // namespace obrisk
