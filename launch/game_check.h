// What "LAUNCH!" checks before it starts the game: what the game will make of the line, read
// from the line itself and from the game's folder, each thing it could not use one line of one
// question. A check that cannot be made is no finding, so that a launch the launcher cannot
// judge is never held up.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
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

    // Reads the folder of the Quake II directory ahead, so that the launch finds it read.
    void readAhead(std::string_view txtPath, System& system);

  private:
    std::optional<bool> wineRuns32Bit(FileReader& files, const std::string& wine);

    game::GameFolderCache folders_;
    std::map<std::string, std::optional<bool>> wine32_;
};

// The findings as one question, Yes to start all the same.
std::string LaunchQuestion(const std::vector<std::string>& findings);

}  // namespace obrisk
