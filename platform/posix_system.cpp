// The launcher's operations on Linux and other POSIX desktops.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/command_words.h"
#include "platform/native_system.h"
#include "platform/posix_spawn_detached.h"
#include "platform/text_editor.h"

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

bool isDirectory(std::string_view path) {
    std::error_code ec;
    return !path.empty() && (std::filesystem::is_directory(std::string(path), ec) ||
                             std::filesystem::is_directory(slashed(path), ec));
}

class PosixSystem final : public System {
  public:
    Outcome changeDirectory(std::string_view path) override {
        const std::string p(path);
        if (::chdir(p.c_str()) != 0) return Outcome::failure(p, std::strerror(errno));
        return success();
    }

    // No drive letters here: the directory change already did all there is to do.
    Outcome changeDrive(std::string_view) override { return success(); }

    // The window state cannot be honoured here: on X11 only the window manager decides how a
    // new window is shown, and a program may read _NET_WM_STATE hints from its starter only if
    // it chooses to; Wayland gives a client no say over another client's windows at all. So
    // the program comes up as its own settings and the desktop decide.
    Result<TaskId> startProgram(std::string_view commandLine, WindowState) override {
        if (commandLine.substr(0, kNotepadCommand.size()) == kNotepadCommand) {
            // The editor reads the whole rest of its line as one file name.
            return OpenInTextEditor(
                localPath(std::string(commandLine.substr(kNotepadCommand.size()))));
        }
        const auto command = ReadCommandLine(commandLine, FindExecutableFile);
        if (!command.ok()) return Result<TaskId>::failure(command.failure());
        return SpawnDetached(command.value());
    }

    // The first-start "c:\quake2\" names nothing here; the editor would make a file of that
    // name wherever the launcher was started.
    Result<TaskId> startEditor(std::string_view commandLine, std::string_view directory,
                               WindowState state) override {
        if (!isDirectory(directory)) {
            return Result<TaskId>::failure(std::string(directory), std::strerror(ENOENT),
                                           Cause::NotFound);
        }
        return startProgram(commandLine, state);
    }

    [[noreturn]] void endProgram() override {
        // Every setting was synced when it was written; nothing is left to save.
        std::fflush(nullptr);
        std::_Exit(0);
    }
};

}  // namespace

std::unique_ptr<System> makeNativeSystem() {
    return std::make_unique<PosixSystem>();
}

}  // namespace obrisk
