// "LAUNCH!" on Linux with a Windows game in a Wine prefix made here: the launcher starts it
// through a recording `wine` of the test's own, first on PATH, or says why it cannot.
#include <gtest/gtest.h>

#include <sstream>

#include "launch/command_line.h"
#include "launch/launcher.h"
#include "platform/native_system.h"
#include "platform/windows_executable.h"
#include "settings/memory_store.h"
#include "support/first_start.h"
#include "support/temp_dir.h"
#include "support/wine_prefix_fixture.h"

namespace obrisk {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class WineLaunchTest : public test::WinePrefixTest {
  protected:
    void SetUp() override {
        WinePrefixTest::SetUp();
        // wine: its directory, WINEPREFIX, then its arguments, one a line.
        wine(
            "{ pwd -P; printf '%s\\n' \"$WINEPREFIX\"; for a in \"$@\"; do printf '%s\\n' "
            "\"$a\"; done; } > '" +
            record.string() + ".part'\nmv '" + record.string() + ".part' '" + record.string() +
            "'\n");
    }
    static LaunchOptions options(const std::string& dir) {
        return test::FirstStart(dir, kUnchecked);
    }
    std::string launch(const std::string& dir, const std::string& line) {
        return LaunchGame(options(dir), line, dir, *system);
    }
    Lines recorded() {
        EXPECT_TRUE(test::waitForFile(record)) << "wine did not run";
        Lines got = test::lines(test::readFile(record));
        fs::remove(record);
        return got;
    }
    bool nothingStarted() { return !test::waitForFile(record, std::chrono::milliseconds(300)); }

    fs::path record = tmp.path() / "record.txt";
    MemoryStore store;
};

TEST_F(WineLaunchTest, TheDefaultDirectoryStartsTheGameThroughWineMaximised) {
    const LaunchOptions o = options("c:\\quake2\\");
    const std::string line = FillCom(o, store).commandLine;
    ASSERT_EQ(LaunchGame(o, line, o.txtPath, *system), "");
    Lines expected{game.string(), prefix.string(),         "start", "/max", "/d",
                   "C:\\quake2",  "c:\\quake2\\quake2.exe"};
    std::istringstream words(
        "+set basedir c:\\quake2\\ +set gamedir obrisk +set game obrisk +timelimit 0 +fraglimit 0 "
        "+teamplay 0 +set bot_num 0 +skill 1 +dmflags 0 +bot_auto_skill 0 +map base1");
    for (std::string w; words >> w;) expected.push_back(w);
    EXPECT_EQ(recorded(), expected);
    EXPECT_EQ(fs::current_path(), game);
}

TEST_F(WineLaunchTest, TheWordsAfterTheGameAreReadAsWindowsReadsThem) {
    struct Case {
        std::string dir, line;
        Lines expected;  // from the Windows folder on
    };
    const Case cases[] = {
        {"C:\\QUAKE2\\",
         "C:\\QUAKE2\\quake2.exe +map q2dm1",
         {"C:\\quake2", "C:\\QUAKE2\\quake2.exe", "+map", "q2dm1"}},
        {"c:/quake2/",
         "c:/quake2/quake2.exe +set basedir \"c:\\my games\\\\\" +map a\\\"b \"\"",
         {"C:\\quake2", "c:/quake2/quake2.exe", "+set", "basedir", "c:\\my games\\", "+map", "a\"b",
          ""}},
        // A quoted program and tabs.
        {"c:\\quake2",
         "\"c:\\quake2\\quake2.exe\"\t+map\t\tbase1",
         {"C:\\quake2", "c:\\quake2\\quake2.exe", "+map", "base1"}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(launch(c.dir, c.line), "") << c.line;
        const Lines got = recorded();
        ASSERT_GE(got.size(), 5u);
        EXPECT_EQ(Lines(got.begin() + 5, got.end()), c.expected) << c.line;
    }
}

TEST_F(WineLaunchTest, AGameFolderWithSpacesIsFoundWholeAndNamedToWine) {
    test::writeFile(prefix / "drive_c/my games/quake 2/quake2.exe", test::windowsProgram());
    const LaunchOptions o = options("c:\\my games\\quake 2\\");
    ASSERT_EQ(LaunchGame(o, FillCom(o, store).commandLine, o.txtPath, *system), "");
    const Lines got = recorded();
    ASSERT_GE(got.size(), 11u);
    EXPECT_EQ(Lines(got.begin() + 5, got.begin() + 11),
              (Lines{"C:\\my games\\quake 2", "c:\\my games\\quake 2\\quake2.exe", "+set",
                     "basedir", ".", "+set"}));  // the folder Wine starts it in
}

TEST_F(WineLaunchTest, ALinkNamedLikeTheGameCountsAsWhatItPointsTo) {
    fs::rename(game / "quake2.exe", game / "real.exe");
    fs::create_symlink("real.exe", game / "quake2.exe");
    ASSERT_EQ(launch("c:\\quake2\\", "c:\\quake2\\quake2.exe +map x"), "");
    EXPECT_EQ(recorded().at(6), "c:\\quake2\\quake2.exe");

    // A native game is run directly, also when reached through a drive.
    fs::remove(game / "quake2.exe");
    test::writeFile(game / "quake2.exe", test::recorderScript(record), true);
    ASSERT_EQ(launch("c:\\quake2\\", "c:\\quake2\\quake2.exe +map \"my map\""), "");
    EXPECT_EQ(recorded(), (Lines{game.string(), "+map", "my map"}));
}

TEST_F(WineLaunchTest, WhatCannotStartIsToldAndNothingStarts) {
    const std::string linuxDir = game.string() + "/";
    fs::create_directories(tmp.path() / "elsewhere");
    fs::copy_file(game / "quake2.exe", tmp.path() / "elsewhere/quake2.exe");
    std::string elsewhere = "z:" + tmp.str() + "\\elsewhere\\";
    for (char& ch : elsewhere) {
        if (ch == '/') ch = '\\';
    }
    struct Case {
        std::string dir, line, message;
    };
    const Case cases[] = {
        {linuxDir, linuxDir + "quake2.exe +set basedir " + linuxDir,
         "\"" + linuxDir +
             "quake2.exe\" is a Windows program: write the Quake II directory as Wine names it, "
             "\"c:\\quake2\\\", so that the game can read the paths in its command line."},
        {tmp.str() + "/elsewhere/", tmp.str() + "/elsewhere/quake2.exe",
         "\"" + tmp.str() +
             "/elsewhere/quake2.exe\" is a Windows program: write the Quake II directory as Wine "
             "names it, \"" +
             elsewhere + "\", so that the game can read the paths in its command line."},
        {"c:\\quake3\\", "c:\\quake3\\quake2.exe",
         "The Quake II directory \"c:\\quake3\\\" is a Windows path, and Wine's drive C: (" +
             prefix.string() + "/dosdevices/c:) has no folder \"quake3\"."},
        {"d:\\quake2\\", "d:\\quake2\\quake2.exe",
         "The Quake II directory \"d:\\quake2\\\" is a Windows path, and Wine's drive D: (" +
             prefix.string() + "/dosdevices/d:) cannot be used: No such file or directory."},
    };
    for (const auto& c : cases) EXPECT_EQ(launch(c.dir, c.line), c.message) << c.line;

    // A wine that cannot be run is told with the system's reason.
    test::writeFile(tmp.path() / "bin/wine", "not a program\n", true);
    EXPECT_EQ(launch("c:\\quake2\\", "c:\\quake2\\quake2.exe +map x"),
              "Cannot start \"" + tmp.str() + "/bin/wine\": Exec format error");

    ::setenv("PATH", (tmp.str() + "/no programs").c_str(), 1);
    EXPECT_EQ(launch("c:\\quake2\\", "c:\\quake2\\quake2.exe +map x"),
              "\"c:\\quake2\\quake2.exe\" is a Windows program; Wine, which starts Windows "
              "programs on Linux, is not installed (Debian package \"wine\").");

    fs::remove_all(prefix);
    EXPECT_EQ(launch("c:\\quake2\\", "c:\\quake2\\quake2.exe"),
              "The Quake II directory \"c:\\quake2\\\" is a Windows path, and there is no Wine "
              "prefix at " +
                  prefix.string() + " (set WINEPREFIX, or install Quake II with Wine).");
    EXPECT_TRUE(nothingStarted());
}

TEST_F(WineLaunchTest, AGamePrefixOfItsOwnIsTheOneTheGameGets) {
    const fs::path own = tmp.path() / "q2 prefix";
    fs::create_directories(own / "dosdevices");
    fs::create_directory_symlink(prefix / "drive_c", own / "dosdevices/c:");
    ::setenv("WINEPREFIX", own.c_str(), 1);
    ASSERT_EQ(launch("c:\\quake2\\", "c:\\quake2\\quake2.exe"), "");
    EXPECT_EQ(recorded().at(1), own.string());
    ::unsetenv("WINEPREFIX");
}

TEST(WindowsProgram, IsToldByItsHeaderNotItsName) {
    test::TempDir tmp;
    const std::string pe = test::windowsProgram();
    std::string pointsPastTheEnd = pe;
    pointsPastTheEnd[60] = 126;
    struct Case {
        const char* name;
        std::string content;
        bool windows;
    };
    const Case cases[] = {
        {"game.exe", pe, true},
        {"dos.exe", pe.substr(0, 64), false},
        {"truncated.exe", pointsPastTheEnd, false},
        {"script.exe", "#!/bin/sh\n", false},
        {"mz.txt", "MZ", false},
        {"empty.exe", "", false},
    };
    for (const auto& c : cases) {
        test::writeFile(tmp.path() / c.name, c.content);
        EXPECT_EQ(IsWindowsProgram((tmp.path() / c.name).string()), c.windows) << c.name;
    }
    EXPECT_FALSE(IsWindowsProgram(tmp.str()));
    EXPECT_FALSE(IsWindowsProgram(tmp.str() + "/none.exe"));
}

}  // namespace
}  // namespace obrisk
