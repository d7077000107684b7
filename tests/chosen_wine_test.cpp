// A Quake II in a Wine prefix of its own, chosen and kept in the settings (section Wine): the
// launcher reaches and starts it there, with its own wine where one was chosen, while
// WINEPREFIX still wins; a chosen prefix or wine that has gone is told, and a prefix another
// Wine made is asked about before this system's Wine would update it. Real parts throughout: a
// settings file in a temporary XDG_CONFIG_HOME, the launcher's own system, recording wines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "launch/command_line.h"
#include "launch/launcher.h"
#include "settings/user_store.h"
#include "settings/wine_settings.h"
#include "support/fake_form_host.h"
#include "support/first_start.h"
#include "support/wine_prefix_fixture.h"
#include "windows/forms/form1_procedures.h"

namespace obrisk {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// When this system's stand-in Wine made its wine.inf, and so the stamp of the prefixes it made.
constexpr long kSystemWineTime = 1676758571;

// A wine that records which wine it is, its folder, WINEPREFIX and its arguments, one a line.
std::string recordingWine(const fs::path& record) {
    return "{ printf '%s\\n' \"$0\"; pwd -P; printf '%s\\n' \"$WINEPREFIX\"; for a in \"$@\"; do "
           "printf '%s\\n' \"$a\"; done; } > '" +
           record.string() + ".part'\nmv '" + record.string() + ".part' '" + record.string() +
           "'\n";
}

void setModified(const fs::path& file, long seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << file;
}

class ChosenWineTest : public test::WinePrefixTest {
  protected:
    void SetUp() override {
        WinePrefixTest::SetUp();
        ::setenv("XDG_CONFIG_HOME", (tmp.path() / "config").c_str(), 1);
        wine(recordingWine(record));
        // The system's Wine: bin/wine beside share/wine/wine.inf, and ~/.wine made by it.
        test::writeFile(tmp.path() / "share/wine/wine.inf", "[Version]\n");
        setModified(tmp.path() / "share/wine/wine.inf", kSystemWineTime);
        test::writeFile(prefix / ".update-timestamp", std::to_string(kSystemWineTime) + "\n");
        // The game only in a prefix of its own, made by another Wine, which lies beside it.
        fs::remove_all(game);
        fs::create_directories(own / "dosdevices");
        fs::create_directory_symlink("../drive_c", own / "dosdevices/c:");
        test::writeFile(own / "system.reg", "WINE REGISTRY Version 2\n");
        test::writeFile(own / ".update-timestamp", "1700000000\n");
        test::writeFile(ownGame / "quake2.exe", test::windowsProgram());
        test::writeFile(runner, "#!/bin/sh\n" + recordingWine(record), true);
    }

    // Stores the choice as the Find window's Use does.
    void store(const WineChoice& choice) {
        const auto settings = MakeUserSettingsStore();
        ASSERT_TRUE(StoreWineChoice(*settings, choice).ok());
    }

    std::string launch(const std::string& line = kLine, const LaunchCheck* check = nullptr,
                       const std::string& dir = "c:\\quake2\\") {
        return LaunchGame(test::FirstStart(dir, kUnchecked), line, dir, *system, check);
    }

    // What the last LAUNCH! asked (none: nothing), answered No.
    std::string asked(const WineChoice& choice) {
        system->useWine(choice);
        GameCheck game;
        std::string question;
        const LaunchCheck check{game, [&](std::string_view q) {
                                    question = q;
                                    return false;
                                }};
        EXPECT_EQ(launch(kLine, &check), "");
        if (!question.empty()) {
            EXPECT_TRUE(nothingStarted());
        }
        return question;
    }

    Lines recorded() {
        EXPECT_TRUE(test::waitForFile(record)) << "no wine ran";
        Lines got = test::lines(test::readFile(record));
        fs::remove(record);
        return got;
    }
    bool nothingStarted() { return !test::waitForFile(record, std::chrono::milliseconds(300)); }

    static inline const std::string kLine = "c:\\quake2\\quake2.exe +map base1";
    fs::path record = tmp.path() / "record.txt";
    fs::path own = tmp.path() / "Games/quake 2 prefix";
    fs::path ownGame = own / "drive_c/quake2";
    fs::path runner = tmp.path() / "runners/wine-ge-8/bin/wine";
    fs::path systemWine = tmp.path() / "bin/wine";
};

TEST_F(ChosenWineTest, TheStoredChoiceIsReadAtLoadAndStartsTheGameInItsPrefixAfterARestart) {
    store({own.string(), runner.string()});
    for (int run = 0; run < 2; ++run) {  // each a start of the launcher on the same settings
        const auto settings = MakeUserSettingsStore();
        test::FakeForm1 host;
        forms::Form1Procedures form(host, *settings, *system);
        form.Form_Load();
        host.setCheckValue(forms::Form1Control::chkClose, kUnchecked);
        form.Command1_Click();
        EXPECT_EQ(host.messages, Lines{});
        const Lines got = recorded();
        ASSERT_GE(got.size(), 9u);
        EXPECT_EQ(Lines(got.begin(), got.begin() + 9),
                  (Lines{runner.string(), ownGame.string(), own.string(), "start", "/max", "/d",
                         "C:\\quake2", "/wait", "c:\\quake2\\quake2.exe"}))
            << "run " << run;
        // Followed to its end, and nothing left of it.
        for (int i = 0; i < 1000 && !form.waitSet().empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            form.startNews();
        }
        EXPECT_TRUE(form.waitSet().empty());
    }
}

TEST_F(ChosenWineTest, TheChosenPrefixServesWhereWineprefixIsNotSetAndWineprefixWins) {
    struct Case {
        const char* what;
        WineChoice choice;
        const char* winePrefix;  // the environment's; none: unset
        fs::path wine, folder, prefix;
    };
    const std::string home = prefix.string();
    const Case cases[] = {
        {"the prefix alone", {own.string(), ""}, nullptr, systemWine, ownGame, own},
        {"the prefix and its wine", {own.string(), runner.string()}, nullptr, runner, ownGame, own},
        {"a prefix written with a closing slash",
         {own.string() + "/", ""},
         nullptr,
         systemWine,
         ownGame,
         own.string() + "/"},
        {"WINEPREFIX over the choice",
         {own.string(), ""},
         home.c_str(),
         systemWine,
         prefix / "drive_c/quake2",
         prefix},
        {"WINEPREFIX over the choice, its wine too",
         {own.string(), runner.string()},
         home.c_str(),
         systemWine,
         prefix / "drive_c/quake2",
         prefix},
        {"a relative WINEPREFIX is none", {own.string(), ""}, "relative", systemWine, ownGame, own},
    };
    test::writeFile(prefix / "drive_c/quake2/quake2.exe", test::windowsProgram());
    for (const Case& c : cases) {
        if (c.winePrefix) {
            ::setenv("WINEPREFIX", c.winePrefix, 1);
        } else {
            ::unsetenv("WINEPREFIX");
        }
        system->useWine(c.choice);
        ASSERT_EQ(launch(), "") << c.what;
        const Lines got = recorded();
        ASSERT_GE(got.size(), 3u) << c.what;
        EXPECT_EQ(Lines(got.begin(), got.begin() + 3),
                  (Lines{c.wine.string(), c.folder.string(), c.prefix.string()}))
            << c.what;
    }
    ::unsetenv("WINEPREFIX");
}

TEST_F(ChosenWineTest, AChosenPrefixOrWineThatHasGoneIsToldWithHowToChooseAgain) {
    const std::string gone = tmp.str() + "/Games/gone";
    const std::string goneWine = tmp.str() + "/runners/gone/bin/wine";
    struct Case {
        WineChoice choice;
        std::string message;
    };
    const Case cases[] = {
        {{gone, ""},
         "The Quake II directory \"c:\\quake2\\\" is a Windows path, and there is no Wine prefix "
         "at " +
             gone + " (choose File > Find Quake II... again, or install Quake II with Wine)."},
        {{own.string(), goneWine},
         "\"c:\\quake2\\quake2.exe\" is a Windows program; the Wine chosen for it, \"" + goneWine +
             "\", cannot be started: No such file or directory (choose File > Find Quake II... "
             "again)."},
        // The prefix is told first: choosing again mends both.
        {{gone, goneWine},
         "The Quake II directory \"c:\\quake2\\\" is a Windows path, and there is no Wine prefix "
         "at " +
             gone + " (choose File > Find Quake II... again, or install Quake II with Wine)."},
        // ~/.wine is no choice of the player's: today's hint.
        {{"", ""},
         "The Quake II directory \"c:\\quake2\\\" is a Windows path, and Wine's drive C: (" +
             prefix.string() + "/dosdevices/c:) has no folder \"quake2\"."},
    };
    for (const Case& c : cases) {
        system->useWine(c.choice);
        GameCheck game;
        const LaunchCheck check{game, [](std::string_view) { return true; }};
        EXPECT_EQ(launch(kLine, &check), c.message);
    }
    // The editor buttons reach the game's folder through the same prefix.
    system->useWine({gone, ""});
    EXPECT_EQ(OpenInEditor("c:\\quake2\\", kReadmeFile, *system), cases[0].message);
    fs::remove_all(prefix);
    system->useWine({});
    EXPECT_EQ(launch(),
              "The Quake II directory \"c:\\quake2\\\" is a Windows path, and there is no Wine "
              "prefix at " +
                  prefix.string() + " (set WINEPREFIX, or install Quake II with Wine).");
    EXPECT_TRUE(nothingStarted());
}

TEST_F(ChosenWineTest, APrefixAnotherWineMadeIsAskedAboutBeforeThisSystemsWineStartsIt) {
    const std::string line =
        "The Wine prefix \"" + own.string() +
        "\" was made by another Wine; starting it with this system's Wine may update it for good."
        "\n\nStart the game anyway?";
    // Nothing else is wrong here (no baseq2 to check): the line alone asks.
    EXPECT_EQ(asked({own.string(), ""}), line);
    // Without a stamp Wine writes one, updating the prefix.
    fs::remove(own / ".update-timestamp");
    EXPECT_EQ(asked({own.string(), ""}), line);

    // Its own wine keeps it as it is; WINEPREFIX and ~/.wine are the player's own business.
    test::writeFile(own / ".update-timestamp", "1700000000\n");
    EXPECT_EQ(asked({own.string(), runner.string()}), "");
    ASSERT_GE(recorded().size(), 1u);
    ::setenv("WINEPREFIX", own.c_str(), 1);
    EXPECT_EQ(asked({own.string(), ""}), "");
    ASSERT_GE(recorded().size(), 1u);
    ::unsetenv("WINEPREFIX");
    fs::remove_all(prefix / "drive_c");
    fs::rename(own / "drive_c", prefix / "drive_c");
    test::writeFile(prefix / ".update-timestamp", "1700000000\n");
    EXPECT_EQ(asked({}), "");
    ASSERT_GE(recorded().size(), 1u);
    EXPECT_EQ(asked({prefix.string(), ""}), "") << "~/.wine written out";
    ASSERT_GE(recorded().size(), 1u);
    fs::rename(prefix / "drive_c", own / "drive_c");

    // A prefix this Wine made, or one whose updates are off, is started without a word.
    for (const std::string& stamp :
         {std::to_string(kSystemWineTime) + "\n", std::string("disable\n")}) {
        test::writeFile(own / ".update-timestamp", stamp);
        EXPECT_EQ(asked({own.string(), ""}), "") << stamp;
        ASSERT_GE(recorded().size(), 1u);
    }
    // A Wine whose wine.inf cannot be found is not judged.
    test::writeFile(own / ".update-timestamp", "1700000000\n");
    fs::remove(tmp.path() / "share/wine/wine.inf");
    EXPECT_EQ(asked({own.string(), ""}), "");
    ASSERT_GE(recorded().size(), 1u);
}

TEST_F(ChosenWineTest, The32BitPartIsJudgedForTheWineThatWillRunTheGame) {
    // A 32-bit game, and a folder the check can read.
    std::string exe = test::windowsProgram();
    exe[0x44] = 0x4c;
    exe[0x45] = 0x01;
    test::writeFile(ownGame / "quake2.exe", exe);
    test::writeFile(ownGame / "baseq2/maps/base1.bsp", "");
    // The system's Wine runs 32-bit programs; the chosen one only 64-bit ones.
    test::writeFile(tmp.path() / "lib/wine/i386-windows/ntdll.dll", "");
    test::writeFile(tmp.path() / "lib/wine/i386-unix/ntdll.so", "");
    test::writeFile(runner.parent_path().parent_path() / "lib64/wine/x86_64-windows/ntdll.dll", "");
    test::writeFile(own / ".update-timestamp", std::to_string(kSystemWineTime) + "\n");
    const std::string only64 = "this Wine runs only 64-bit ones";
    EXPECT_NE(asked({own.string(), runner.string()}).find(only64), std::string::npos);
    EXPECT_EQ(asked({own.string(), ""}).find(only64), std::string::npos);
}

TEST_F(ChosenWineTest, ALineThatRunsWineItselfGetsTheChosenPrefix) {
    test::writeFile(ownGame / "obrisk/readme.txt", "");
    struct Case {
        const char* what;
        WineChoice choice;
        const char* winePrefix;
        std::string got;  // the WINEPREFIX the wine had
    };
    const Case cases[] = {
        {"the chosen prefix", {own.string(), ""}, nullptr, own.string()},
        {"WINEPREFIX over it", {own.string(), ""}, "/elsewhere", "/elsewhere"},
        {"no choice", {}, nullptr, ""},
    };
    for (const Case& c : cases) {
        if (c.winePrefix) {
            ::setenv("WINEPREFIX", c.winePrefix, 1);
        } else {
            ::unsetenv("WINEPREFIX");
        }
        system->useWine(c.choice);
        // From the game's Linux folder, which no prefix is needed to reach.
        ASSERT_EQ(
            launch("wine start c:\\quake2\\quake2.exe +map base1", nullptr, ownGame.string() + "/"),
            "")
            << c.what;
        const Lines got = recorded();
        ASSERT_GE(got.size(), 4u) << c.what;
        EXPECT_EQ(got[2], c.got) << c.what;
        EXPECT_EQ(got[3], "start") << c.what;
    }
    ::unsetenv("WINEPREFIX");
}

}  // namespace
}  // namespace obrisk
