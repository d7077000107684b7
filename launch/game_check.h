// What "LAUNCH!" checks before it starts the game: what the game will make of the line, read
// from the line itself and from the game's folder, each thing it could not use one line of one
// question. A check that cannot be made is no finding, so that a launch the launcher cannot
// judge is never held up.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/game_folder.h"
#include "platform/system.h"

namespace obrisk {

inline constexpr std::string_view kStartAnyway = "Start the game anyway?";

// The sentence that tells that the line was composed with another directory than the box's.
std::string ComposedWithSentence(std::string_view composedDirectory, std::string_view txtPath);

class GameCheck {
  public:
    // The findings for starting `program` with the Quake II directory `txtPath`, the line having
    // been composed with `composedDirectory`. `files` reads the game's folder; without it only the
    // line is checked.
    std::vector<std::string> findings(const FoundProgram& program, std::string_view txtPath,
                                      std::string_view composedDirectory, System& system);

    // Makes the check ahead, so that the launch of the same line finds everything read.
    void readAhead(std::string_view commandLine, std::string_view txtPath,
                   std::string_view composedDirectory, System& system);

  private:
    std::optional<bool> wineRuns32Bit(FileReader& files, const std::string& wine);
    // The PE machine of the program's file, read again only once it has changed.
    game::Machine exeMachine(FileReader& files, const std::string& file);

    game::GameFolderCache folders_;
    std::map<std::string, std::optional<bool>> wine32_;
    std::map<std::string, std::pair<Stamp, game::Machine>> machines_;
};

// The findings as one question, Yes to start all the same.
std::string LaunchQuestion(const std::vector<std::string>& findings);

}  // namespace obrisk
