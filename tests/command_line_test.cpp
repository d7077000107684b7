#include <gtest/gtest.h>

#include "launch/command_line.h"
#include "settings/memory_store.h"
#include "support/first_start.h"

namespace obrisk {
namespace {

LaunchOptions firstStart() {
    return test::FirstStart();
}

std::string composed(const LaunchOptions& o) {
    MemoryStore store;
    return FillCom(o, store).commandLine;
}

TEST(CommandLine, WorkedExamples) {
    EXPECT_EQ(composed(firstStart()), test::kFirstLine);

    LaunchOptions o = firstStart();
    o.txtPath = "d:\\games\\quake2\\";
    o.cmbTimeL = "20";
    o.cmbFragL = "50";
    o.cmbBotNum = "4";
    o.cmbBotSkill = "2";
    o.dmflags[4] = o.dmflags[16] = o.dmflags[4096] = kChecked;
    o.chkAutoSkill = kChecked;
    o.cmbMap = "q2dm1";
    EXPECT_EQ(composed(o),
              "d:\\games\\quake2\\quake2.exe +set basedir d:\\games\\quake2\\ +set gamedir obrisk "
              "+set game obrisk +timelimit 20 +fraglimit 50 +teamplay 0 +set bot_num 4 +skill 2 "
              "+dmflags 4116 +bot_auto_skill 1 +map q2dm1");
}

TEST(CommandLine, TextsPassUnchanged) {
    struct Case {
        const char* what;
        void (*change)(LaunchOptions&);
        const char* expectedPiece;
    };
    const Case cases[] = {
        {"no trailing backslash", [](LaunchOptions& o) { o.txtPath = "d:\\q2"; },
         "d:\\q2quake2.exe +set basedir d:\\q2 +set gamedir"},
        {"empty directory", [](LaunchOptions& o) { o.txtPath = ""; },
         "quake2.exe +set basedir  +set gamedir obrisk +set game obrisk +timelimit "},
        {"empty time limit", [](LaunchOptions& o) { o.cmbTimeL = ""; },
         " +timelimit  +fraglimit 0 "},
        {"text as time limit", [](LaunchOptions& o) { o.cmbTimeL = "abc"; }, " +timelimit abc "},
        {"spaces kept", [](LaunchOptions& o) { o.cmbBotNum = " 5 "; }, " +set bot_num  5  +skill"},
        {"teamplay", [](LaunchOptions& o) { o.chkTeamPlay = kChecked; }, " +teamplay 1 "},
        {"auto skill", [](LaunchOptions& o) { o.chkAutoSkill = kChecked; },
         " +bot_auto_skill 1 +map"},
        {"every dmflag",
         [](LaunchOptions& o) {
             for (auto& [index, value] : o.dmflags) value = kChecked;
         },
         " +dmflags 983039 "},
        {"shell characters", [](LaunchOptions& o) { o.cmbMap = "a;b $(x) \"q\""; },
         " +map a;b $(x) \"q\""},
    };
    for (const auto& c : cases) {
        LaunchOptions o = firstStart();
        c.change(o);
        EXPECT_NE(composed(o).find(c.expectedPiece), std::string::npos)
            << c.what << ": " << composed(o);
    }
    LaunchOptions o = firstStart();
    o.cmbMap = "";
    const std::string line = composed(o);
    EXPECT_EQ(line.substr(line.size() - 6), " +map ");
    EXPECT_EQ(composed(firstStart()).substr(0, 20), "c:\\quake2\\quake2.exe");
}

TEST(CommandLine, TheBasedirIsTheEnginesDefaultWhereTheGameWouldSplitTheDirectory) {
    struct Case {
        std::string dir;
        bool readable;
    };
    const Case cases[] = {
        {"c:\\quake2\\", true},
        {"d:\\games\\quake2\\", true},
        {"", true},
        {"/games/q2/", true},
        {"c:\\a!~\\", true},  // 33 and 126, the edges the game still reads
        {"C:\\GOG Games\\Quake II\\", false},
        {"Z:\\home\\me\\steamapps\\common\\Quake 2\\", false},
        {"c:\\tab\there\\", false},
        {std::string("c:\\\x1f\\"), false},
        {"c:\\semi;colon\\", false},
        {"c:\\\"quoted\"\\", false},
        {"c:\\$dollar\\", false},
        {"c://comment/", false},
        {"c:\\del\x7f\\", false},
        {"c:\\caf\xc3\xa9\\", false},
    };
    for (const auto& c : cases) {
        LaunchOptions o = firstStart();
        o.txtPath = c.dir;
        const std::string word = c.readable ? c.dir : ".";
        // The program's path at the head of the line stays as typed either way.
        EXPECT_TRUE(composed(o).starts_with(c.dir + "quake2.exe +set basedir " + word +
                                            " +set gamedir obrisk "))
            << c.dir << ": " << composed(o);
    }
}

TEST(CommandLine, EveryCompositionStoresTheDirectoryAndUsesWhatIsReadBack) {
    MemoryStore store;
    LaunchOptions o = firstStart();
    o.txtPath = "e:\\q2\\";
    (void)FillCom(o, store);
    (void)FillCom(o, store);
    EXPECT_EQ(store.writesAsked, 2);
    EXPECT_EQ(store.ReadSetting("Obrisk2", "Path", "pth"), "e:\\q2\\");

    // A write that fails leaves the old directory, and the line says so.
    store.failWith = "disk full";
    o.txtPath = "f:\\other\\";
    const Composition c = FillCom(o, store);
    EXPECT_FALSE(c.directorySaved.ok());
    EXPECT_EQ(c.commandLine.substr(0, 17), "e:\\q2\\quake2.exe ");
}

TEST(CommandLine, ReportsTheDmflagsItComputed) {
    LaunchOptions o = firstStart();
    o.dmflags[8] = kChecked;
    MemoryStore store;
    const Composition c = FillCom(o, store);
    EXPECT_EQ(c.total, 8);
    EXPECT_EQ(c.perFlag[3], 8);
}

}  // namespace
}  // namespace obrisk
