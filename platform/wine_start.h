// Starting a Windows program on Linux as Wine's own `wine start` does: in the user's prefix,
// maximised, in a folder named the Windows way, not waited for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/posix_spawn_detached.h"
#include "platform/system.h"

namespace obrisk {

struct WineStart {
    std::string prefix;                  // the Wine prefix, given to the game as WINEPREFIX
    std::string directory;               // the game's folder as Windows names it: "C:\quake2"
    std::string program;                 // the program as the command line names it
    std::vector<std::string> arguments;  // the words after it
    std::string wine;                    // the wine chosen to start it; empty: the one on PATH
};

// The launcher's environment with NAME set to `value`.
std::vector<std::string> EnvironmentWith(std::string_view name, const std::string& value);

// The line the program gets when Wine's start passes `program` and `arguments` on: the program
// in quotes, single spaces, quotes only around words that hold a blank or are empty.
std::string WineGameLine(std::string_view program, const std::vector<std::string>& arguments);

// The wine program `wine`, chosen for the Windows program `program`, where it can be started;
// else Cause::NoWine, marked as the chosen one's, with `wine` as its `wineProgram` and the
// system's reason.
Result<std::string> ChosenWine(const std::string& wine, std::string_view program);

// Fails with Cause::NoWine, and the program as the subject, when there is no wine to start it:
// none on PATH, or the chosen one gone. Followed
// (Watch::Answer, Watch::End), Wine's start writes on a pipe handed back, and with Watch::End it
// waits for the game, so that it lives as long as the game and passes its exit code on.
Result<Spawned> StartUnderWine(const WineStart& start, Watch watch);

// Wine's own refusal of a prefix, in Wine's words, which it writes where the launcher does not
// read: none where Wine would take the prefix.
std::optional<std::string> WineRefusesPrefix(const std::string& prefix);

}  // namespace obrisk
