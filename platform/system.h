// The operating-system operations the launch and editor actions need.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/outcome.h"

namespace obrisk {

// How a started program's window is shown; 3 is maximised and in front.
enum class WindowState : int { Normal = 1, Minimised = 2, Maximised = 3 };

// Identifies a started program (its process id).
using TaskId = std::int64_t;

// How a command line names the Windows text editor and the file after it.
inline constexpr std::string_view kNotepadCommand = "notepad.exe ";

class System {
  public:
    virtual ~System() = default;

    virtual Outcome changeDirectory(std::string_view path) = 0;
    // The drive named by the first character of `text`.
    virtual Outcome changeDrive(std::string_view text) = 0;
    // Starts the program named at the start of `commandLine` with the rest as its arguments,
    // in the current directory, without waiting for it.
    virtual Result<TaskId> startProgram(std::string_view commandLine, WindowState state) = 0;
    // Starts an editor command line whose file lies under the Quake II directory `directory`.
    // A platform whose editor would make the file somewhere else when the directory is missing
    // refuses with Cause::NotFound and the directory as the subject.
    virtual Result<TaskId> startEditor(std::string_view commandLine, std::string_view /*directory*/,
                                       WindowState state) {
        return startProgram(commandLine, state);
    }
    // Ends the process at once. Only a test double returns from it.
    virtual void endProgram() = 0;
};

}  // namespace obrisk
