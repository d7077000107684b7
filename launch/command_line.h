// The one place that turns the options into the game's command line.
#pragma once

#include <string>
#include <string_view>

#include "launch/dmflags.h"
#include "launch/launch_options.h"
#include "settings/settings_store.h"

namespace obrisk {

struct Composition {
    PerFlagValues perFlag{};
    double total = 0;
    std::string commandLine;
    std::string directory;  // as read back from the store, the one the line carries
    // Whether the directory reached the settings store; the line uses what was read back.
    Outcome directorySaved = success();
};

// Brings the dmflags up to date, stores the directory, reads it back and joins the line.
Composition FillCom(const LaunchOptions& options, SettingsStore& store);

// What follows "+set basedir ": the directory, or "." where the game could not read it as one
// word (a Steam or GOG folder with spaces, say).
std::string_view BasedirWord(std::string_view directory);

// The line itself, from a directory as read back from the store.
std::string CommandLine(const LaunchOptions& options, std::string_view directory, double total);

}  // namespace obrisk
