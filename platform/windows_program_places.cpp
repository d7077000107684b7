#include "platform/windows_program_places.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>

#include "platform/byte_positions.h"
#include "platform/pe_header.h"
#include "platform/windows_error.h"
#include "platform/windows_long_names.h"
#include "platform/windows_text.h"

namespace obrisk {
namespace {

bool hasExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot != std::string_view::npos &&
           name.find_first_of("\\/", dot) == std::string_view::npos;
}

std::string withExtension(std::string_view name) {
    std::string file(name);
    if (!hasExtension(file)) file += ".exe";
    return file;
}

std::string fullPath(const std::string& file) {
    const std::wstring w = wide(file);
    const DWORD n = ::GetFullPathNameW(w.c_str(), 0, nullptr, nullptr);
    std::wstring full(n, L'\0');
    full.resize(::GetFullPathNameW(w.c_str(), n, full.data(), nullptr));
    return narrow(full);
}

}  // namespace

std::vector<std::size_t> WindowsProgramPlaces::separators(std::string_view line) const {
    std::vector<std::size_t> at = PositionsOf(line, '\\', '/');
    // "c:" names the drive's current folder, as "c:quake2.exe" is read.
    const std::size_t first = line.find_first_not_of(" \t\"");
    if (first != std::string_view::npos && first + 1 < line.size() && line[first + 1] == ':') {
        at.insert(std::lower_bound(at.begin(), at.end(), first + 1), first + 1);
    }
    return at;
}

bool WindowsProgramPlaces::isFolder(std::string_view folder) {
    // Only a sure yes: an invalid name, a missing path or a refusal are all "not there".
    if (NamesNoWindowsEntry(folder)) return false;
    const DWORD attributes = ::GetFileAttributesW(wide(folder).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string WindowsProgramPlaces::fileOf(std::string_view name) {
    return withExtension(name);
}

Result<EntryKind> WindowsProgramPlaces::kindOf(const std::string& file) {
    const DWORD attributes = ::GetFileAttributesW(wide(file).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                             error == ERROR_INVALID_NAME;
        return Result<EntryKind>::failure(file, windowsReason(error),
                                          missing ? Cause::NotFound : Cause::Other);
    }
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? EntryKind::Folder : EntryKind::File;
}

Result<std::string> WindowsProgramPlaces::runnable(const std::string& file, EntryKind kind) {
    if (kind == EntryKind::Folder) return Result<std::string>::failure(file, "is a folder");
    const Result<Entry> seen = files_->lookKind(file);
    if (!seen.ok()) return Result<std::string>::failure(seen.failure());
    if (seen.value().kind != EntryKind::File) {
        return Result<std::string>::failure(file, std::string("is ") + KindWord(seen.value().kind));
    }
    if (seen.value().stamp.size == 0) return Result<std::string>::failure(file, "is empty");
    const std::optional<std::uint16_t> field = ReadPeMachineField(*files_, file);
    if (!field) return Result<std::string>::failure(file, "is not a Windows program");
    machine = *field;
    return fullPath(file);
}

Result<std::string> WindowsProgramPlaces::search(std::string_view name) {
    const std::wstring file = wide(withExtension(name));
    const DWORD n = ::SearchPathW(nullptr, file.c_str(), nullptr, 0, nullptr, nullptr);
    if (n == 0) {
        const DWORD error = ::GetLastError();
        return Result<std::string>::failure(std::string(name), windowsReason(error),
                                            Cause::NotFound);
    }
    std::wstring found(n, L'\0');
    found.resize(::SearchPathW(nullptr, file.c_str(), nullptr, n, found.data(), nullptr));
    const std::string path = narrow(found);
    const Result<EntryKind> kind = kindOf(path);
    if (!kind.ok()) return Result<std::string>::failure(kind.failure());
    return runnable(path, kind.value());
}

}  // namespace obrisk
