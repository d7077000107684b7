// The launcher's operations on Linux and other POSIX desktops. Windows paths and programs go
// through Wine, which is how a Linux player runs the Windows game.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/child_watch.h"
#include "platform/command_words.h"
#include "platform/file_reader.h"
#include "platform/native_system.h"
#include "platform/posix_long_names.h"
#include "platform/posix_program_places.h"
#include "platform/posix_spawn_detached.h"
#include "platform/text_editor.h"
#include "platform/windows_executable.h"
#include "platform/wine_drives.h"
#include "platform/wine_start.h"

namespace obrisk {
namespace {

std::string slashed(std::string_view path) {
    std::string s(path);
    for (char& c : s) {
        if (c == '\\') c = '/';
    }
    return s;
}

// Files named Windows-style under a POSIX directory ("/games/quake2/obrisk\readme.txt"): the
// text as it stands when it names a file, else the same path with slashes, so that a new file
// is made in the folder the user meant rather than as one name with backslashes in it.
std::string localPath(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec) ? path : slashed(path);
}

// A drive path as an existing folder of `prefix`; the failure says where Wine looked.
Result<DrivePath> driveFolder(std::string_view path, const WinePrefix& prefix) {
    auto found = ResolveDrivePath(path, prefix);
    if (found.ok() && !found.value().found) {
        Failure f{std::string(path), std::strerror(ENOENT), Cause::NoWineFolder};
        f.lookedIn = found.value().driveLink;
        f.missingFolder = found.value().missing;
        return Result<DrivePath>::failure(std::move(f));
    }
    return found;
}

// Wine's own programs and tools (wine, wine64, winecfg, wine-stable) all take their prefix from
// WINEPREFIX.
bool isWineTool(std::string_view named) {
    const std::size_t slash = named.find_last_of('/');
    return named.substr(slash == std::string_view::npos ? 0 : slash + 1).starts_with("wine");
}

// Where the Quake II directory is for a Windows game: its prefix and its Windows name.
struct WineFolder {
    std::string prefix;
    std::string windowsPath;
};

class PosixSystem final : public System {
  public:
    Outcome changeDirectory(std::string_view path) override {
        wineFolder_.reset();
        std::string local(path);
        if (IsDrivePath(path)) {
            const WinePrefix prefix = winePrefix();
            const auto folder = driveFolder(path, prefix);
            if (!folder.ok()) return Outcome::failure(folder.failure());
            local = folder.value().linuxPath;
            wineFolder_ = WineFolder{prefix.path, folder.value().windowsPath};
        }
        if (::chdir(local.c_str()) != 0) {
            wineFolder_.reset();
            return Outcome::failure(std::string(path), std::strerror(errno));
        }
        return success();
    }

    // No drive letters here: the directory change already did all there is to do.
    Outcome changeDrive(std::string_view) override { return success(); }

    // The window state cannot be honoured for a Linux program: on X11 only the window manager
    // decides how a new window is shown, and Wayland gives a client no say over another
    // client's windows at all. Wine's start shows a Windows program maximised itself.
    Result<TaskId> startProgram(std::string_view commandLine, WindowState state) override {
        return startLookedUp(commandLine, state);
    }

    Result<FoundProgram> findProgram(std::string_view commandLine, std::string_view directory,
                                     std::string_view composedDirectory) override {
        FoundProgram p;
        p.line = commandLine;
        if (isEditorLine(commandLine)) return p;  // the desktop finds the editor
        std::string base;
        if (!directory.empty()) base = localFolder(directory).value_or(std::string(directory));
        const WinePrefix prefix = winePrefix();
        PosixProgramPlaces places(std::move(base), prefix, &starts_);
        const auto command = LookUpProgram(commandLine, {directory, composedDirectory}, places);
        if (!command.ok()) return Result<FoundProgram>::failure(command.failure());
        p.file = command.value().file;
        p.named = command.value().named;
        p.rest = command.value().rest;
        p.windowsProgram = places.machine.has_value();
        p.machine = places.machine.value_or(0);
        if (p.windowsProgram) {
            p.throughWine = true;
            p.winePrefix = prefix.path;
            p.prefixChosen = prefix.chosen;
            // The chosen wine belongs to the chosen prefix: WINEPREFIX sets both aside.
            if (!choice_.program.empty() && !prefix.environment) {
                // Told before anything is asked: no answer would make it start.
                const auto chosen = ChosenWine(choice_.program, p.named);
                if (!chosen.ok()) return Result<FoundProgram>::failure(chosen.failure());
                p.wine = chosen.value();
                p.wineChosen = true;
            } else if (const auto wine = FindExecutableFile("wine"); wine.ok()) {
                p.wine = wine.value();
            }
            p.gameLine = WineGameLine(p.named, SplitWindowsArguments(p.rest));
        }
        return p;
    }

    Result<TaskId> startFound(const FoundProgram& p, WindowState, Watch watch) override {
        if (isEditorLine(p.line)) {
            // The editor reads the whole rest of its line as one file name.
            const auto file = editorFile(std::string_view(p.line).substr(kNotepadCommand.size()));
            if (!file.ok()) return Result<TaskId>::failure(file.failure());
            return OpenInTextEditor(file.value());
        }
        Command c{p.file, SplitWords(p.rest), p.rest};
        c.argv.insert(c.argv.begin(), p.named);
        if (!p.windowsProgram) {
            const auto env = wineToolEnvironment(p);
            // A native program has started once it runs: only its end is worth following.
            if (watch != Watch::End) return env ? SpawnDetached(c, *env) : SpawnDetached(c);
            auto spawned = env ? SpawnFollowed(c, *env, false) : SpawnFollowed(c, false);
            if (!spawned.ok()) return Result<TaskId>::failure(spawned.failure());
            return follow(std::move(spawned.value()), Watch::End, p, false);
        }
        if (!wineFolder_) {
            // The game would get Linux paths in its line, which it cannot open.
            char cwd[4096];
            const std::string here = ::getcwd(cwd, sizeof cwd) ? cwd : c.path;
            std::string prefix = PrefixHolding(here);
            if (prefix.empty()) prefix = winePrefix().path;
            Failure f{c.argv.front(), "a Windows program", Cause::WindowsProgramHere};
            f.drivePath = DrivePathOf(here, prefix);
            return Result<TaskId>::failure(std::move(f));
        }
        if (const auto refused = WineRefusesPrefix(wineFolder_->prefix)) {
            return Result<TaskId>::failure(c.argv.front(), *refused, Cause::WineRefused);
        }
        auto spawned =
            StartUnderWine({wineFolder_->prefix, wineFolder_->windowsPath, c.argv.front(),
                            SplitWindowsArguments(c.rest), p.wineChosen ? p.wine : std::string()},
                           watch);
        if (!spawned.ok()) return Result<TaskId>::failure(spawned.failure());
        return follow(std::move(spawned.value()), watch, p, true);
    }

    bool awaitsAnswer(TaskId task) const override { return watch_.awaitsAnswer(task); }
    WaitSet waitSet() const override { return watch_.waitSet(); }
    std::vector<StartNews> news() override { return watch_.news(); }

    FileReader* files() override { return files_.get(); }

    std::optional<std::string> localFolder(std::string_view path) override {
        if (!IsDrivePath(path)) return std::string(path);
        // A name no folder holds is never found: no need to map the path first.
        if (NamesNoPosixEntry(path)) return std::nullopt;
        const auto folder = driveFolder(path, winePrefix());
        if (!folder.ok()) return std::nullopt;
        return folder.value().linuxPath;
    }

    // As notepad.exe does, the editor opens the file wherever the path leads, missing folders
    // being its own concern; only a drive path Wine has no prefix or drive for leads nowhere.
    Result<TaskId> startEditor(std::string_view commandLine, std::string_view directory,
                               WindowState state) override {
        if (IsDrivePath(directory)) {
            const auto found = ResolveDrivePath(directory, winePrefix());
            if (!found.ok()) return Result<TaskId>::failure(found.failure());
        }
        return startProgram(commandLine, state);
    }

    void useWine(const WineChoice& choice) override { choice_ = choice; }
    bool keepsWineChoice() const override { return true; }

    [[noreturn]] void endProgram() override {
        // Every setting was synced when it was written; nothing is left to save.
        std::fflush(nullptr);
        std::_Exit(0);
    }

  private:
    // Read at each use: WINEPREFIX wins wherever it is set.
    WinePrefix winePrefix() const { return WinePrefixFor(choice_.prefix); }

    // A line that runs Wine itself runs it in the chosen prefix; any other gets the launcher's
    // own environment as it stands (none here).
    std::optional<std::vector<std::string>> wineToolEnvironment(const FoundProgram& p) const {
        if (!isWineTool(p.named)) return std::nullopt;
        const WinePrefix prefix = winePrefix();
        if (!prefix.chosen) return std::nullopt;
        return EnvironmentWith("WINEPREFIX", prefix.path);
    }

    TaskId follow(Spawned spawned, Watch watch, const FoundProgram& p, bool throughWine) {
        const TaskId task = spawned.pid;
        if (watch == Watch::None) return task;
        watch_.follow(
            {spawned.pid, watch, std::move(spawned.output), p.named, p.file, throughWine});
        return task;
    }

    static bool isEditorLine(std::string_view line) {
        return line.substr(0, kNotepadCommand.size()) == kNotepadCommand;
    }

    // The Linux file an editor line names, through Wine's drives where it has a drive letter.
    Result<std::string> editorFile(std::string_view file) const {
        if (!IsDrivePath(file)) return localPath(std::string(file));
        const auto found = ResolveDrivePath(file, winePrefix());
        if (!found.ok()) return Result<std::string>::failure(found.failure());
        return found.value().linuxPath;
    }

    WineChoice choice_;
    std::optional<WineFolder> wineFolder_;  // set while the directory is a Wine drive's
    std::unique_ptr<FileReader> files_ = makeNativeFileReader();
    FileStarts starts_;
    ChildWatch watch_;
};

}  // namespace

std::unique_ptr<System> makeNativeSystem() {
    return std::make_unique<PosixSystem>();
}

}  // namespace obrisk
