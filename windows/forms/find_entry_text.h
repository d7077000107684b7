// How the "Find Quake II" window lists what it found: one line for each installation, and the
// places it looked in when it found none.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/installation.h"

namespace obrisk::forms {

inline constexpr std::string_view kNothingFound = "No Quake II was found. Looked in: ";

// "C:\GOG Games\Quake II\ - Lutris, prefix ~/Games/quake-ii, Wine lutris-7.2, Obrisk bots,
// 12 maps", its problem after " - " where it has one; paths under `home` shown from "~".
std::string EntryText(const game::Installation& found, std::string_view home);

// kNothingFound on the first line, then each place on a line of its own.
std::vector<std::string> NothingFoundLines(std::span<const std::string> lookedIn,
                                           std::string_view home);

}  // namespace obrisk::forms
