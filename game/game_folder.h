// The game's folders as the engine will find them (qcommon/files.c, win32/sys_win.c): which maps
// it can load, which paks it would stop on, and which game library it would load.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/pak_directory.h"
#include "game/pe_machine.h"
#include "platform/file_reader.h"

namespace obrisk::game {

// Where a path in a finding is rooted: the base folder or the folder the launch makes current.
enum class Root { Base, Launch };

struct GamePath {
    Root root = Root::Base;
    std::vector<std::string> names;  // as found on disk, or as asked where not there
    bool operator==(const GamePath&) const = default;
};

struct PakProblem {
    GamePath pak;
    std::string what;  // "is not a pak file", "is a FIFO", ...
    bool operator==(const PakProblem&) const = default;
};

struct GameFolderQuery {
    std::string launchFolder;         // platform path of the folder the launch makes current
    std::string baseFolder;           // platform path of the game's base folder (often the same)
    std::string gameName = "obrisk";  // the +set game word
    bool windowsGame = true;          // names matched without regard to letter case
    Machine gameMachine = Machine::I386;  // the game's own: it loads a library of that one only
    bool operator==(const GameFolderQuery&) const = default;
};

// Map names as the game finds them: in paks in any letter case, loose ones in any case for a
// Windows game (its file system ignores case) and only as written for another.
class MapNames {
  public:
    void add(std::string_view name, bool anyCase);
    bool has(std::string_view name) const;
    // Names that load different maps.
    std::size_t size() const;

  private:
    std::set<std::string> anyCase_;  // in lower case
    std::set<std::string> exact_;
};

// One copy of a map in the folders, and where its data lie for reading it alone.
struct MapCopy {
    std::string name;     // as the pak's entry or the file names it, without maps/ and .bsp
    GamePath folder;      // the game's folder or baseq2, as on disk
    int pak = -1;         // N of pakN.pak; -1 for a loose maps/NAME.bsp
    std::string pakName;  // the pak's file name as on disk; empty for a loose map
    std::string file;     // platform path of the pak or the .bsp
    std::uint64_t offset = 0;
    std::uint64_t length = 0;  // a pak entry's length, a loose map's size as listed
    bool operator==(const MapCopy&) const = default;
};

struct GameFolder {
    // The base folder could be read and holds baseq2; false: no other finding means anything.
    bool checkable = false;
    GamePath baseq2, game;   // {"baseq2"} and {"Obrisk"}, as on disk
    bool gameFound = false;  // the game's own folder is there (or the game is baseq2 itself)
    MapNames maps;           // in the game's folder and baseq2: loose maps/NAME.bsp, pak0 to pak9
    // Each map found, the game's folder first, then baseq2; in each the paks from pak0, each
    // in its directory's order, then the loose maps in name order.
    std::vector<MapCopy> copies;
    std::vector<PakProblem> badPaks;
    // A Windows game only: the gamex86.dll the game loads, tried in its order (release\ in the
    // launch folder, the game's folder, baseq2): the first that is 32-bit, since the game passes
    // over any it cannot load; else the first there, to tell why; none when there is none.
    std::optional<GamePath> library;
    Machine libraryMachine = Machine::NotWindows;

    bool hasMap(std::string_view name) const { return maps.has(name); }
    std::size_t mapCount() const { return maps.size(); }
};

GameFolder ReadGameFolder(FileReader& files, const GameFolderQuery& query);

// What one read depended on: a path and what it was then (none: nothing was there).
struct SeenPath {
    std::string path;
    std::optional<Stamp> stamp;
};

// What earlier reads found in each folder, pak and library, each kept while a glance at it gives
// what it gave then: a read after one change lists or reads only what changed.
struct ReadMemory {
    template <class T>
    struct Kept {
        Stamp stamp;
        T value;
    };
    std::map<std::string, Kept<std::optional<std::vector<Entry>>>> listings;
    std::map<std::string, Kept<PakReading>> paks;
    std::map<std::string, Kept<Machine>> machines;
};

// Keeps a read while the folders it listed and the files it read keep what a glance tells of
// them (size and times, and on POSIX device and inode): a read with nothing changed only
// glances at those, lists and reads nothing. Whatever changed within `settle` of the read is read
// again, so that a change within one tick of a coarse clock is not missed.
class GameFolderCache {
  public:
    explicit GameFolderCache(std::chrono::nanoseconds settle = std::chrono::seconds(2))
        : settle_(settle) {}
    const GameFolder& read(FileReader& files, const GameFolderQuery& query);

  private:
    bool unchanged(FileReader& files) const;

    std::optional<GameFolderQuery> query_;
    std::vector<SeenPath> seen_;
    bool keepable_ = false;
    GameFolder folder_;
    ReadMemory memory_;
    std::chrono::nanoseconds settle_;
};

}  // namespace obrisk::game
