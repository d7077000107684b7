#include "game/game_folder.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "game/ascii_case.h"
#include "game/pak_directory.h"

namespace obrisk::game {

void MapNames::add(std::string_view name, bool anyCase) {
    if (anyCase) {
        anyCase_.insert(AsciiLower(name));
    } else {
        exact_.emplace(name);
    }
}

bool MapNames::has(std::string_view name) const {
    return anyCase_.count(AsciiLower(name)) != 0 || exact_.count(std::string(name)) != 0;
}

std::size_t MapNames::size() const {
    return anyCase_.size() + static_cast<std::size_t>(std::count_if(
                                 exact_.begin(), exact_.end(), [&](const std::string& name) {
                                     return anyCase_.count(AsciiLower(name)) == 0;
                                 }));
}

namespace {

constexpr int kPaks = 10;  // pak0.pak to pak9.pak, as the engine tries them

// Unchanged for longer than a coarse clock's tick (`settle`): a later change shows in its times.
bool settled(const Stamp& stamp, std::chrono::nanoseconds settle) {
    const std::int64_t since = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::system_clock::now().time_since_epoch() - settle)
                                   .count();
    return stamp.modifiedNs < since && stamp.changedNs < since;
}

// One read of the folders, remembering what it depended on.
class Reading {
  public:
    Reading(FileReader& files, const GameFolderQuery& query, ReadMemory* memory = nullptr,
            std::chrono::nanoseconds settle = {})
        : files_(files), query_(query), memory_(memory), settle_(settle) {}

    GameFolder run() {
        GameFolder folder;
        const std::optional<Entry> baseq2 = find(query_.baseFolder, "baseq2", EntryKind::Folder);
        if (!baseq2) return folder;
        folder.checkable = true;
        folder.baseq2 = GamePath{Root::Base, {baseq2->name}};
        const std::string baseq2Path = files_.join(query_.baseFolder, baseq2->name);

        std::optional<std::string> gamePath;
        folder.game = folder.baseq2;
        folder.gameFound = true;
        if (ownGame()) {
            const std::optional<Entry> game =
                find(query_.baseFolder, query_.gameName, EntryKind::Folder);
            folder.game = GamePath{Root::Base, {game ? game->name : query_.gameName}};
            folder.gameFound = game.has_value();
            // "BaseQ2" for a Windows game is baseq2 again.
            if (game && game->name != baseq2->name) {
                gamePath = files_.join(query_.baseFolder, game->name);
                readMaps(*gamePath, folder.game, folder);
            }
        }
        readMaps(baseq2Path, folder.baseq2, folder);
        if (query_.windowsGame) findLibrary(folder, gamePath, baseq2Path);
        return folder;
    }

    std::vector<SeenPath> seen() && { return std::move(seen_); }
    bool keepable() const { return keepable_; }

  private:
    // The engine keeps baseq2 alone for an empty name, baseq2 itself and anything with a path
    // in it ("Gamedir should be a single filename, not a path").
    bool ownGame() const {
        const std::string& name = query_.gameName;
        return !name.empty() && name != "baseq2" && name.find("..") == std::string::npos &&
               name.find_first_of("/\\:") == std::string::npos;
    }

    // What a later read compares: a glance at `path`, taken before its content was read.
    // What memory kept for `path` while it still glances the same; else `read()`, kept once
    // settled.
    template <class T, class Read>
    T remembered(std::map<std::string, ReadMemory::Kept<T>>* memory, const std::string& path,
                 const Result<Stamp>& glanced, Read read) {
        if (memory && glanced.ok()) {
            const auto it = memory->find(path);
            if (it != memory->end() && it->second.stamp == glanced.value()) return it->second.value;
        }
        failed_ = false;
        T value = read();
        // A read that could not be made is made again next time.
        if (memory && !failed_ && glanced.ok() && settled(glanced.value(), settle_)) {
            (*memory)[path] = ReadMemory::Kept<T>{glanced.value(), value};
        }
        return value;
    }

    void note(const std::string& path, const Result<Stamp>& glanced) {
        if (glanced.ok()) {
            seen_.push_back(SeenPath{path, glanced.value()});
            if (!settled(glanced.value(), settle_)) keepable_ = false;
        } else if (glanced.failure().cause == Cause::NotFound) {
            seen_.push_back(SeenPath{path, std::nullopt});
        } else {
            keepable_ = false;
        }
    }

    // The folder's entries, listed once per read; none when it cannot be listed.
    const std::vector<Entry>* list(const std::string& folder) {
        if (const auto it = listings_.find(folder); it != listings_.end()) {
            return it->second ? &*it->second : nullptr;
        }
        std::optional<std::vector<Entry>>& listing = listings_[folder];
        const Result<Stamp> glanced = files_.glance(folder);
        note(folder, glanced);
        auto* kept = memory_ ? &memory_->listings : nullptr;
        listing = remembered(kept, folder, glanced, [&] { return listFolder(folder); });
        return listing ? &*listing : nullptr;
    }

    // A folder's entries in name order, so that of several names differing only in case the
    // first is taken; none when it is not a folder or cannot be listed.
    std::optional<std::vector<Entry>> listFolder(const std::string& folder) {
        // A name that is no folder, a FIFO included, fails the listing without blocking it.
        Result<std::vector<Entry>> entries = files_.list(folder);
        if (!entries.ok()) {
            if (entries.failure().cause != Cause::NotFound) {
                keepable_ = false;
                failed_ = true;
            }
            return std::nullopt;
        }
        std::sort(entries.value().begin(), entries.value().end(),
                  [](const Entry& a, const Entry& b) { return a.name < b.name; });
        return std::move(entries.value());
    }

    // The entry Windows (or Wine) opens for `name`: itself, else for a Windows game the first in
    // name order that differs only in letter case; none when that is not of `kind`.
    std::optional<Entry> find(const std::string& folder, std::string_view name,
                              std::optional<EntryKind> kind = std::nullopt) {
        const std::vector<Entry>* entries = list(folder);
        if (!entries) return std::nullopt;
        const Entry* found = nullptr;
        for (const Entry& entry : *entries) {
            if (entry.name == name) {
                found = &entry;
                break;
            }
            if (!found && query_.windowsGame && SameIgnoringCase(entry.name, name)) found = &entry;
        }
        if (!found || (kind && found->kind != *kind)) return std::nullopt;
        return *found;
    }

    void readMaps(const std::string& path, const GamePath& where, GameFolder& folder) {
        for (int i = 0; i < kPaks; ++i) {
            const std::string name = "pak" + std::to_string(i) + ".pak";
            const std::optional<Entry> pak = find(path, name);
            if (!pak) continue;
            const std::string pakPath = files_.join(path, pak->name);
            const Result<Stamp> glanced = files_.glance(pakPath);
            note(pakPath, glanced);
            const PakReading reading =
                remembered(memory_ ? &memory_->paks : nullptr, pakPath, glanced,
                           [&] { return ReadPak(files_, pakPath); });
            for (const std::string& map : reading.maps) folder.maps.add(map, true);
            for (const PakMapEntry& entry : reading.entries) {
                folder.copies.push_back(
                    MapCopy{entry.name, where, i, pak->name, pakPath, entry.offset, entry.length});
            }
            if (!reading.problem.empty()) {
                GamePath at = where;
                at.names.push_back(pak->name);
                folder.badPaks.push_back(PakProblem{std::move(at), reading.problem});
            }
        }
        const std::optional<Entry> maps = find(path, "maps", EntryKind::Folder);
        if (!maps) return;
        const std::string mapsPath = files_.join(path, maps->name);
        const std::vector<Entry>* entries = list(mapsPath);
        if (!entries) return;
        constexpr std::string_view kExtension = ".bsp";
        for (const Entry& entry : *entries) {
            const std::string_view name = entry.name;
            if (entry.kind != EntryKind::File || name.size() <= kExtension.size()) continue;
            const std::string_view extension = name.substr(name.size() - kExtension.size());
            if (query_.windowsGame ? SameIgnoringCase(extension, kExtension)
                                   : extension == kExtension) {
                const std::string_view map = name.substr(0, name.size() - kExtension.size());
                folder.maps.add(map, query_.windowsGame);
                folder.copies.push_back(MapCopy{std::string(map),
                                                where,
                                                -1,
                                                {},
                                                files_.join(mapsPath, entry.name),
                                                0,
                                                entry.stamp.size});
            }
        }
    }

    // Sys_GetGameAPI: release\gamex86.dll in the current folder, then each game folder's.
    void findLibrary(GameFolder& folder, const std::optional<std::string>& gamePath,
                     const std::string& baseq2Path) {
        struct Place {
            std::string folder;
            GamePath path;
        };
        std::vector<Place> places;
        if (!query_.launchFolder.empty()) {
            if (const std::optional<Entry> release =
                    find(query_.launchFolder, "release", EntryKind::Folder)) {
                places.push_back(Place{files_.join(query_.launchFolder, release->name),
                                       GamePath{Root::Launch, {release->name}}});
            }
        }
        if (gamePath) places.push_back(Place{*gamePath, folder.game});
        places.push_back(Place{baseq2Path, folder.baseq2});
        std::optional<GamePath> first;
        Machine firstMachine = Machine::NotWindows;
        for (Place& place : places) {
            const std::optional<Entry> dll = find(place.folder, "gamex86.dll", EntryKind::File);
            if (!dll) continue;
            const std::string path = files_.join(place.folder, dll->name);
            const Result<Stamp> glanced = files_.glance(path);
            note(path, glanced);
            const Machine machine =
                remembered(memory_ ? &memory_->machines : nullptr, path, glanced,
                           [&] { return ReadPeMachine(files_, path); });
            place.path.names.push_back(dll->name);
            if (machine == query_.gameMachine) {
                folder.library = std::move(place.path);
                folder.libraryMachine = machine;
                return;
            }
            if (!first) {
                first = std::move(place.path);
                firstMachine = machine;
            }
        }
        // The game passes over a library it cannot load; the first one there tells why.
        folder.library = std::move(first);
        folder.libraryMachine = firstMachine;
    }

    FileReader& files_;
    const GameFolderQuery& query_;
    ReadMemory* memory_;
    std::chrono::nanoseconds settle_;
    bool failed_ = false;  // the last remembered() read could not be made
    std::map<std::string, std::optional<std::vector<Entry>>> listings_;
    std::vector<SeenPath> seen_;
    bool keepable_ = true;
};

}  // namespace

GameFolder ReadGameFolder(FileReader& files, const GameFolderQuery& query) {
    return Reading(files, query).run();
}

const GameFolder& GameFolderCache::read(FileReader& files, const GameFolderQuery& query) {
    if (keepable_ && query_ == query && unchanged(files)) return folder_;
    Reading reading(files, query, &memory_, settle_);
    folder_ = reading.run();
    keepable_ = reading.keepable();
    seen_ = std::move(reading).seen();
    query_ = query;
    return folder_;
}

bool GameFolderCache::unchanged(FileReader& files) const {
    for (const SeenPath& seen : seen_) {
        const Result<Stamp> now = files.glance(seen.path);
        if (now.ok() ? seen.stamp != now.value()
                     : seen.stamp || now.failure().cause != Cause::NotFound) {
            return false;
        }
    }
    return true;
}

}  // namespace obrisk::game
