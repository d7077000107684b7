// The launch and editor actions on real Win32 behaviour (Wine here), with a recording
// quake2.exe placed where a player's would be.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "launch/command_line.h"
#include "launch/launcher.h"
#include "platform/native_system.h"
#include "platform/windows_text.h"
#include "settings/memory_store.h"
#include "support/first_start.h"

namespace obrisk {
namespace {

using Lines = std::vector<std::string>;

// A path of the machine the tests were built on, as Wine shows it on drive Z:.
std::string hostPath(std::string unix) {
    for (char& c : unix) {
        if (c == '/') c = '\\';
    }
    return "z:" + unix;
}

void makeDirectories(const std::string& dir) {
    for (std::size_t i = 3; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '\\')
            ::CreateDirectoryW(wide(dir.substr(0, i)).c_str(), nullptr);
    }
}

std::string currentDirectory() {
    wchar_t cwd[MAX_PATH];
    return narrow(std::wstring_view(cwd, ::GetCurrentDirectoryW(MAX_PATH, cwd)));
}

bool sameText(std::string a, std::string b) {  // Windows paths ignore letter case
    for (auto* s : {&a, &b}) {
        for (char& c : *s) c = static_cast<char>(::tolower(static_cast<unsigned char>(c)));
    }
    return a == b;
}

LaunchOptions at(const std::string& dir) {
    return test::FirstStart(dir, kUnchecked);
}

class WindowsLaunchTest : public ::testing::Test {
  protected:
    // Puts the recording game into `dir` (ending in a backslash) as quake2.exe.
    void placeGame(const std::string& dir) {
        makeDirectories(dir.substr(0, dir.size() - 1));
        ::DeleteFileW(wide(dir + "record.txt").c_str());
        ASSERT_TRUE(::CopyFileW(wide(hostPath(RECORDER_EXE)).c_str(),
                                wide(dir + "quake2.exe").c_str(), FALSE))
            << "no recorder at " << hostPath(RECORDER_EXE);
    }
    static Lines recorded(const std::string& dir, int waitMs = 5000) {
        const std::wstring file = wide(dir + "record.txt");
        for (int i = 0;
             i < waitMs / 25 && ::GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES;
             ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        HANDLE f = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
        if (f == INVALID_HANDLE_VALUE) return {};
        char buffer[8192];
        DWORD n = 0;
        ::ReadFile(f, buffer, sizeof buffer, &n, nullptr);
        ::CloseHandle(f);
        Lines lines;
        std::string text(buffer, n), line;
        for (const char c : text) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        return lines;
    }
    void TearDown() override { ::SetCurrentDirectoryW(L"c:\\"); }

    std::unique_ptr<System> system = makeNativeSystem();
    MemoryStore store;
};

TEST_F(WindowsLaunchTest, TheFirstStartLineRunsFromCQuake2Maximised) {
    placeGame("c:\\quake2\\");
    const LaunchOptions o = at("c:\\quake2\\");
    const std::string line = FillCom(o, store).commandLine;
    ASSERT_EQ(line, test::kFirstLine);
    ASSERT_EQ(LaunchGame(o, line, o.txtPath, *system), "");
    const Lines got = recorded("c:\\quake2\\");
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[0], line);
    EXPECT_TRUE(sameText(got[1], "c:\\quake2")) << got[1];
    EXPECT_EQ(got[2], "3");  // SW_SHOWMAXIMIZED
    EXPECT_TRUE(sameText(currentDirectory(), "c:\\quake2"));
}

TEST_F(WindowsLaunchTest, ADirectoryOnAnotherDriveBecomesCurrent) {
    const std::string dir = hostPath(BUILD_DIR) + "\\other drive\\q2\\";
    placeGame(dir);
    ASSERT_TRUE(::SetCurrentDirectoryW(L"c:\\"));
    const LaunchOptions o = at(dir);
    ASSERT_EQ(LaunchGame(o, "\"" + dir + "quake2.exe\" +map q2dm1", o.txtPath, *system), "");
    const Lines got = recorded(dir);
    ASSERT_GE(got.size(), 5u);
    EXPECT_TRUE(sameText(got[1], dir.substr(0, dir.size() - 1))) << got[1];
    EXPECT_TRUE(sameText(currentDirectory(), dir.substr(0, dir.size() - 1))) << currentDirectory();

    // Back on C: and then to Z: by its letter alone: Z:'s own directory is kept.
    ASSERT_TRUE(::SetCurrentDirectoryW(L"c:\\"));
    ASSERT_TRUE(system->changeDrive("z:\\").ok());
    EXPECT_TRUE(sameText(currentDirectory(), dir.substr(0, dir.size() - 1))) << currentDirectory();
}

TEST_F(WindowsLaunchTest, AnUnquotedDirectoryWithSpacesStillFindsTheGame) {
    const std::string dir = "c:\\quake 2\\";
    placeGame(dir);
    const LaunchOptions o = at(dir);
    const std::string line = FillCom(o, store).commandLine;
    ASSERT_EQ(LaunchGame(o, line, o.txtPath, *system), "");
    const Lines got = recorded(dir);
    ASSERT_GE(got.size(), 8u);
    // The line reaches the game as it stands (Wine would quote the program were it left to
    // find it); the game would cut the directory in two, so its own "." names its folder.
    EXPECT_EQ(got[0], line);
    EXPECT_EQ(Lines(got.begin() + 3, got.begin() + 8),
              (Lines{"2\\quake2.exe", "+set", "basedir", ".", "+set"}));
    EXPECT_EQ(got.back(), "base1");
    EXPECT_TRUE(sameText(got[1], "c:\\quake 2"));
}

TEST_F(WindowsLaunchTest, AProgramPlantedOnTheWayIsNotTheOneThatRuns) {
    const std::string dir = "c:\\games\\my games\\";
    placeGame(dir);
    // c:\games\my.exe is what Windows itself would try first for the unquoted path.
    placeGame("c:\\games\\");
    ASSERT_TRUE(
        ::MoveFileExW(L"c:\\games\\quake2.exe", L"c:\\games\\my.exe", MOVEFILE_REPLACE_EXISTING));
    const LaunchOptions o = at(dir);
    const std::string line = FillCom(o, store).commandLine;
    ASSERT_EQ(LaunchGame(o, line, o.txtPath, *system), "");
    const Lines got = recorded(dir);
    ASSERT_GE(got.size(), 1u);
    EXPECT_EQ(got[0], line);  // the line as it stands, program unquoted
    EXPECT_TRUE(recorded("c:\\games\\", 300).empty()) << "the planted program ran";
}

TEST_F(WindowsLaunchTest, FailuresAreReportedAndStartNothing) {
    placeGame("c:\\quake2\\");
    char unused = 0;
    const DWORD drives = ::GetLogicalDrives();
    for (char c = 'Y'; c > 'C'; --c) {
        if (!(drives & (1u << (c - 'A')))) {
            unused = c;
            break;
        }
    }
    ASSERT_NE(unused, 0);

    EXPECT_EQ(
        LaunchGame(at("c:\\no such dir\\"), "c:\\quake2\\quake2.exe", "c:\\no such dir\\", *system)
            .rfind("Cannot change to the Quake II directory \"c:\\no such dir\\\": ", 0),
        0u);
    for (const std::string text : {"", "1:\\", "\\quake2\\"}) {
        const Outcome d = system->changeDrive(text);
        ASSERT_FALSE(d.ok()) << text;
        EXPECT_EQ(d.failure().reason, "it does not begin with a drive letter");
    }
    const Outcome gone = system->changeDrive(std::string(1, unused) + ":\\");
    ASSERT_FALSE(gone.ok());
    EXPECT_FALSE(gone.failure().reason.empty());

    EXPECT_EQ(LaunchGame(at("c:\\quake2\\"), "  ", "c:\\quake2\\", *system),
              "Cannot start the program: the command line is empty");
    EXPECT_TRUE(recorded("c:\\quake2\\", 300).empty());
}

TEST_F(WindowsLaunchTest, CloseOnLaunchEndsTheLauncher) {
    placeGame("c:\\quake2\\");
    LaunchOptions o = at("c:\\quake2\\");
    o.chkClose = kChecked;
    EXPECT_EXIT(
        {
            (void)LaunchGame(o, "c:\\quake2\\quake2.exe +map q2dm1", o.txtPath, *system);
            std::exit(3);  // not reached when the launcher ends itself
        },
        ::testing::ExitedWithCode(0), "");
    const Lines got = recorded("c:\\quake2\\");
    ASSERT_GE(got.size(), 5u);
    EXPECT_EQ(got[0], "c:\\quake2\\quake2.exe +map q2dm1");
}

// A visible window of that process, as the editor's.
bool hasVisibleWindow(DWORD pid) {
    struct Search {
        DWORD pid;
        bool found;
    } search{pid, false};
    ::EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(w, &owner);
            if (owner == s->pid && ::IsWindowVisible(w)) s->found = true;
            return !s->found;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST_F(WindowsLaunchTest, AGameFollowedToItsEndTellsItsCodeThroughItsHandle) {
    placeGame("c:\\quake2\\");
    HANDLE f = ::CreateFileW(L"c:\\quake2\\exit.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                             nullptr);
    DWORD written = 0;
    ::WriteFile(f, "2", 1, &written, nullptr);
    ::CloseHandle(f);
    ASSERT_TRUE(system->changeDirectory("c:\\quake2\\").ok());
    const auto found =
        system->findProgram("c:\\quake2\\quake2.exe +map q2dm1", "c:\\quake2\\", "c:\\quake2\\");
    ASSERT_TRUE(found.ok());
    const auto task = system->startFound(found.value(), WindowState::Maximised, Watch::End);
    ASSERT_TRUE(task.ok()) << task.failure().reason;
    std::vector<StartNews> news;
    while (news.empty()) {
        const WaitSet set = system->waitSet();
        ASSERT_EQ(set.handles.size(), 1u);
        ::WaitForSingleObject(reinterpret_cast<HANDLE>(set.handles[0]), INFINITE);
        news = system->news();
    }
    ::DeleteFileW(L"c:\\quake2\\exit.txt");
    EXPECT_EQ(news[0].task, task.value());
    EXPECT_EQ(news[0].exitCode, 2);
    EXPECT_TRUE(system->waitSet().empty());
}

TEST_F(WindowsLaunchTest, TheEditorButtonsStartNotepad) {
    makeDirectories("c:\\quake2\\obrisk");
    HANDLE f = ::CreateFileW(L"c:\\quake2\\obrisk\\readme.txt", GENERIC_WRITE, 0, nullptr,
                             CREATE_ALWAYS, 0, nullptr);
    ::CloseHandle(f);
    ::DeleteFileW(L"c:\\quake2\\obrisk\\bots.cfg");
    for (const std::string_view file : {kReadmeFile, kBotsFile}) {
        const std::string line = EditorCommandLine("c:\\quake2\\", file);
        const auto started = system->startProgram(line, WindowState::Maximised);
        ASSERT_TRUE(started.ok()) << started.failure().reason;
        const auto pid = static_cast<DWORD>(started.value());
        HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
        ASSERT_NE(process, nullptr) << line << " ended at once";
        // A busy machine may take its time to show the window; Notepad ending without one is
        // the fault, and a minute without either is taken as one.
        bool shown = false, ended = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!shown && !ended && std::chrono::steady_clock::now() < deadline) {
            shown = hasVisibleWindow(pid);
            if (!shown) ended = ::WaitForSingleObject(process, 25) == WAIT_OBJECT_0;
        }
        EXPECT_TRUE(shown) << line << (ended ? " ended without a window" : " showed no window");
        ::TerminateProcess(process, 0);
        ::CloseHandle(process);
    }
}

}  // namespace
}  // namespace obrisk
