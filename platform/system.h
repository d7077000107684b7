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

class System {
  public:
    virtual ~System() = default;

    virtual Outcome changeDirectory(std::string_view path) = 0;
    // The drive named by the first character of `text`.
    virtual Outcome changeDrive(std::string_view text) = 0;
    // Starts the program named at the start of `commandLine` with the rest as its arguments,
    // in the current directory, without waiting for it.
    virtual Result<TaskId> startProgram(std::string_view commandLine, WindowState state) = 0;
    // Ends the process at once. Only a test double returns from it.
    virtual void endProgram() = 0;
};

}  // namespace obrisk
