// Following what the launcher started, with real children: Wine's start (a `wine` of the test's
// own on PATH, which writes and ends as it is told), and the fake game ending with a code. The
// news are waited for as the window's event loop waits: poll() on the wait set.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "launch/start_news.h"
#include "platform/child_watch.h"
#include "platform/native_system.h"
#include "platform/posix_spawn_detached.h"
#include "support/temp_dir.h"
#include "support/wine_prefix_fixture.h"

namespace obrisk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Waits as an event loop would until the system has news; a minute without any is the fault.
template <class Watcher>
std::vector<StartNews> awaitNews(Watcher& w) {
    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < giveUp) {
        const WaitSet set = w.waitSet();
        if (set.empty()) return {};
        std::vector<pollfd> fds;
        for (const WaitHandle h : set.handles) fds.push_back({static_cast<int>(h), POLLIN, 0});
        int timeout = 1000;
        if (set.deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                *set.deadline - std::chrono::steady_clock::now());
            timeout = static_cast<int>(std::clamp<long long>(left.count() + 1, 0, 1000));
        }
        ::poll(fds.data(), fds.size(), timeout);
        auto news = w.news();
        if (!news.empty()) return news;
    }
    return {};
}

class StartWatchTest : public test::WinePrefixTest {
  protected:
    // A `wine` that records its arguments, and through the fake game its descriptors, then
    // runs `then`.
    void recordingWine(const std::string& then) {
        wine("for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
             (tmp.path() / "args").string() + "'\nOBRISK_FAKE_GAME_RECORD='" +
             (tmp.path() / "fds").string() + "' '" FAKE_GAME "'\n" + then + "\n");
    }
    Result<TaskId> start(Watch watch,
                         const std::string& line = "c:\\quake2\\quake2.exe +map q2dm1") {
        EXPECT_TRUE(system->changeDirectory("c:\\quake2\\").ok());
        const auto found = system->findProgram(line, "c:\\quake2\\", "c:\\quake2\\");
        EXPECT_TRUE(found.ok());
        return system->startFound(found.value(), WindowState::Maximised, watch);
    }
    std::string args() { return test::readFile(tmp.path() / "args"); }
};

TEST_F(StartWatchTest, WinesFailureIsToldInItsOwnLastLineAndTheWindowComesBack) {
    // More than a pipe holds before the line, so that a launcher that did not read as it went
    // would leave Wine blocked.
    recordingWine(
        "head -c 200000 /dev/zero | tr '\\0' x; printf '\\nShellExecuteEx failed: File not "
        "found.\\r\\n'; exit 1");
    const auto task = start(Watch::Answer);
    ASSERT_TRUE(task.ok()) << task.failure().reason;
    EXPECT_TRUE(system->awaitsAnswer(task.value()));
    const auto news = awaitNews(*system);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].kind, StartNews::Kind::Answered);
    EXPECT_EQ(news[0].exitCode, 1);
    EXPECT_LE(news[0].output.size(), kKeptOutput);
    const NewsReply reply = ReplyTo(news[0]);
    EXPECT_FALSE(reply.endLauncher);
    EXPECT_TRUE(reply.comeBack);
    EXPECT_EQ(reply.message,
              "Wine could not start \"c:\\quake2\\quake2.exe\": ShellExecuteEx failed: File not "
              "found. (the file is there: Wine cannot run it)");
    // Only the standard three reach Wine, its output the pipe; not waited for: no "/wait".
    const std::string fds = test::readFile(tmp.path() / "fds");
    EXPECT_NE(fds.find("\nfds=0 1 2\n"), std::string::npos) << fds;
    EXPECT_NE(fds.find("\noutput=pipe:"), std::string::npos) << fds;
    EXPECT_EQ(args().find("/wait"), std::string::npos);
    EXPECT_TRUE(system->waitSet().empty());
    EXPECT_EQ(::waitpid(static_cast<pid_t>(task.value()), nullptr, WNOHANG), -1);  // reaped
}

TEST_F(StartWatchTest, WinesAnswerIsItsEndNotThePipesWhichTheGameMayHold) {
    const fs::path holder = tmp.path() / "holder";
    recordingWine("sleep 600 & echo $! > '" + holder.string() + "'; exit 0");
    ASSERT_TRUE(start(Watch::Answer).ok());
    const auto news = awaitNews(*system);
    ASSERT_TRUE(test::waitForFile(holder));
    ::kill(std::stoi(test::readFile(holder)), SIGKILL);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].kind, StartNews::Kind::Answered);
    EXPECT_TRUE(ReplyTo(news[0]).endLauncher);
}

TEST_F(StartWatchTest, AGameFollowedToItsEndUnderWineTellsItsCode) {
    recordingWine("exit 2");
    ASSERT_TRUE(start(Watch::End).ok());
    const auto news = awaitNews(*system);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].kind, StartNews::Kind::Ended);
    EXPECT_NE(args().find("/wait\nc:\\quake2\\quake2.exe\n+map\nq2dm1\n"), std::string::npos)
        << args();
    EXPECT_EQ(ReplyTo(news[0]).message,
              "The game ended after 0 seconds with exit code 2. Wine passes on only the low byte "
              "of the game's exit code.");
}

TEST_F(StartWatchTest, StartsOwnFailureUnderWaitIsToldAsWinesNotTheGames) {
    recordingWine(
        "echo 'ShellExecuteEx failed: Bad EXE format for c:\\quake2\\quake2.exe.'; exit 1");
    ASSERT_TRUE(start(Watch::End).ok());
    const auto news = awaitNews(*system);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(ReplyTo(news[0]).message,
              "Wine could not start \"c:\\quake2\\quake2.exe\": ShellExecuteEx failed: Bad EXE "
              "format for c:\\quake2\\quake2.exe. (the file is there: Wine cannot run it)");
}

TEST_F(StartWatchTest, APrefixOwnedByAnotherUserIsRefusedInWinesWordsBeforeAnyStart) {
    recordingWine("exit 0");
    if (::chown(prefix.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "cannot give the prefix away";
    const auto task = start(Watch::Answer);
    ::chown(prefix.c_str(), ::getuid(), ::getgid());
    ASSERT_FALSE(task.ok());
    EXPECT_EQ(task.failure().cause, Cause::WineRefused);
    EXPECT_EQ(task.failure().reason, "wine: '" + prefix.string() + "' is not owned by you");
    EXPECT_FALSE(fs::exists(tmp.path() / "args"));
}

TEST_F(StartWatchTest, ANativeGameFollowedToItsEndIsReapedWithItsCode) {
    const fs::path dir = tmp.path() / "native";
    fs::create_directories(dir);
    fs::copy_file(FAKE_GAME, dir / "quake2");
    ::setenv("OBRISK_FAKE_GAME_RECORD", (tmp.path() / "record").c_str(), 1);
    ::setenv("OBRISK_FAKE_GAME_EXIT", "3", 1);
    ASSERT_TRUE(system->changeDirectory(dir.string()).ok());
    const auto found =
        system->findProgram(dir.string() + "/quake2 +map q2dm1", dir.string(), dir.string());
    ASSERT_TRUE(found.ok());
    const auto task = system->startFound(found.value(), WindowState::Maximised, Watch::End);
    ::unsetenv("OBRISK_FAKE_GAME_EXIT");
    ASSERT_TRUE(task.ok());
    EXPECT_FALSE(system->awaitsAnswer(task.value()));
    const auto news = awaitNews(*system);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(ReplyTo(news[0]).message, "The game ended after 0 seconds with exit code 3.");
    EXPECT_EQ(::waitpid(static_cast<pid_t>(task.value()), nullptr, WNOHANG), -1);
}

TEST(ChildWatch, AStartThatGivesNoAnswerInTimeLetsTheLauncherEnd) {
    ChildWatch watch(100ms);
    auto spawned = SpawnFollowed({"/bin/sleep", {"sleep", "600"}, ""}, {}, true);
    ASSERT_TRUE(spawned.ok());
    const pid_t pid = spawned.value().pid;
    watch.follow({pid, Watch::Answer, std::move(spawned.value().output), "quake2.exe", "", true});
    const auto news = awaitNews(watch);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].kind, StartNews::Kind::NoAnswer);
    EXPECT_TRUE(ReplyTo(news[0]).endLauncher);
}

}  // namespace
}  // namespace obrisk
