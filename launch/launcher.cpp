#include "launch/launcher.h"

namespace obrisk {
namespace {

std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string startFailure(const Failure& f) {
    if (f.subject.empty()) return "Cannot start the program: " + f.reason;
    return "Cannot start " + quoted(f.subject) + ": " + f.reason;
}

}  // namespace

ActionMessage LaunchGame(const LaunchOptions& options, std::string_view commandLine,
                         System& system) {
    if (const Outcome dir = system.changeDirectory(options.txtPath); !dir.ok()) {
        return "Cannot change to the Quake II directory " + quoted(options.txtPath) + ": " +
               dir.failure().reason;
    }
    const std::string_view drive = std::string_view(options.txtPath).substr(0, 3);
    if (const Outcome d = system.changeDrive(drive); !d.ok()) {
        return "Cannot change to the drive " + quoted(drive) + ": " + d.failure().reason;
    }
    const CheckValue closeOnLaunch = options.chkClose;
    if (const auto started = system.startProgram(commandLine, WindowState::Maximised);
        !started.ok()) {
        return startFailure(started.failure());
    }
    if (isSet(closeOnLaunch)) system.endProgram();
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
    if (const auto started = system.startProgram(line, WindowState::Maximised); !started.ok()) {
        const Failure& f = started.failure();
        return "Cannot open " + quoted(line.substr(kEditorPrefix.size())) +
               " in the text editor: " + (f.subject.empty() ? "" : quoted(f.subject) + ": ") +
               f.reason;
    }
    return {};
}

}  // namespace obrisk
