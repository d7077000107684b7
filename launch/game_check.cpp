#include "launch/game_check.h"

#include <algorithm>
#include <cstdint>

#include "game/ascii_case.h"
#include "game/pe_machine.h"
#include "game/wine_bitness.h"
#include "game/wine_prefix_update.h"
#include "launch/engine_line.h"
#include "launch/quoted.h"
#include "platform/file_reader.h"

namespace obrisk {
namespace {

using game::SameIgnoringCase;

std::string_view fileName(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The words the game keeps, as it keeps them: 49 at most, a long one emptied.
struct GameWords {
    std::vector<std::string_view> all;
    std::vector<std::string_view> kept;

    explicit GameWords(std::string_view line) : all(EngineWords(line)) {
        kept.assign(all.begin(), all.begin() + std::min(all.size(), kEngineMaxWords));
        for (auto& w : kept) {
            if (w.size() >= kEngineMaxWordLength) w = {};
        }
    }

    // The value of the last "+set NAME VALUE" the game reads, and where it stands.
    std::optional<std::size_t> set(std::string_view name) const {
        std::optional<std::size_t> at;
        for (std::size_t i = 0; i + 2 < kept.size(); ++i) {
            if (kept[i] == "+set" && kept[i + 1] == name) at = i + 2;
        }
        return at;
    }

    // The word after the last "+map".
    std::optional<std::string_view> map() const {
        std::optional<std::string_view> m;
        for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
            if (kept[i] == "+map") m = kept[i + 1];
        }
        return m;
    }
};

bool known(game::Machine m) {
    return m == game::Machine::I386 || m == game::Machine::Amd64;
}

// A path of the game's folder as the player writes it: from the directory text, names joined
// the way the directory joins its own.
class PathText {
  public:
    PathText(std::string base, std::string launch, char separator)
        : base_(std::move(base)), launch_(std::move(launch)), separator_(separator) {}

    std::string operator()(const game::GamePath& path) const {
        std::string text = path.root == game::Root::Base ? base_ : launch_;
        for (const std::string& name : path.names) {
            if (!text.empty() && text.back() != '\\' && text.back() != '/') text += separator_;
            text += name;
        }
        return Quoted(text);
    }

  private:
    std::string base_, launch_;
    char separator_;
};

}  // namespace

std::string ComposedWithSentence(std::string_view composedDirectory, std::string_view txtPath) {
    return "The command line was composed with the Quake II directory " +
           Quoted(composedDirectory) + "; \"Set\" puts " + Quoted(txtPath) + " into it.";
}

std::string LaunchQuestion(const std::vector<std::string>& findings) {
    std::string question;
    for (const std::string& f : findings) question += f + "\n";
    return question + "\n" + std::string(kStartAnyway);
}

std::optional<bool> GameCheck::wineRuns32Bit(FileReader& files, const std::string& wine) {
    const auto it = wine32_.find(wine);
    if (it != wine32_.end()) return it->second;
    return wine32_[wine] = game::WineRuns32Bit(files, wine);
}

game::Machine GameCheck::exeMachine(FileReader& files, const std::string& file) {
    const Result<Stamp> now = files.glance(file);
    if (!now.ok()) return game::ReadPeMachine(files, file);
    const auto it = machines_.find(file);
    if (it != machines_.end() && it->second.first == now.value()) return it->second.second;
    const game::Machine machine = game::ReadPeMachine(files, file);
    machines_[file] = {now.value(), machine};
    return machine;
}

void GameCheck::readAhead(std::string_view commandLine, std::string_view txtPath,
                          std::string_view composedDirectory, System& system) {
    if (!system.files()) return;
    const auto program = system.findProgram(commandLine, txtPath, composedDirectory);
    if (program.ok()) (void)findings(program.value(), txtPath, composedDirectory, system);
}

std::vector<std::string> GameCheck::findings(const FoundProgram& program, std::string_view txtPath,
                                             std::string_view composedDirectory, System& system) {
    std::vector<std::string> found;
    if (txtPath != composedDirectory)
        found.push_back(ComposedWithSentence(composedDirectory, txtPath));

    FileReader* files = system.files();
    // Whatever the program, the system's Wine would make the prefix its own.
    if (files && program.throughWine && program.prefixChosen && !program.wineChosen &&
        !program.wine.empty() &&
        game::WineWouldUpdatePrefix(*files, program.wine, program.winePrefix) == true) {
        found.push_back("The Wine prefix " + Quoted(program.winePrefix) +
                        " was made by another Wine; starting it with this system's Wine may "
                        "update it for good.");
    }

    // Only the game itself is known: a source port, a server or a script reads its line its own
    // way.
    if (!files || !program.windowsProgram || program.gameLine.empty() ||
        !SameIgnoringCase(fileName(program.file.empty() ? program.named : program.file),
                          "quake2.exe")) {
        return found;
    }
    const GameWords words(program.gameLine);
    if (words.all.size() > kEngineMaxWords) {
        found.push_back("The command line has " + std::to_string(words.all.size()) +
                        " words after the program: the game would ignore every word after the "
                        "49th, from " +
                        Quoted(words.all[kEngineMaxWords]) + ".");
    }
    for (std::size_t i = 0; i < words.kept.size(); ++i) {
        const std::string_view w = words.all[i];
        if (w.size() >= kEngineMaxWordLength) {
            found.push_back("The word of " + std::to_string(w.size()) + " characters that begins " +
                            Quoted(w.substr(0, 24)) +
                            " is too long for the game (127 at most): it would read it as empty.");
        }
    }

    // The base folder: the basedir word when the game reads it, else the launch's folder.
    const std::string launchText(txtPath);
    std::string baseText = launchText;
    if (const auto at = words.set("basedir")) {
        const std::string_view word = words.kept[*at];
        const bool split = *at + 1 < words.kept.size() && !words.kept[*at + 1].starts_with('+');
        if (!GameReadsAsOneWord(word) || split) {
            found.push_back("The game cannot read the base folder of this command line, from " +
                            Quoted(word) +
                            ": it splits at spaces and stops at \";\", \"\\\"\", \"$\" and \"//\". "
                            "\"+set basedir .\" names the Quake II directory.");
        } else if (word != ".") {
            baseText = word;
        }
    }
    std::string gameName = "obrisk";
    if (const auto at = words.set("game"); at && GameReadsAsOneWord(words.kept[*at])) {
        gameName = words.kept[*at];
    }

    const auto launchFolder = system.localFolder(txtPath);
    if (!launchFolder) return found;
    std::string baseFolder = *launchFolder;
    if (baseText != launchText) {
        const bool absolute = baseText.size() >= 2 &&
                              (baseText[1] == ':' || baseText[0] == '\\' || baseText[0] == '/');
        const auto local =
            absolute ? system.localFolder(baseText) : files->join(*launchFolder, baseText);
        if (!local) return found;
        baseFolder = *local;
    }
    const game::Machine exe = program.machine != 0 ? game::MachineOfField(program.machine)
                                                   : exeMachine(*files, program.file);
    const game::GameFolder& folder =
        folders_.read(*files, game::GameFolderQuery{*launchFolder, baseFolder, gameName, true,
                                                    known(exe) ? exe : game::Machine::I386});
    if (!folder.checkable) return found;
    // A Linux folder of a game under Wine is written with slashes; a drive path with backslashes.
    const bool slashes =
        launchText.find('\\') == std::string::npos && launchText.find('/') != std::string::npos;
    const PathText path(baseText, launchText, slashes ? '/' : '\\');

    for (const auto& pak : folder.badPaks) {
        found.push_back(path(pak.pak) + " " + pak.what + ": the game would stop at start.");
    }

    const bool obrisk = SameIgnoringCase(gameName, "obrisk");
    game::GamePath modLibrary = folder.game;
    modLibrary.names.push_back("gamex86.dll");
    const bool modLoaded = folder.library && folder.library->root == folder.game.root &&
                           folder.library->names == modLibrary.names;
    if (obrisk && !folder.library) {
        found.push_back(path(modLibrary) +
                        " is missing: the game would start without the Obrisk bots.");
    } else if (obrisk && !modLoaded) {
        found.push_back("The game would load " + path(*folder.library) +
                        " instead of the Obrisk bots in " + path(modLibrary) + ".");
    }

    const std::string exePath = Quoted(program.named);
    if (program.throughWine && exe == game::Machine::I386 && !program.wine.empty() &&
        wineRuns32Bit(*files, program.wine) == false) {
        found.push_back(exePath +
                        " is a 32-bit Windows program, and this Wine runs only 64-bit ones: "
                        "install wine32 (on Debian: dpkg --add-architecture i386, apt-get "
                        "update, apt-get install wine32:i386).");
    } else if (folder.library && known(exe) && known(folder.libraryMachine) &&
               exe != folder.libraryMachine) {
        found.push_back(path(*folder.library) + " is a " +
                        game::MachineWord(folder.libraryMachine) + " library and " + exePath +
                        " a " + game::MachineWord(exe) + " program: the game cannot load it.");
    }

    if (const auto map = words.map();
        map && !map->empty() && map->find('.') == std::string_view::npos) {
        const std::size_t cut = map->find_first_of("+-");
        if (cut != std::string_view::npos) {
            found.push_back("The game would read the map " + Quoted(*map) + " only up to " +
                            Quoted(map->substr(cut, 1)) + ", as " + Quoted(map->substr(0, cut)) +
                            ".");
        } else if (!folder.hasMap(*map)) {
            found.push_back("The map " + Quoted(*map) + " is not installed in " +
                            path(folder.game) + " or " + path(folder.baseq2) +
                            " (in their pak files or maps folders): the game would stop at its "
                            "console.");
        }
    }
    return found;
}

}  // namespace obrisk
