#include "launch/launcher.h"

#include "launch/quoted.h"

namespace obrisk {
namespace {

bool endsWithSeparator(std::string_view dir) {
    return !dir.empty() && (dir.back() == '\\' || dir.back() == '/');
}

// What mends a prefix or a wine the player chose that has gone.
constexpr std::string_view kChooseAgain = "choose File > Find Quake II... again";

bool isWineLookup(Cause cause) {
    return cause == Cause::NoWinePrefix || cause == Cause::NoWineDrive ||
           cause == Cause::NoWineFolder;
}

// Where Wine was asked for the Windows path `f.subject` and did not have it.
std::string whereWineLooked(const Failure& f) {
    const char letter = f.subject.empty() ? '?' : f.subject[0];
    const char upper =
        letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    const std::string drive{upper, ':'};
    switch (f.cause) {
        case Cause::NoWinePrefix:
            return "there is no Wine prefix at " + f.lookedIn + " (" +
                   (f.chosenWine ? std::string(kChooseAgain) : "set WINEPREFIX") +
                   ", or install Quake II with Wine)";
        case Cause::NoWineDrive:
            return "Wine's drive " + drive + " (" + f.lookedIn + ") cannot be used: " + f.reason;
        default:
            return "Wine's drive " + drive + " (" + f.lookedIn + ") has no folder " +
                   Quoted(f.missingFolder);
    }
}

std::string directoryFailure(std::string_view txtPath, const Failure& f) {
    return "The Quake II directory " + Quoted(txtPath) + " is a Windows path, and " +
           whereWineLooked(f) + ".";
}

// What went wrong with the program itself.
std::string startProblem(const Failure& f) {
    switch (f.cause) {
        case Cause::NoWine:
            if (f.chosenWine) {
                return Quoted(f.subject) + " is a Windows program; the Wine chosen for it, " +
                       Quoted(f.wineProgram) + ", cannot be started: " + f.reason + " (" +
                       std::string(kChooseAgain) + ").";
            }
            return Quoted(f.subject) +
                   " is a Windows program; Wine, which starts Windows programs on Linux, is not "
                   "installed (Debian package \"wine\").";
        case Cause::NoFolder:
            return "The folder " + Quoted(f.subject) + " does not exist.";
        case Cause::WineRefused:
            return "Wine could not start " + Quoted(f.subject) + ": " + f.reason;
        case Cause::WindowsProgramHere:
            return Quoted(f.subject) +
                   " is a Windows program: write the Quake II directory as Wine names it, " +
                   Quoted(f.drivePath) +
                   ", so that the game can read the paths in its command line.";
        default:
            if (isWineLookup(f.cause)) {
                return "Cannot start " + Quoted(f.subject) + ": it is a Windows path, and " +
                       whereWineLooked(f) + ".";
            }
            return f.subject.empty() ? "Cannot start the program: " + f.reason
                                     : "Cannot start " + Quoted(f.subject) + ": " + f.reason;
    }
}

// What failed, then what would mend it, a paragraph each.
std::string startFailure(const Failure& f, std::string_view txtPath,
                         std::string_view composedDirectory, bool composedTold) {
    std::string message = startProblem(f);
    if (f.cause == Cause::NotFound && !endsWithSeparator(txtPath)) {
        message +=
            "\n\nThe Quake II directory " + Quoted(txtPath) + " must end with \"\\\" or \"/\".";
    }
    if (txtPath != composedDirectory && !composedTold) {
        message += "\n\n" + ComposedWithSentence(composedDirectory, txtPath);
    }
    return message;
}

}  // namespace

ActionMessage LaunchGame(const LaunchOptions& options, std::string_view commandLine,
                         std::string_view composedDirectory, System& system,
                         const LaunchCheck* check, const LaunchFollow* follow) {
    // Looked up once, from the folder the launch will make current: what is checked is what runs.
    const auto found = system.findProgram(commandLine, options.txtPath, composedDirectory);
    bool composedTold = false;
    if (check && found.ok()) {
        const auto findings =
            check->game.findings(found.value(), options.txtPath, composedDirectory, system);
        if (!findings.empty()) {
            if (!check->ask(LaunchQuestion(findings))) return {};
            composedTold = options.txtPath != composedDirectory;
        }
    }
    if (check) check->agreed();
    if (const Outcome dir = system.changeDirectory(options.txtPath); !dir.ok()) {
        if (isWineLookup(dir.failure().cause))
            return directoryFailure(options.txtPath, dir.failure());
        return "Cannot change to the Quake II directory " + Quoted(options.txtPath) + ": " +
               dir.failure().reason;
    }
    const std::string_view drive = std::string_view(options.txtPath).substr(0, 3);
    if (const Outcome d = system.changeDrive(drive); !d.ok()) {
        return "Cannot change to the drive " + Quoted(drive) + ": " + d.failure().reason;
    }
    const CheckValue closeOnLaunch = options.chkClose;
    if (!found.ok()) {
        return startFailure(found.failure(), options.txtPath, composedDirectory, composedTold);
    }
    const Watch watch = !follow ? Watch::None : isSet(closeOnLaunch) ? Watch::Answer : Watch::End;
    const auto started = system.startFound(found.value(), WindowState::Maximised, watch);
    if (!started.ok()) {
        return startFailure(started.failure(), options.txtPath, composedDirectory, composedTold);
    }
    if (!isSet(closeOnLaunch)) return {};
    if (follow && system.awaitsAnswer(started.value())) {
        follow->hideWindow();  // the system's news end the launcher, or bring the window back
        return {};
    }
    system.endProgram();
    return {};
}

std::string EditorCommandLine(std::string_view txtPath, std::string_view file) {
    std::string line(kEditorPrefix);
    line += txtPath;
    line += file;
    return line;
}

ActionMessage OpenInEditor(std::string_view txtPath, std::string_view file, System& system) {
    const std::string line = EditorCommandLine(txtPath, file);
    const auto started = system.startEditor(line, txtPath, WindowState::Maximised);
    if (started.ok()) return {};
    const Failure& f = started.failure();
    if (isWineLookup(f.cause) && f.subject == txtPath) return directoryFailure(txtPath, f);
    if (f.cause == Cause::NotFound && f.subject == txtPath) {
        return "The Quake II directory " + Quoted(txtPath) + " does not exist.";
    }
    return "Cannot open " + Quoted(line.substr(kEditorPrefix.size())) +
           " in the text editor: " + (f.subject.empty() ? "" : Quoted(f.subject) + ": ") + f.reason;
}

}  // namespace obrisk
