// Wine prefixes that other Linux game launchers made, with the Wine each launcher runs its prefix
// with, and the checks their readers share: what counts as a prefix, a launcher's config files in
// a folder, a path or folder name fit to be used.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_reader.h"

namespace obrisk::game {

struct FoundPrefix {
    std::string prefix;
    std::string wine;  // the launcher's own wine program, there when read; empty: the system's
    std::string from;  // the launcher: "Lutris", "Heroic", "Bottles"
    bool operator==(const FoundPrefix&) const = default;
};

// A launcher keeps one config file per game; a folder with far more is not one of theirs.
inline constexpr std::size_t kMaxConfigFiles = 4096;

// Whether `folder` holds what Wine makes in every prefix: the folder drive_c and the file
// system.reg.
bool IsWinePrefix(FileReader& files, const std::string& folder);

// Whether `path` is a regular file (after links).
bool IsRegularFile(FileReader& files, const std::string& path);

// The names in `folder` of entries of `kind` that end with `suffix`, sorted so that the bound
// and the order are the same on every run; at most kMaxConfigFiles, none where it cannot be
// listed.
std::vector<std::string> NamesIn(FileReader& files, const std::string& folder, EntryKind kind,
                                 std::string_view suffix = {});

// Whether a path a launcher wrote can be used as it stands: absolute, as these Linux launchers
// write theirs, and without a NUL that would cut it short.
bool IsUsablePath(std::string_view path);

// Whether `name` names one entry of a folder, never a way out of it.
bool IsOneFolderName(std::string_view name);

// `base` with each of `names` joined on in turn.
std::string JoinPath(const FileReader& files, std::string_view base,
                     std::initializer_list<std::string_view> names);

// `found` added to `list` unless a prefix of the same path is there already.
void AddOnce(std::vector<FoundPrefix>& list, FoundPrefix found);

}  // namespace obrisk::game
