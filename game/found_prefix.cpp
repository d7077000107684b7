#include "game/found_prefix.h"

#include <algorithm>

namespace obrisk::game {
namespace {

bool isKind(FileReader& files, const std::string& path, EntryKind kind) {
    const Result<Entry> seen = files.look(path);
    return seen.ok() && seen.value().kind == kind;
}

}  // namespace

bool IsWinePrefix(FileReader& files, const std::string& folder) {
    return isKind(files, files.join(folder, "drive_c"), EntryKind::Folder) &&
           isKind(files, files.join(folder, "system.reg"), EntryKind::File);
}

bool IsRegularFile(FileReader& files, const std::string& path) {
    return isKind(files, path, EntryKind::File);
}

std::vector<std::string> NamesIn(FileReader& files, const std::string& folder, EntryKind kind,
                                 std::string_view suffix) {
    const Result<std::vector<Entry>> entries = files.list(folder);
    if (!entries.ok()) return {};
    std::vector<std::string> names;
    for (const Entry& entry : entries.value()) {
        // A file named only ".yml" is hidden, not a game's.
        if (entry.kind == kind && entry.name.size() > suffix.size() &&
            entry.name.ends_with(suffix)) {
            names.push_back(entry.name);
        }
    }
    std::sort(names.begin(), names.end());
    if (names.size() > kMaxConfigFiles) names.resize(kMaxConfigFiles);
    return names;
}

bool IsUsablePath(std::string_view path) {
    return path.starts_with('/') && path.find('\0') == std::string_view::npos;
}

bool IsOneFolderName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string JoinPath(const FileReader& files, std::string_view base,
                     std::initializer_list<std::string_view> names) {
    std::string path(base);
    for (std::string_view name : names) path = files.join(path, name);
    return path;
}

void AddOnce(std::vector<FoundPrefix>& list, FoundPrefix found) {
    // "/p/" and "/p" are one prefix.
    while (found.prefix.size() > 1 && found.prefix.ends_with('/')) found.prefix.pop_back();
    const bool known = std::any_of(list.begin(), list.end(),
                                   [&](const FoundPrefix& f) { return f.prefix == found.prefix; });
    if (!known) list.push_back(std::move(found));
}

}  // namespace obrisk::game
