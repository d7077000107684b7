#include "game/steam_library.h"

#include <algorithm>

#include "game/ascii_case.h"
#include "game/bounded_read.h"
#include "game/key_values.h"

namespace obrisk::game {
namespace {

template <class T>
Result<T> notSteams(const char* what) {
    return Result<T>::failure("", std::string("is not ") + what);
}

// The first top-level block named `name`, in any letter case.
const KeyValue* topBlock(const std::vector<KeyValue>& pairs, std::string_view name) {
    const auto it = std::find_if(pairs.begin(), pairs.end(), [&](const KeyValue& pair) {
        return pair.block && SameIgnoringCase(pair.key, name);
    });
    return it == pairs.end() ? nullptr : &*it;
}

bool isNumber(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

Result<std::vector<SteamLibrary>> SteamLibrariesOf(std::string_view vdf) {
    const Result<std::vector<KeyValue>> parsed = ParseKeyValues(vdf);
    if (!parsed.ok()) return Result<std::vector<SteamLibrary>>::failure(parsed.failure());
    const KeyValue* list = topBlock(parsed.value(), "libraryfolders");
    if (!list) return notSteams<std::vector<SteamLibrary>>("a Steam library list");
    std::vector<SteamLibrary> libraries;
    for (const KeyValue& entry : list->children) {
        // Beside the numbered entries stand a few of Steam's own ("contentstatsid").
        if (!isNumber(entry.key)) continue;
        if (!entry.block) {
            if (!entry.value.empty()) libraries.push_back(SteamLibrary{entry.value, std::nullopt});
            continue;
        }
        const std::string* path = entry.text("path");
        if (!path || path->empty()) continue;
        SteamLibrary library{*path, std::nullopt};
        if (const KeyValue* apps = entry.child("apps"); apps && apps->block) {
            library.holdsQuake2 = apps->child(kQuake2SteamApp) != nullptr;
        }
        libraries.push_back(std::move(library));
    }
    return libraries;
}

std::vector<SteamLibrary> ReadSteamLibraries(FileReader& files, const std::string& vdfPath) {
    const Result<std::string> bytes = ReadSmallFile(files, vdfPath);
    if (!bytes.ok()) return {};
    Result<std::vector<SteamLibrary>> libraries = SteamLibrariesOf(bytes.value());
    return libraries.ok() ? std::move(libraries.value()) : std::vector<SteamLibrary>{};
}

Result<std::string> SteamInstallDirOf(std::string_view acf) {
    const Result<std::vector<KeyValue>> parsed = ParseKeyValues(acf);
    if (!parsed.ok()) return Result<std::string>::failure(parsed.failure());
    const KeyValue* app = topBlock(parsed.value(), "AppState");
    if (!app) return notSteams<std::string>("a Steam app manifest");
    const std::string* folder = app->text("installdir");
    if (!folder || folder->empty() || *folder == "." || *folder == ".." ||
        folder->find_first_of("/\\:") != std::string::npos) {
        return Result<std::string>::failure("", "names no folder of steamapps/common");
    }
    return *folder;
}

std::optional<std::string> ReadSteamInstallDir(FileReader& files, const std::string& acfPath) {
    const Result<std::string> bytes = ReadSmallFile(files, acfPath);
    if (!bytes.ok()) return std::nullopt;
    const Result<std::string> folder = SteamInstallDirOf(bytes.value());
    if (!folder.ok()) return std::nullopt;
    return folder.value();
}

}  // namespace obrisk::game
