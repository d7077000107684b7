// The launcher's operations on Windows, on the Win32 API. Text is UTF-8 inside the launcher and
// UTF-16 at this boundary.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/file_reader.h"
#include "platform/native_system.h"
#include "platform/process_watch.h"
#include "platform/windows_error.h"
#include "platform/windows_long_names.h"
#include "platform/windows_program_places.h"
#include "platform/windows_text.h"

namespace obrisk {
namespace {

std::wstring currentDirectory() {
    const DWORD n = ::GetCurrentDirectoryW(0, nullptr);
    std::wstring dir(n, L'\0');
    dir.resize(::GetCurrentDirectoryW(n, dir.data()));
    return dir;
}

std::wstring withoutEndSeparator(std::wstring path) {
    // "c:\" keeps its separator: without it, it names the drive's current folder.
    while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    return path;
}

// The same folder named alike, as the system writes it back; any other spelling is a change.
bool sameFolder(const std::wstring& current, const std::wstring& directory) {
    const DWORD n = ::GetFullPathNameW(directory.c_str(), 0, nullptr, nullptr);
    if (n == 0) return false;
    std::wstring full(n, L'\0');
    full.resize(::GetFullPathNameW(directory.c_str(), n, full.data(), nullptr));
    return withoutEndSeparator(full) == withoutEndSeparator(current);
}

// The program of a line is looked up as the start will look it up, from the folder the launch
// makes current; the launcher's own current directory is back as it was afterwards.
class CurrentDirectoryFor {
  public:
    explicit CurrentDirectoryFor(std::string_view directory) {
        // A directory no folder can be stays where it is, as the change would fail.
        if (directory.empty() || NamesNoWindowsEntry(directory)) return;
        const std::wstring now = currentDirectory();
        // Already there, as after a launch: each change costs Wine a round to its server.
        if (sameFolder(now, wide(directory))) return;
        saved_ = now;
        if (!::SetCurrentDirectoryW(wide(directory).c_str())) saved_.clear();
    }
    ~CurrentDirectoryFor() {
        if (!saved_.empty()) ::SetCurrentDirectoryW(saved_.c_str());
    }
    CurrentDirectoryFor(const CurrentDirectoryFor&) = delete;
    CurrentDirectoryFor& operator=(const CurrentDirectoryFor&) = delete;

  private:
    std::wstring saved_;
};

wchar_t driveLetter(wchar_t c) {
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

class WindowsSystem final : public System {
  public:
    Outcome changeDirectory(std::string_view path) override {
        const std::wstring dir = wide(path);
        if (!::SetCurrentDirectoryW(dir.c_str())) {
            return Outcome::failure(std::string(path), windowsReason(::GetLastError()));
        }
        // As the C runtime's chdir does: remember the directory as its drive's current one, so
        // that a later change to this drive comes back to it.
        const std::wstring now = currentDirectory();
        if (now.size() >= 2 && now[1] == L':') {
            const wchar_t name[] = {L'=', driveLetter(now[0]), L':', L'\0'};
            ::SetEnvironmentVariableW(name, now.c_str());
        }
        return success();
    }

    Outcome changeDrive(std::string_view text) override {
        const std::wstring w = wide(text);
        const wchar_t letter = w.empty() ? L'\0' : driveLetter(w[0]);
        if (letter < L'A' || letter > L'Z') {
            return Outcome::failure(std::string(text), "it does not begin with a drive letter");
        }
        // The current directory on that drive shows it is there, and costs no question to
        // Wine's mount manager, as listing the drives does.
        const std::wstring now = currentDirectory();
        if (now.size() >= 2 && now[1] == L':' && driveLetter(now[0]) == letter) return success();
        if (!(::GetLogicalDrives() & (1u << (letter - L'A')))) {
            return Outcome::failure(std::string(text), windowsReason(ERROR_INVALID_DRIVE));
        }
        // The drive's own current directory, else its root.
        const wchar_t name[] = {L'=', letter, L':', L'\0'};
        wchar_t remembered[MAX_PATH + 1] = {};
        const DWORD n = ::GetEnvironmentVariableW(name, remembered, MAX_PATH + 1);
        const std::wstring target = n > 0 && n <= MAX_PATH ? std::wstring(remembered, n)
                                                           : std::wstring{letter, L':', L'\\'};
        if (!::SetCurrentDirectoryW(target.c_str())) {
            return Outcome::failure(std::string(text), windowsReason(::GetLastError()));
        }
        return success();
    }

    // The program is found here, as Windows would but longest candidate first, and named to
    // CreateProcessW, so that the game gets the line as it stands; the window state goes to it
    // through its start-up information.
    Result<TaskId> startProgram(std::string_view commandLine, WindowState state) override {
        return startLookedUp(commandLine, state);
    }

    Result<FoundProgram> findProgram(std::string_view commandLine, std::string_view directory,
                                     std::string_view composedDirectory) override {
        const CurrentDirectoryFor from(directory);
        WindowsProgramPlaces places;
        const auto looked = LookUpProgram(commandLine, {directory, composedDirectory}, places);
        if (!looked.ok()) return Result<FoundProgram>::failure(looked.failure());
        FoundProgram p;
        p.line = commandLine;
        p.file = looked.value().file;
        p.named = looked.value().named;
        p.rest = looked.value().rest;
        p.windowsProgram = true;
        p.machine = places.machine;
        p.gameLine = p.line;
        return p;
    }

    // CreateProcessW has answered once it returns: only Watch::End has something to follow.
    Result<TaskId> startFound(const FoundProgram& p, WindowState state, Watch watch) override {
        std::wstring line = wide(p.line);  // CreateProcessW may write into it
        const std::wstring program = wide(p.file);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = state == WindowState::Maximised   ? SW_SHOWMAXIMIZED
                              : state == WindowState::Minimised ? SW_SHOWMINIMIZED
                                                                : SW_SHOWNORMAL;
        PROCESS_INFORMATION process{};
        // Always the file the lookup found: CreateProcessW's own search could run another.
        if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &startup, &process)) {
            const DWORD error = ::GetLastError();
            const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
            return Result<TaskId>::failure(p.named, windowsReason(error),
                                           missing ? Cause::NotFound : Cause::Other);
        }
        ::CloseHandle(process.hThread);
        const auto task = static_cast<TaskId>(process.dwProcessId);
        if (watch == Watch::End) {
            watch_.follow(process.hProcess, task, p.named);
        } else {
            ::CloseHandle(process.hProcess);
        }
        return task;
    }

    WaitSet waitSet() const override { return watch_.waitSet(); }
    std::vector<StartNews> news() override { return watch_.news(); }

    FileReader* files() override { return files_.get(); }

    [[noreturn]] void endProgram() override {
        // Every setting was stored when it was written; nothing is left to save.
        std::fflush(nullptr);
        ::ExitProcess(0);
    }

  private:
    std::unique_ptr<FileReader> files_ = makeNativeFileReader();
    ProcessWatch watch_;
};

}  // namespace

std::unique_ptr<System> makeNativeSystem() {
    return std::make_unique<WindowsSystem>();
}

}  // namespace obrisk
