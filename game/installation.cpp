#include "game/installation.h"

#include <algorithm>

#include "game/ascii_case.h"
#include "game/found_prefix.h"
#include "game/game_folder.h"
#include "game/pe_machine.h"

namespace obrisk::game {
namespace {

std::string lastName(std::string_view path) {
    while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.remove_suffix(1);
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool holdsBots(FileReader& files, const std::string& folder, const GameFolder& read) {
    if (!read.gameFound || read.game.names.empty()) return false;
    std::string game = folder;
    for (const std::string& name : read.game.names) game = files.join(game, name);
    const std::optional<std::string> dll = NameInFolder(files, game, "gamex86.dll");
    return dll && IsRegularFile(files, files.join(game, *dll));
}

}  // namespace

std::optional<std::string> NameInFolder(FileReader& files, const std::string& folder,
                                        std::string_view name) {
    if (files.look(files.join(folder, name)).ok()) return std::string(name);
    const Result<std::vector<Entry>> entries = files.list(folder);
    if (!entries.ok()) return std::nullopt;
    std::optional<std::string> best;
    for (const Entry& entry : entries.value()) {
        if (SameIgnoringCase(entry.name, name) && (!best || entry.name < *best)) best = entry.name;
    }
    return best;
}

bool IsFolder(FileReader& files, const std::string& path) {
    const Result<Entry> seen = files.look(path);
    return seen.ok() && seen.value().kind == EntryKind::Folder;
}

void InstallationList::offer(FileReader& files, Candidate candidate) {
    const Result<std::string> real = files.resolve(candidate.localFolder);
    if (!real.ok()) return;
    // The remaster runs from its own folder, a game the launcher cannot start.
    if (SameIgnoringCase(lastName(real.value()), "rerelease")) return;
    const Result<Entry> folder = files.look(real.value());
    if (!folder.ok() || folder.value().kind != EntryKind::Folder) return;
    Key key{folder.value().stamp.device, folder.value().stamp.inode, {}};
    if (key.device == 0 && key.inode == 0) key.path = AsciiLower(real.value());
    for (auto& [seen, installation] : listed_) {
        if (seen == key) {
            installation.rerelease = installation.rerelease || candidate.rerelease;
            return;
        }
    }
    const std::optional<std::string> exe = NameInFolder(files, real.value(), "quake2.exe");
    if (!exe) return;
    const std::string program = files.join(real.value(), *exe);
    if (!IsRegularFile(files, program) || ReadPeMachine(files, program) == Machine::NotWindows) {
        return;
    }
    const GameFolder read = ReadGameFolder(files, {real.value(), real.value()});
    Installation found{std::move(candidate.directory),
                       real.value(),
                       std::move(candidate.foundBy),
                       std::move(candidate.prefix),
                       std::move(candidate.wine),
                       candidate.rerelease,
                       read.checkable && holdsBots(files, real.value(), read),
                       read.checkable ? read.mapCount() : 0,
                       std::move(candidate.problem)};
    listed_.emplace_back(std::move(key), std::move(found));
}

SearchResult InstallationList::finish(std::vector<std::string> lookedIn) && {
    // Positions sorted rather than the installations themselves: the same order, for a small
    // part of the code a sort of whole records takes.
    std::vector<std::size_t> order(listed_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const Installation& x = listed_[a].second;
        const Installation& y = listed_[b].second;
        if (x.hasBots != y.hasBots) return x.hasBots;
        return x.directory < y.directory;
    });
    SearchResult result;
    result.found.reserve(order.size());
    for (const std::size_t i : order) result.found.push_back(std::move(listed_[i].second));
    result.lookedIn = std::move(lookedIn);
    return result;
}

}  // namespace obrisk::game
