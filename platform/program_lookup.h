// Which program file a command line starts, the same rule on every platform: a program path
// with spaces is read as the longest candidate that names an entry, but only in one folder, so
// that a shorter path planted on the way never runs in the game's place.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_reader.h"
#include "platform/outcome.h"

namespace obrisk {

// What the lookup asks the platform about the places a line names.
class ProgramPlaces {
  public:
    virtual ~ProgramPlaces() = default;
    // Where in `line` folders' names end, in order ('/' everywhere; '\' where the path is
    // Windows'). A line may be long: it is asked once, not a byte at a time.
    virtual std::vector<std::size_t> separators(std::string_view line) const = 0;
    // Whether `folder`, written with its closing separator, is a folder: only a sure yes counts.
    virtual bool isFolder(std::string_view folder) = 0;
    // Whether, for the folders `line` names, one that is not there has none below it: true where
    // paths are resolved a name at a time, so that the lookup may stop asking deeper at the first
    // folder missing. Where ".." may undo a missing name, or names are mapped otherwise, false.
    virtual bool nothingBelowMissing(std::string_view /*line*/) const { return false; }
    // Why `folder`, which is not a folder, cannot be reached, when that is more than its absence
    // (Wine has no prefix or drive for it); none when it is only not there.
    virtual std::optional<Failure> unreachable(std::string_view folder) = 0;
    // The file the platform runs for a name with a folder (Windows adds ".exe" to one without an
    // extension), and what is there: the failure gives the system's reason when nothing is.
    virtual std::string fileOf(std::string_view name) = 0;
    virtual Result<EntryKind> kindOf(const std::string& file) = 0;
    // The path to start for an entry found; the failure says why it cannot run ("is a FIFO",
    // "is empty", "is a folder", "is not a Windows program", or the system's reason).
    virtual Result<std::string> runnable(const std::string& file, EntryKind kind) = 0;
    // A name without a folder, found by the platform's own search.
    virtual Result<std::string> search(std::string_view name) = 0;
};

struct LookedUp {
    std::string file;   // the path to start
    std::string named;  // the program as the line names it
    std::string rest;   // the line after that name
};

// The program at the start of `line`, looked for in the deepest folder there that its leading
// words reach; for a line that begins with one of `ownFolders` (the Quake II directory's texts),
// that folder must be there, and nothing shallower is looked in. There the longest candidate naming
// an entry of any kind is the program, and if it cannot run, or none is there, the start fails
// naming it (or the shortest candidate) without trying a shallower folder. A first word without a
// folder is the platform's search.
Result<LookedUp> LookUpProgram(std::string_view line,
                               const std::vector<std::string_view>& ownFolders,
                               ProgramPlaces& places);

}  // namespace obrisk
