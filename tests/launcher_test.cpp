#include <gtest/gtest.h>

#include "launch/launcher.h"
#include "launch/start_news.h"
#include "support/recording_system.h"

namespace obrisk {
namespace {

using Calls = std::vector<std::string>;

LaunchOptions at(const std::string& dir, CheckValue close) {
    LaunchOptions o;
    o.txtPath = dir;
    o.chkClose = close;
    return o;
}

TEST(Launch, RunsTheLineAsItStandsFromTheDirectoryThenEnds) {
    RecordingSystem sys;
    EXPECT_EQ(LaunchGame(at("d:\\q2\\", kChecked), "hand edited line", "d:\\q2\\", sys), "");
    EXPECT_EQ(sys.calls, (Calls{"cd d:\\q2\\", "drive d:\\", "start 3 hand edited line", "end"}));
}

TEST(Launch, OnlyACheckValueOfOneEndsTheLauncher) {
    for (const CheckValue close : {kUnchecked, kGrayed}) {
        RecordingSystem sys;
        EXPECT_EQ(LaunchGame(at("c:\\quake2\\", close), "x", "c:\\quake2\\", sys), "");
        EXPECT_EQ(sys.calls.back(), "start 3 x");
    }
}

TEST(Launch, AFollowedStartWaitsForItsAnswerWithTheWindowGoneOrFollowsTheGameToItsEnd) {
    int hidden = 0;
    const LaunchFollow follow{[&hidden] { ++hidden; }};
    {
        RecordingSystem sys;  // Wine's start, which answers later
        sys.awaiting = true;
        EXPECT_EQ(LaunchGame(at("c:\\q2\\", kChecked), "x", "c:\\q2\\", sys, nullptr, &follow), "");
        EXPECT_EQ(sys.watches, std::vector<Watch>{Watch::Answer});
        EXPECT_EQ(sys.calls.back(), "start 3 x");  // not ended: the news end it
        EXPECT_EQ(hidden, 1);
    }
    {
        RecordingSystem sys;  // a start that has answered at once
        EXPECT_EQ(LaunchGame(at("c:\\q2\\", kChecked), "x", "c:\\q2\\", sys, nullptr, &follow), "");
        EXPECT_EQ(sys.calls.back(), "end");
        EXPECT_EQ(hidden, 1);
    }
    {
        RecordingSystem sys;
        EXPECT_EQ(LaunchGame(at("c:\\q2\\", kUnchecked), "x", "c:\\q2\\", sys, nullptr, &follow),
                  "");
        EXPECT_EQ(sys.watches, std::vector<Watch>{Watch::End});
        EXPECT_EQ(sys.calls.back(), "start 3 x");
    }
}

// What each kind of news tells; the real children's news are in the start-watch tests.
TEST(StartNewsReply, TellsFailuresAndEndsOnlyForAStartThatHappened) {
    using K = StartNews::Kind;
    auto news = [](K kind, std::optional<std::int64_t> code, std::string output = {},
                   bool wine = true) {
        StartNews n;
        n.kind = kind;
        n.program = "c:\\broken\\quake2.exe";
        n.exitCode = code;
        n.output = std::move(output);
        n.throughWine = wine;
        n.ran = std::chrono::milliseconds(1500);
        return n;
    };
    struct Case {
        StartNews news;
        bool end, back;
        std::string message;
    };
    StartNews killed = news(K::Ended, std::nullopt, {}, false);
    killed.signal = 9;
    const Case cases[] = {
        {news(K::Answered, 0), true, false, ""},
        {news(K::NoAnswer, std::nullopt), true, false, ""},
        {news(K::Answered, 1, "ShellExecuteEx failed: File not found.\n"), false, true,
         "Wine could not start \"c:\\broken\\quake2.exe\": ShellExecuteEx failed: File not found."},
        {news(K::Answered, 53), false, true,
         "Wine could not start \"c:\\broken\\quake2.exe\": wine ended with exit code 53"},
        {news(K::Ended, 0, "ShellExecuteEx failed: x"), false, false, ""},
        {news(K::Ended, 1, {}, false), false, false,
         "The game ended after 1 second with exit code 1."},
        {killed, false, false, "The game ended after 1 second, stopped by signal 9."},
    };
    for (const Case& c : cases) {
        const NewsReply r = ReplyTo(c.news);
        EXPECT_EQ(r.endLauncher, c.end) << c.message;
        EXPECT_EQ(r.comeBack, c.back) << c.message;
        EXPECT_EQ(r.message, c.message);
    }
    EXPECT_EQ(LastLine("fixme: a\r\nline two\r\n\r\n"), "line two");
    EXPECT_EQ(LastLine("no end"), "no end");
}

TEST(Launch, AShortDirectoryPassesItsWholeTextToTheDriveChange) {
    for (const std::string dir : {"", "d:", "d"}) {
        RecordingSystem sys;
        (void)LaunchGame(at(dir, kUnchecked), "x", dir, sys);
        EXPECT_EQ(sys.calls.at(1), "drive " + dir);
    }
}

TEST(Launch, AFailedStepEndsTheActionThereWithAMessage) {
    struct Case {
        const char* what;
        void (*fail)(RecordingSystem&);
        Calls calls;
        const char* message;
    };
    const Case cases[] = {
        {"directory",
         [](RecordingSystem& s) { s.failDirectory = "No such file or directory"; },
         {"cd d:\\q2\\"},
         "Cannot change to the Quake II directory \"d:\\q2\\\": No such file or directory"},
        {"drive",
         [](RecordingSystem& s) { s.failDrive = "no such drive"; },
         {"cd d:\\q2\\", "drive d:\\"},
         "Cannot change to the drive \"d:\\\": no such drive"},
        {"start",
         [](RecordingSystem& s) { s.failStart = "No such file or directory"; },
         {"cd d:\\q2\\", "drive d:\\", "start 3 line"},
         "Cannot start \"quake2.exe\": No such file or directory"},
    };
    for (const auto& c : cases) {
        RecordingSystem sys;
        c.fail(sys);
        EXPECT_EQ(LaunchGame(at("d:\\q2\\", kChecked), "line", "d:\\q2\\", sys), c.message)
            << c.what;
        EXPECT_EQ(sys.calls, c.calls) << c.what;  // and above all, no "end"
    }
}

TEST(Launch, AFailedStartTellsTheFix) {
    struct Case {
        const char* what;
        std::string dir, composed;
        Cause cause;
        const char* message;
    };
    const Case cases[] = {
        {"no closing slash", "/home/me/q2", "/home/me/q2", Cause::NotFound,
         "Cannot start \"quake2.exe\": gone\n\n"
         "The Quake II directory \"/home/me/q2\" must end with \"\\\" or \"/\"."},
        {"no closing backslash", "c:\\q2", "c:\\q2", Cause::NotFound,
         "Cannot start \"quake2.exe\": gone\n\n"
         "The Quake II directory \"c:\\q2\" must end with \"\\\" or \"/\"."},
        {"found but failed, slash or not", "/home/me/q2", "/home/me/q2", Cause::Other,
         "Cannot start \"quake2.exe\": gone"},
        {"closing slash", "/home/me/q2/", "/home/me/q2/", Cause::NotFound,
         "Cannot start \"quake2.exe\": gone"},
        {"its folder missing", "/home/me/q2/", "/home/me/q2/", Cause::NoFolder,
         "The folder \"quake2.exe\" does not exist."},
        {"typed, not Set", "/home/me/q2/", "c:\\quake2\\", Cause::NotFound,
         "Cannot start \"quake2.exe\": gone\n\n"
         "The command line was composed with the Quake II directory \"c:\\quake2\\\"; "
         "\"Set\" puts \"/home/me/q2/\" into it."},
        {"both", "/home/me/q2", "c:\\quake2\\", Cause::NotFound,
         "Cannot start \"quake2.exe\": gone\n\n"
         "The Quake II directory \"/home/me/q2\" must end with \"\\\" or \"/\".\n\n"
         "The command line was composed with the Quake II directory \"c:\\quake2\\\"; "
         "\"Set\" puts \"/home/me/q2\" into it."},
    };
    for (const auto& c : cases) {
        RecordingSystem sys;
        sys.failStart = "gone";
        sys.failStartCause = c.cause;
        EXPECT_EQ(LaunchGame(at(c.dir, kChecked), "line", c.composed, sys), c.message) << c.what;
    }
}

TEST(Launch, ADirectoryTypedButNotSetSaysNothingWhenTheStartWorks) {
    RecordingSystem sys;
    EXPECT_EQ(LaunchGame(at("/home/me/q2", kUnchecked), "line", "c:\\quake2\\", sys), "");
}

TEST(Editor, JoinsPrefixDirectoryAndFileAsTheyStand) {
    EXPECT_EQ(EditorCommandLine("c:\\quake2\\", kReadmeFile),
              "notepad.exe c:\\quake2\\obrisk\\readme.txt");
    EXPECT_EQ(EditorCommandLine("c:\\q2", kBotsFile), "notepad.exe c:\\q2obrisk\\bots.cfg");
    EXPECT_EQ(EditorCommandLine("c:\\my games\\", kMapsFile),
              "notepad.exe c:\\my games\\obrisk\\maps.txt");
}

TEST(Editor, StartsTheEditorAndNothingElse) {
    RecordingSystem sys;
    EXPECT_EQ(OpenInEditor("c:\\quake2\\", kMapsFile, sys), "");
    EXPECT_EQ(sys.calls, Calls{"start 3 notepad.exe c:\\quake2\\obrisk\\maps.txt"});

    sys.failStart = "not found";
    EXPECT_EQ(OpenInEditor("c:\\quake2\\", kBotsFile, sys),
              "Cannot open \"c:\\quake2\\obrisk\\bots.cfg\" in the text editor: \"quake2.exe\": "
              "not found");
}

}  // namespace
}  // namespace obrisk
