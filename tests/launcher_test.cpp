#include <gtest/gtest.h>

#include "launch/launcher.h"
#include "recording_system.h"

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
    EXPECT_EQ(LaunchGame(at("d:\\q2\\", kChecked), "hand edited line", sys), "");
    EXPECT_EQ(sys.calls, (Calls{"cd d:\\q2\\", "drive d:\\", "start 3 hand edited line", "end"}));
}

TEST(Launch, OnlyACheckValueOfOneEndsTheLauncher) {
    for (const CheckValue close : {kUnchecked, kGrayed}) {
        RecordingSystem sys;
        EXPECT_EQ(LaunchGame(at("c:\\quake2\\", close), "x", sys), "");
        EXPECT_EQ(sys.calls.back(), "start 3 x");
    }
}

TEST(Launch, AShortDirectoryPassesItsWholeTextToTheDriveChange) {
    for (const std::string dir : {"", "d:", "d"}) {
        RecordingSystem sys;
        (void)LaunchGame(at(dir, kUnchecked), "x", sys);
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
        EXPECT_EQ(LaunchGame(at("d:\\q2\\", kChecked), "line", sys), c.message) << c.what;
        EXPECT_EQ(sys.calls, c.calls) << c.what;  // and above all, no "end"
    }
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
