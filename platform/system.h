// The operating-system operations the launch and editor actions need.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/outcome.h"
#include "platform/start_watch.h"
#include "platform/wine_choice.h"

namespace obrisk {

// How a started program's window is shown; 3 is maximised and in front.
enum class WindowState : int { Normal = 1, Minimised = 2, Maximised = 3 };

// How a command line names the Windows text editor and the file after it.
inline constexpr std::string_view kNotepadCommand = "notepad.exe ";

// The program a command line starts, as the start will run it: looked up once, so that what the
// launcher checks is what runs.
struct FoundProgram {
    std::string line;             // the command line it was found in
    std::string file;             // the file that runs; empty where the start itself searches
    std::string named;            // the program as the line names it
    std::string rest;             // the line after that name
    bool windowsProgram = false;  // a PE file
    std::uint16_t machine = 0;    // its PE machine field, 0 where the lookup did not read it
    bool throughWine = false;     // started through Wine, on a platform without Windows
    std::string wine;             // that wine's file, where there is one
    std::string gameLine;         // the command line the program itself gets, where known
    std::string winePrefix;       // the Wine prefix it runs in, where it runs through Wine
    bool prefixChosen = false;    // that prefix is the player's own: not $WINEPREFIX or ~/.wine
    bool wineChosen = false;      // `wine` is the player's choice, not the one on PATH
};

class FileReader;

class System {
  public:
    virtual ~System() = default;

    // Makes `path` the current directory. The starts below rely on what it left: where the
    // folder is a Wine drive's, a Windows program is started through Wine in that prefix and
    // folder, and one started after a change to a Linux folder is refused. So a start comes
    // right after the change to the directory it runs in, and no other change comes between.
    virtual Outcome changeDirectory(std::string_view path) = 0;
    // The drive named by the first character of `text`.
    virtual Outcome changeDrive(std::string_view text) = 0;
    // Starts the program named at the start of `commandLine` with the rest as its arguments,
    // in the current directory (as changeDirectory left it), without waiting for it.
    virtual Result<TaskId> startProgram(std::string_view commandLine, WindowState state) = 0;
    // The program `commandLine` names when it runs from the folder `directory`, without starting
    // it; where a platform cannot tell before the start, the line as it stands. A line that
    // begins with `directory` or `composedDirectory` (the Quake II directory's texts) finds its
    // program in that folder alone.
    virtual Result<FoundProgram> findProgram(std::string_view commandLine,
                                             std::string_view /*directory*/,
                                             std::string_view /*composedDirectory*/) {
        FoundProgram p;
        p.line = commandLine;
        return p;
    }
    // Starts what findProgram found, in the current directory, as startProgram would, and
    // follows it as `watch` says.
    virtual Result<TaskId> startFound(const FoundProgram& program, WindowState state,
                                      Watch /*watch*/) {
        return startProgram(program.line, state);
    }
    // Whether a start followed with Watch::Answer still waits for its answer.
    virtual bool awaitsAnswer(TaskId) const { return false; }
    // What the event loop waits on while starts are followed; empty once none is.
    virtual WaitSet waitSet() const { return {}; }
    // What the followed starts came to since last asked; never waits.
    virtual std::vector<StartNews> news() { return {}; }
    // The folder `path` names on this platform (through Wine's drives where it needs them), for
    // reading what lies there; none when it names none.
    virtual std::optional<std::string> localFolder(std::string_view path) {
        return std::string(path);
    }
    // What reads the game's files on this platform; none where nothing may be read.
    virtual FileReader* files() { return nullptr; }
    // Starts an editor command line whose file lies under the Quake II directory `directory`.
    // A platform whose editor would make the file somewhere else when the directory is missing
    // refuses with Cause::NotFound and the directory as the subject.
    virtual Result<TaskId> startEditor(std::string_view commandLine, std::string_view /*directory*/,
                                       WindowState state) {
        return startProgram(commandLine, state);
    }
    // The Wine prefix and program the game's folder is reached and started with from now on,
    // wherever $WINEPREFIX does not say otherwise; a platform without Wine ignores it.
    virtual void useWine(const WineChoice& /*choice*/) {}
    // Whether useWine means anything here, so that the choice is read only where it does.
    virtual bool keepsWineChoice() const { return false; }
    // Ends the process at once. Only a test double returns from it.
    virtual void endProgram() = 0;

  protected:
    // startProgram for a platform that finds the program itself: what runs is what was found.
    Result<TaskId> startLookedUp(std::string_view commandLine, WindowState state) {
        const auto found = findProgram(commandLine, {}, {});
        if (!found.ok()) return Result<TaskId>::failure(found.failure());
        return startFound(found.value(), state, Watch::None);
    }
};

}  // namespace obrisk
