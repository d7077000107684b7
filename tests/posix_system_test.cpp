// The launch against a real program: a fake quake2.exe that records what it was given.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "launch/command_line.h"
#include "launch/launcher.h"
#include "platform/native_system.h"
#include "settings/memory_store.h"
#include "temp_dir.h"

namespace obrisk {
namespace {

using Lines = std::vector<std::string>;

Lines lines(const std::string& text) {
    Lines out;
    std::size_t from = 0;
    for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1) {
        out.push_back(text.substr(from, nl - from));
    }
    return out;
}

class PosixLaunchTest : public ::testing::Test {
  protected:
    // A Quake II directory (ending in a slash, as the composed line needs) with the fake game.
    std::string gameDir(const std::string& name) {
        const auto dir = tmp.path() / name;
        test::writeFile(dir / "quake2.exe", test::recorderScript(record), true);
        return dir.string() + "/";
    }
    LaunchOptions options(const std::string& dir, CheckValue close = kUnchecked) {
        LaunchOptions o;
        o.txtPath = dir;
        o.cmbMap = "q2dm1";
        o.cmbTimeL = o.cmbFragL = o.cmbBotNum = "0";
        o.cmbBotSkill = "1";
        o.chkClose = close;
        return o;
    }
    Lines recorded() {
        EXPECT_TRUE(test::waitForFile(record)) << "the fake game did not run";
        return lines(test::readFile(record));
    }

    void TearDown() override {
        // Started programs are never left as zombies: the launcher has no children left.
        errno = 0;
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
        ::chdir("/");
    }

    test::TempDir tmp;
    std::filesystem::path record = tmp.path() / "record.txt";
    std::unique_ptr<System> system = makeNativeSystem();
    MemoryStore store;
};

TEST_F(PosixLaunchTest, StartsTheComposedLineInTheQuakeDirectory) {
    const std::string dir = gameDir("quake2");
    const LaunchOptions o = options(dir);
    const std::string line = FillCom(o, store).commandLine;
    ASSERT_EQ(LaunchGame(o, line, *system), "");
    EXPECT_EQ(recorded(), (Lines{tmp.str() + "/quake2",
                                 "+set",
                                 "basedir",
                                 dir,
                                 "+set",
                                 "gamedir",
                                 "obrisk",
                                 "+set",
                                 "game",
                                 "obrisk",
                                 "+timelimit",
                                 "0",
                                 "+fraglimit",
                                 "0",
                                 "+teamplay",
                                 "0",
                                 "+set",
                                 "bot_num",
                                 "0",
                                 "+skill",
                                 "1",
                                 "+dmflags",
                                 "0",
                                 "+bot_auto_skill",
                                 "0",
                                 "+map",
                                 "q2dm1"}));
    EXPECT_EQ(std::filesystem::current_path(), tmp.path() / "quake2");
}

TEST_F(PosixLaunchTest, AnUnquotedDirectoryWithSpacesStillFindsTheGame) {
    const std::string dir = gameDir("my games/quake 2");
    const LaunchOptions o = options(dir);
    ASSERT_EQ(LaunchGame(o, FillCom(o, store).commandLine, *system), "");
    const Lines got = recorded();
    ASSERT_GE(got.size(), 6u);
    EXPECT_EQ(got[0], tmp.str() + "/my games/quake 2");
    // Unquoted, the directory after basedir falls apart into words, as it does on Windows.
    EXPECT_EQ(Lines(got.begin() + 1, got.begin() + 6),
              (Lines{"+set", "basedir", tmp.str() + "/my", "games/quake", "2/"}));
}

TEST_F(PosixLaunchTest, AQuotedHandEditRunsAsEdited) {
    const std::string dir = gameDir("my games");
    const std::string line =
        "\"" + dir + "quake2.exe\" +set basedir \"" + dir + "\" +map '$(touch pwned)';|x\t*";
    ASSERT_EQ(LaunchGame(options(dir), line, *system), "");
    EXPECT_EQ(recorded(), (Lines{tmp.str() + "/my games", "+set", "basedir", dir, "+map",
                                 "'$(touch", "pwned)';|x", "*"}));
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "my games" / "pwned"));
}

TEST_F(PosixLaunchTest, FailuresAreReportedAndStartNothing) {
    const std::string dir = gameDir("quake2");
    test::writeFile(tmp.path() / "plain" / "quake2.exe", "not a program\n");
    const std::string before = std::filesystem::current_path().string();
    struct Case {
        std::string dir, line, message;
    };
    const Case cases[] = {
        {tmp.str() + "/missing/", dir + "quake2.exe",
         "Cannot change to the Quake II directory \"" + tmp.str() +
             "/missing/\": No such file or directory"},
        {"", dir + "quake2.exe",
         "Cannot change to the Quake II directory \"\": No such file or directory"},
        {dir, "", "Cannot start the program: the command line is empty"},
        {dir, dir + "quake3.exe +map x",
         "Cannot start \"" + dir + "quake3.exe\": No such file or directory"},
        {dir, "no-such-program-anywhere +map x",
         "Cannot start \"no-such-program-anywhere\": no such program on PATH"},
        {dir, tmp.str() + "/plain/quake2.exe",
         "Cannot start \"" + tmp.str() + "/plain/quake2.exe\": Permission denied"},
        {dir, tmp.str(), "Cannot start \"" + tmp.str() + "\": Is a directory"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LaunchGame(options(c.dir, kChecked), c.line, *system), c.message);
    }
    EXPECT_FALSE(test::waitForFile(record, std::chrono::milliseconds(300)));
}

TEST_F(PosixLaunchTest, CloseOnLaunchEndsTheLauncherAndTheGameRunsOn) {
    const std::string dir = gameDir("quake2");
    // The game outlives the launcher: it writes its record only after a pause.
    test::writeFile(dir + "quake2.exe", "#!/bin/sh\nsleep 0.3\n" + test::recorderScript(record),
                    true);
    const LaunchOptions o = options(dir, kChecked);
    EXPECT_EXIT(
        {
            (void)LaunchGame(o, dir + "quake2.exe +map q2dm1", *system);
            std::exit(3);  // not reached when the launcher ends itself
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(recorded(), (Lines{tmp.str() + "/quake2", "+map", "q2dm1"}));
}

}  // namespace
}  // namespace obrisk
