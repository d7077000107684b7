// "LAUNCH!", the three editor buttons and ending the program, on the platform's operations.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "launch/game_check.h"
#include "launch/launch_options.h"
#include "platform/system.h"

namespace obrisk {

// The editor command prefix is the platform's kNotepadCommand: one text for both sides.
inline constexpr std::string_view kEditorPrefix = kNotepadCommand;
inline constexpr std::string_view kReadmeFile = "obrisk\\readme.txt";
inline constexpr std::string_view kBotsFile = "obrisk\\bots.cfg";
inline constexpr std::string_view kMapsFile = "obrisk\\maps.txt";

// What an action tells the user when a step failed; empty when every step went through.
using ActionMessage = std::string;

// Runs `commandLine` as it stands from the Quake II directory, then ends the program when
// "Close on Launch" is set. A failed step ends the action there. `composedDirectory` is the
// directory the line was composed with, for a message that tells how to mend a failed start.
//
// With `check`, what the game could not use is asked about first: No starts nothing.
struct LaunchCheck {
    GameCheck& game;
    std::function<bool(std::string_view question)> ask;
    // Once nothing is left to ask and the start goes ahead.
    std::function<void()> agreed = [] {};
};
// With `follow`, the start is followed: until it has really happened when "Close on Launch"
// is set, the window gone meanwhile; else until the game ends. The system's news then tell.
struct LaunchFollow {
    std::function<void()> hideWindow;
};
ActionMessage LaunchGame(const LaunchOptions& options, std::string_view commandLine,
                         std::string_view composedDirectory, System& system,
                         const LaunchCheck* check = nullptr, const LaunchFollow* follow = nullptr);

// "notepad.exe ", the directory text and the file, joined as they stand.
std::string EditorCommandLine(std::string_view txtPath, std::string_view file);

// A directory the platform cannot find is reported as such, before any editor starts.
ActionMessage OpenInEditor(std::string_view txtPath, std::string_view file, System& system);

}  // namespace obrisk
