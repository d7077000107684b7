// The launch against a real program: a fake quake2.exe that records what it was given.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <optional>
#include <thread>

#include "launch/command_line.h"
#include "launch/launcher.h"
#include "platform/native_system.h"
#include "settings/memory_store.h"
#include "support/first_start.h"
#include "support/temp_dir.h"

namespace obrisk {
namespace {

using Lines = std::vector<std::string>;

class PosixLaunchTest : public ::testing::Test {
  protected:
    // Windows paths go to Wine's default prefix, which is the test's own and empty.
    void SetUp() override {
        ::setenv("HOME", tmp.str().c_str(), 1);
        ::unsetenv("WINEPREFIX");
    }
    // A Quake II directory (ending in a slash, as the composed line needs) with the fake game.
    std::string gameDir(const std::string& name) {
        const auto dir = tmp.path() / name;
        test::writeFile(dir / "quake2.exe", test::recorderScript(record), true);
        return dir.string() + "/";
    }
    static LaunchOptions options(const std::string& dir, CheckValue close = kUnchecked) {
        return test::FirstStart(dir, close);
    }
    Lines recorded() {
        EXPECT_TRUE(test::waitForFile(record)) << "the fake game did not run";
        return test::lines(test::readFile(record));
    }

    // The fake game built for these tests, as quake2.exe in a directory of its own; it records
    // key=value lines.
    std::string fakeGameDir(const std::string& name) {
        const auto dir = tmp.path() / name;
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(FAKE_GAME, dir / "quake2.exe");
        ::setenv("OBRISK_FAKE_GAME_RECORD", record.c_str(), 1);
        return dir.string() + "/";
    }
    std::multimap<std::string, std::string> recordedValues() {
        std::multimap<std::string, std::string> values;
        for (const std::string& line : recorded()) {
            const std::size_t eq = line.find('=');
            values.emplace(line.substr(0, eq), line.substr(eq + 1));
        }
        return values;
    }

    void TearDown() override {
        // Started programs are reaped once they end, without anyone waiting for them: within
        // a moment the launcher has no children left, not even a zombie. waitid with WNOWAIT
        // only looks, so this check reaps nothing itself.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        siginfo_t info{};
        int r = 0;
        while ((r = ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT)) == 0 &&
               std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(r, -1) << (info.si_pid ? "a zombie was left: " : "a child still runs: ")
                         << info.si_pid;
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
    ASSERT_EQ(LaunchGame(o, line, dir, *system), "");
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
                                 "base1"}));
    EXPECT_EQ(std::filesystem::current_path(), tmp.path() / "quake2");
}

TEST_F(PosixLaunchTest, AnUnquotedDirectoryWithSpacesStillFindsTheGame) {
    const std::string dir = gameDir("my games/quake 2");
    const LaunchOptions o = options(dir);
    ASSERT_EQ(LaunchGame(o, FillCom(o, store).commandLine, dir, *system), "");
    const Lines got = recorded();
    ASSERT_GE(got.size(), 6u);
    EXPECT_EQ(got[0], tmp.str() + "/my games/quake 2");
    // The game would split the directory: its own default, the folder it starts in, stands there.
    EXPECT_EQ(Lines(got.begin() + 1, got.begin() + 5), (Lines{"+set", "basedir", ".", "+set"}));
}

TEST_F(PosixLaunchTest, AProgramPlantedOnTheWayIsNotTheOneThatRuns) {
    const std::string dir = gameDir("games/my games");
    // "/games/my" would be the first candidate of the unquoted path.
    const auto planted = tmp.path() / "games" / "planted";
    test::writeFile(tmp.path() / "games" / "my", "#!/bin/sh\ntouch '" + planted.string() + "'\n",
                    true);
    const LaunchOptions o = options(dir);
    ASSERT_EQ(LaunchGame(o, FillCom(o, store).commandLine, dir, *system), "");
    EXPECT_EQ(recorded().at(0), tmp.str() + "/games/my games");
    EXPECT_FALSE(std::filesystem::exists(planted));
    EXPECT_FALSE(test::waitForFile(planted, std::chrono::milliseconds(300)));
}

// What the program's first bytes said is kept from one launch to the next only while the file
// is the same: changed in place (even to the same size, at once), or replaced, it is read again.
TEST_F(PosixLaunchTest, AProgramChangedBetweenLaunchesIsReadAgain) {
    const auto dir = tmp.path() / "q2";
    const std::string game = (dir / "quake2.exe").string();
    const std::string line = game + " +map base1";
    const auto windows = [](std::uint16_t machine) {
        std::string pe(128, '\0');
        pe[0] = 'M';
        pe[1] = 'Z';
        pe[60] = 64;
        pe.replace(64, 4, std::string("PE\0\0", 4));
        pe[68] = static_cast<char>(machine & 0xFF);
        pe[69] = static_cast<char>(machine >> 8);
        return pe;
    };
    const auto machine = [&]() -> std::optional<std::uint16_t> {
        const auto found = system->findProgram(line, dir.string() + "/", dir.string() + "/");
        EXPECT_TRUE(found.ok()) << (found.ok() ? "" : found.failure().reason);
        if (!found.ok() || !found.value().windowsProgram) return std::nullopt;
        return found.value().machine;
    };
    // File times move in coarse ticks: what was just written may be written again unseen.
    const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1100)); };
    const std::string script = "#!/bin/sh\nexit 0\n" + std::string(111, '#');
    ASSERT_EQ(script.size(), windows(0).size());

    test::writeFile(game, windows(0x14c), true);
    EXPECT_EQ(machine(), 0x14c);
    test::writeFile(game, windows(0x8664), true);  // the same size, within the same tick
    EXPECT_EQ(machine(), 0x8664) << "a file just written";

    settle();
    EXPECT_EQ(machine(), 0x8664);
    EXPECT_EQ(machine(), 0x8664) << "kept";
    test::writeFile(game, script, true);  // in place, the same size
    EXPECT_EQ(machine(), std::nullopt) << "changed in place";

    settle();
    EXPECT_EQ(machine(), std::nullopt);
    test::writeFile(dir / "new.exe", windows(0x14c), true);
    std::filesystem::rename(dir / "new.exe", game);
    EXPECT_EQ(machine(), 0x14c) << "replaced";
}

TEST_F(PosixLaunchTest, AQuoteInTheDirectoryIsPartOfItsName) {
    const std::string dir = gameDir("my \"q2\" dir");
    const LaunchOptions o = options(dir);
    ASSERT_EQ(LaunchGame(o, FillCom(o, store).commandLine, dir, *system), "");
    EXPECT_EQ(recorded().at(0), dir.substr(0, dir.size() - 1));

    std::filesystem::remove(dir + "quake2.exe");
    EXPECT_EQ(LaunchGame(o, FillCom(o, store).commandLine, dir, *system),
              "Cannot start \"" + dir + "quake2.exe\": No such file or directory");
}

TEST_F(PosixLaunchTest, AQuotedHandEditRunsAsEdited) {
    const std::string dir = gameDir("my games");
    const std::string line =
        "\"" + dir + "quake2.exe\" +set basedir \"" + dir + "\" +map '$(touch pwned)';|x\t*";
    ASSERT_EQ(LaunchGame(options(dir), line, dir, *system), "");
    EXPECT_EQ(recorded(), (Lines{tmp.str() + "/my games", "+set", "basedir", dir, "+map",
                                 "'$(touch", "pwned)';|x", "*"}));
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "my games" / "pwned"));
}

TEST_F(PosixLaunchTest, FailuresAreReportedAndStartNothing) {
    const std::string dir = gameDir("quake2");
    test::writeFile(tmp.path() / "plain" / "run.exe", "not a program either\n", true);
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
        // Found and executable, but the kernel cannot run it: the exec's own failure.
        {dir, tmp.str() + "/plain/run.exe",
         "Cannot start \"" + tmp.str() + "/plain/run.exe\": Exec format error"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LaunchGame(options(c.dir, kChecked), c.line, c.dir, *system), c.message);
    }
    EXPECT_FALSE(test::waitForFile(record, std::chrono::milliseconds(300)));
}

TEST_F(PosixLaunchTest, AFailedStartTellsTheFix) {
    const std::string q2 = gameDir("q2");
    const std::string noSlash = q2.substr(0, q2.size() - 1);
    test::writeFile(tmp.path() / "my q2" / "quake2.exe", "#!/bin/sh\n");  // not executable
    const std::string spaced = tmp.str() + "/my q2/";
    struct Case {
        const char* what;
        std::string dir, composed, message;
    };
    const Case cases[] = {
        {"no closing slash", noSlash, noSlash,
         "Cannot start \"" + noSlash +
             "quake2.exe\": No such file or directory\n\nThe Quake II "
             "directory \"" +
             noSlash + "\" must end with \"\\\" or \"/\"."},
        {"typed but not Set", q2, "c:\\quake2\\",
         "Cannot start \"c:\\quake2\\quake2.exe\": it is a Windows path, and there is no Wine "
         "prefix at " +
             tmp.str() +
             "/.wine (set WINEPREFIX, or install Quake II with Wine).\n\n"
             "The command line was composed with the Quake II directory \"c:\\quake2\\\"; \"Set\" "
             "puts \"" +
             q2 + "\" into it."},
        {"a space and no execute permission", spaced, spaced,
         "Cannot start \"" + spaced + "quake2.exe\": Permission denied"},
    };
    for (const auto& c : cases) {
        LaunchOptions o = options(c.composed);
        const std::string line = FillCom(o, store).commandLine;
        o.txtPath = c.dir;
        EXPECT_EQ(LaunchGame(o, line, c.composed, *system), c.message) << c.what;
    }
    EXPECT_FALSE(test::waitForFile(record, std::chrono::milliseconds(300)));
}

TEST_F(PosixLaunchTest, TheGameStartsCleanInASessionOfItsOwn) {
    const std::string dir = fakeGameDir("quake2");
    // What a launcher may hold that the game must not get: ignored and blocked signals, and
    // an inheritable descriptor.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction xfsz {
    }, pipe{};
    ::sigaction(SIGXFSZ, &ignore, &xfsz);
    ::sigaction(SIGPIPE, &ignore, &pipe);
    sigset_t usr2, mask;
    sigemptyset(&usr2);
    sigaddset(&usr2, SIGUSR2);
    ::pthread_sigmask(SIG_BLOCK, &usr2, &mask);
    const int open = ::open("/dev/null", O_RDONLY);
    ASSERT_GT(open, 2);

    const auto started =
        system->startProgram(dir + "quake2.exe +map q2dm1", WindowState::Maximised);
    ::close(open);
    ::pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    ::sigaction(SIGPIPE, &pipe, nullptr);
    ::sigaction(SIGXFSZ, &xfsz, nullptr);
    ASSERT_TRUE(started.ok()) << started.failure().reason;

    const auto got = recordedValues();
    const auto one = [&](const std::string& key) {
        EXPECT_EQ(got.count(key), 1u) << key;
        return got.count(key) ? got.find(key)->second : "";
    };
    // glibc leaves its two internal signals, below SIGRTMIN, ignored in a spawned child; they
    // are no program's to use, and the game's own libc takes them over.
    const unsigned long long ignored = std::stoull(one("ignored"), nullptr, 16);
    for (int sig = 1; sig <= SIGRTMAX; ++sig) {
        if (sig < 32 || sig >= SIGRTMIN) {
            EXPECT_FALSE(ignored >> (sig - 1) & 1) << sig;
        }
    }
    EXPECT_EQ(one("blocked"), "0000000000000000");
    EXPECT_EQ(one("fds"), "0 1 2");
    EXPECT_EQ(one("session"), "own");
    EXPECT_EQ(one("cwd"), std::filesystem::current_path().string());
}

TEST_F(PosixLaunchTest, CloseOnLaunchEndsTheLauncherAndTheGameRunsOn) {
    const std::string dir = gameDir("quake2");
    // The game outlives the launcher: it writes its record only after a pause.
    test::writeFile(dir + "quake2.exe", "#!/bin/sh\nsleep 0.3\n" + test::recorderScript(record),
                    true);
    const LaunchOptions o = options(dir, kChecked);
    EXPECT_EXIT(
        {
            (void)LaunchGame(o, dir + "quake2.exe +map q2dm1", dir, *system);
            std::exit(3);  // not reached when the launcher ends itself
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(recorded(), (Lines{tmp.str() + "/quake2", "+map", "q2dm1"}));
}

}  // namespace
}  // namespace obrisk
