#include "game/installed_maps.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/ascii_case.h"
#include "game/bsp_title.h"
#include "game/game_folder.h"

namespace obrisk::game {
namespace {

// Lower first: the copy the game's search finds first (qcommon/files.c puts each folder's paks,
// the last added first, ahead of its loose files, and the game's folder ahead of baseq2).
std::tuple<int, int, std::size_t> searchRank(const GameFolder& folder, const MapCopy& copy,
                                             std::size_t read) {
    const int inFolder = copy.folder == folder.game ? 0 : 1;
    const int inPlace = copy.pak >= 0 ? 9 - copy.pak : 10;
    return {inFolder, inPlace, read};
}

}  // namespace

InstalledMaps ReadInstalledMaps(FileReader& files, const std::string& folder,
                                std::string_view gameName) {
    InstalledMaps listed;
    const Result<Entry> seen = files.look(folder);
    if (!seen.ok()) {
        listed.state =
            seen.failure().cause == Cause::NotFound ? MapsFolder::Missing : MapsFolder::Unreadable;
        listed.reason = seen.failure().reason;
        return listed;
    }
    if (seen.value().kind != EntryKind::Folder) {
        listed.state = MapsFolder::NotAFolder;
        listed.reason = KindWord(seen.value().kind);
        return listed;
    }
    const GameFolder read =
        ReadGameFolder(files, GameFolderQuery{folder, folder, std::string(gameName), true});
    if (!read.checkable) {
        listed.state = MapsFolder::NoBaseq2;
        return listed;
    }

    // By the name in lower case, as the game matches it: the copy it loads. In that order.
    std::map<std::string, std::size_t> first;
    for (std::size_t i = 0; i < read.copies.size(); ++i) {
        const auto [at, added] = first.try_emplace(AsciiLower(read.copies[i].name), i);
        if (!added && searchRank(read, read.copies[i], i) <
                          searchRank(read, read.copies[at->second], at->second)) {
            at->second = i;
        }
    }
    listed.maps.reserve(first.size());
    std::vector<const MapCopy*> loaded;                      // by listed map
    std::map<std::string, std::vector<std::size_t>> byFile;  // the listed maps each file holds
    for (const auto& [lower, i] : first) {
        const MapCopy& copy = read.copies[i];
        byFile[copy.file].push_back(listed.maps.size());
        loaded.push_back(&copy);
        listed.maps.push_back(
            InstalledMap{copy.name,
                         {},
                         copy.folder.names.empty() ? std::string() : copy.folder.names.front(),
                         copy.pakName});
    }
    // Each pak opened once for all of its maps, which counts most where an open costs (Wine).
    for (const auto& [file, maps] : byFile) {
        // A file that cannot be opened leaves its maps without titles.
        (void)files.readEach(file, [&](const ReadAt& readAt) {
            for (const std::size_t m : maps) {
                listed.maps[m].title = ReadBspTitle(readAt, loaded[m]->offset, loaded[m]->length);
            }
        });
    }
    return listed;
}

}  // namespace obrisk::game
