// "Remember Options": the main window's options kept from one start to the next.
#include <gtest/gtest.h>

#include "settings/memory_store.h"
#include "settings/setup_catalogue.h"
#include "support/fake_form_host.h"
#include "support/first_start.h"
#include "support/recording_system.h"
#include "windows/forms/form1_procedures.h"

namespace obrisk::forms {
namespace {

using C = Form1Control;

// The stored form of a game: CTF map picked from the list, 20 minutes, teamplay with 7 bots at
// skill 3, three dmflags boxes, "Close on Launch" off.
const std::string kStored =
    "v=1;map=q2ctf2;timelimit=20;fraglimit=;teamplay=1;perteam=4;bots=7;skill=3;autoskill=1;"
    "close=0;ctf=1;dmflags1=0;dmflags2=1;dmflags4=0;dmflags8=0;dmflags16=0;dmflags32=0;"
    "dmflags64=0;dmflags128=0;dmflags256=1;dmflags512=0;dmflags1024=0;dmflags2048=0;"
    "dmflags4096=0;dmflags8192=0;dmflags16384=0;dmflags6=0;dmflags70=0;dmflags71=0;"
    "dmflags72=1;";
const std::string kStoredLine =
    "c:\\quake2\\quake2.exe +set basedir c:\\quake2\\ +set gamedir obrisk +set game obrisk "
    "+timelimit 20 +fraglimit  +teamplay 1 +set bot_num 7 +skill 3 +dmflags 524546 "
    "+bot_auto_skill 1 +map q2ctf2";

class RememberOptionsTest : public ::testing::Test {
  protected:
    void start() {
        host = std::make_unique<test::FakeForm1>();
        procedures = std::make_unique<Form1Procedures>(*host, store, system);
        procedures->Form_Load();
        host->finishEvent();
    }
    test::FakeForm1::State& control(C id) { return host->controls.at(id); }
    std::string line() { return control(C::txtComLine).text; }
    std::optional<std::string> remembered() { return SetupCatalogue(store).Remembered(); }

    MemoryStore store;
    RecordingSystem system;
    std::unique_ptr<test::FakeForm1> host;
    std::unique_ptr<Form1Procedures> procedures;
};

TEST_F(RememberOptionsTest, IsOffAtFirstStartAndStoresNothing) {
    start();
    EXPECT_EQ(control(C::mnuFileRemember).check, kUnchecked);
    EXPECT_EQ(line(), test::kFirstLine);
    control(C::cmbTimeL).text = "5";
    procedures->raise(C::cmbTimeL, Change);
    EXPECT_FALSE(remembered());
}

TEST_F(RememberOptionsTest, CheckingStoresAtOnceTheRestWhenThePlayerCommitsAndUncheckingForgets) {
    start();
    procedures->raise(C::mnuFileRemember, Click);
    EXPECT_EQ(control(C::mnuFileRemember).check, kChecked);
    ASSERT_TRUE(remembered());
    EXPECT_EQ(ParseOptionsText(*remembered()).timeLimit, "0");

    // Keys and clicks compose the line and keep nothing yet.
    control(C::cmbTimeL).text = "25";
    procedures->raise(C::cmbTimeL, Change);
    control(C::cmbMap).text = "q2ctf1";
    procedures->raise(C::cmbMap, Click);  // picked: the notice shows, and is kept so
    EXPECT_EQ(ParseOptionsText(*remembered()).timeLimit, "0");

    const struct {
        const char* commit;
        std::function<void()> run;
    } commits[] = {
        {"LAUNCH!", [&] { procedures->raise(C::Command1, Click); }},
        {"File > Quit", [&] { procedures->raise(C::mnuFileQuit, Click); }},
        {"the window closed", [&] { procedures->Form_Unload(); }},
        {"the session's end", [&] { procedures->sessionEnding(); }},
    };
    int limit = 30;
    for (const auto& c : commits) {
        SCOPED_TRACE(c.commit);
        control(C::cmbTimeL).text = std::to_string(++limit);
        procedures->raise(C::cmbTimeL, Change);
        int before = store.writes;
        c.run();
        EXPECT_EQ(store.writes - before, 1);
        const KeptOptions kept = ParseOptionsText(*remembered());
        EXPECT_EQ(kept.timeLimit, std::to_string(limit));
        EXPECT_EQ(kept.map, "q2ctf1");
        EXPECT_EQ(kept.ctfNotice, true);
        before = store.writes;
        c.run();
        EXPECT_EQ(store.writes, before) << "unchanged options are not written again";
    }
    host->finishEvent();
    EXPECT_TRUE(host->messages.empty()) << host->messages.front();

    procedures->raise(C::mnuFileRemember, Click);
    EXPECT_EQ(control(C::mnuFileRemember).check, kUnchecked);
    EXPECT_FALSE(remembered());
    procedures->raise(C::mnuFileQuit, Click);
    EXPECT_FALSE(remembered()) << "unchecked, a commit keeps nothing";
}

TEST_F(RememberOptionsTest, TheNextStartPutsThemBackWithoutTheirEventsAndComposesOnce) {
    ASSERT_TRUE(SetupCatalogue(store).Remember(kStored).ok());
    start();
    EXPECT_EQ(control(C::mnuFileRemember).check, kChecked);
    EXPECT_EQ(control(C::cmbMap).text, "q2ctf2");
    EXPECT_EQ(control(C::cmbTimeL).text, "20");
    EXPECT_EQ(control(C::cmbFragL).text, "");
    EXPECT_EQ(control(C::Combo1).text, "4");
    EXPECT_EQ(control(C::cmbBotNum).text, "7");  // teamplay's reset does not run
    EXPECT_EQ(control(C::cmbBotSkill).text, "3");
    EXPECT_EQ(control(C::chkTeamPlay).check, kChecked);
    EXPECT_EQ(control(C::chkAutoSkill).check, kChecked);
    EXPECT_FALSE(control(C::cmbBotSkill).enabled);  // the skill lock follows
    EXPECT_EQ(control(C::chkClose).check, kUnchecked);
    EXPECT_EQ(control(C::dmflags256).check, kChecked);
    EXPECT_EQ(control(C::dmflags1).check, kUnchecked);
    EXPECT_TRUE(control(C::lblCTF).visible);
    EXPECT_EQ(line(), kStoredLine);
    EXPECT_EQ(*remembered(), kStored);
    EXPECT_EQ(
        std::count_if(host->calls.begin(), host->calls.end(),
                      [](const std::string& c) { return c.starts_with("setText txtComLine"); }),
        1);
}

TEST_F(RememberOptionsTest, ATypedCtfMapComesBackWithoutTheNotice) {
    std::string typed = kStored;
    typed.replace(typed.find("ctf=1"), 5, "ctf=0");
    ASSERT_TRUE(SetupCatalogue(store).Remember(typed).ok());
    start();
    EXPECT_EQ(control(C::cmbMap).text, "q2ctf2");
    EXPECT_FALSE(control(C::lblCTF).visible);
}

TEST_F(RememberOptionsTest, WhatIsMissingOrOddStaysAsAtAFirstStartAndTheRestLoads) {
    ASSERT_TRUE(SetupCatalogue(store)
                    .Remember("v=1;map=base3;teamplay=2;autoskill=;close=yes;bots=%q;"
                              "dmflags1=1;dmflags2=7;")
                    .ok());
    start();
    EXPECT_EQ(control(C::cmbMap).text, "base3");
    EXPECT_EQ(control(C::chkTeamPlay).check, kUnchecked);
    EXPECT_EQ(control(C::chkAutoSkill).check, kUnchecked);
    EXPECT_TRUE(control(C::cmbBotSkill).enabled);
    EXPECT_EQ(control(C::chkClose).check, kChecked);
    EXPECT_EQ(control(C::cmbBotNum).text, "0");
    EXPECT_EQ(control(C::cmbTimeL).text, "0");
    EXPECT_EQ(control(C::dmflags1).check, kChecked);
    EXPECT_EQ(control(C::dmflags2).check, kUnchecked);
    EXPECT_FALSE(control(C::lblCTF).visible);
    // A start alone writes nothing, nor a commit without a change; after one, the options are
    // stored as they now stand.
    procedures->raise(C::mnuFileQuit, Click);
    EXPECT_EQ(ParseOptionsText(*remembered()).teamplay, std::nullopt);
    control(C::cmbTimeL).text = "5";
    procedures->raise(C::cmbTimeL, Change);
    procedures->raise(C::mnuFileQuit, Click);
    EXPECT_EQ(ParseOptionsText(*remembered()).teamplay, kUnchecked);
}

TEST_F(RememberOptionsTest, SaveSetupAsIsOpenedWithTheOptionsAsTheyStand) {
    start();
    control(C::cmbTimeL).text = "35";
    control(C::chkClose).check = kUnchecked;
    procedures->raise(C::mnuFileSaveAs, Click);
    ASSERT_EQ(host->calls.back(), "openSaveSetup");
    const KeptOptions offered = ParseOptionsText(host->savedOptions);
    EXPECT_EQ(offered.timeLimit, "35");
    EXPECT_EQ(offered.close, kUnchecked);
    EXPECT_FALSE(remembered()) << "saving a setup remembers nothing";
}

TEST_F(RememberOptionsTest, ASetupLoadedPutsItsOptionsInAsAStartDoesAndComposes) {
    start();
    procedures->raise(C::mnuFileSetups, Click);
    ASSERT_EQ(host->calls.back(), "openSetups");
    host->calls.clear();
    host->loadFromSetups(kStored);
    EXPECT_EQ(line(), kStoredLine);
    EXPECT_EQ(control(C::cmbBotNum).text, "7");
    EXPECT_TRUE(control(C::lblCTF).visible);
    EXPECT_FALSE(control(C::cmbBotSkill).enabled);
    for (const std::string& call : host->calls) EXPECT_FALSE(call.starts_with("raise")) << call;

    host->open = false;  // a Load after the main window closed does nothing
    host->loadFromSetups("v=1;map=base1;");
    EXPECT_EQ(control(C::cmbMap).text, "q2ctf2");
}

TEST_F(RememberOptionsTest, AFailedSaveIsToldOnceAtLaunchAndTheGameStillStarts) {
    ASSERT_TRUE(SetupCatalogue(store).Remember(kStored).ok());  // "Close on Launch" off
    start();
    store.failWith = "No space left on device";
    const auto toldOptions = [&] {
        host->finishEvent();
        return std::count_if(host->messages.begin(), host->messages.end(), [](auto& m) {
            return m.starts_with("The options could not be saved in the settings: ");
        });
    };
    for (const char* limit : {"1", "2"}) {
        control(C::cmbTimeL).text = limit;
        procedures->raise(C::cmbTimeL, Change);
        system.calls.clear();
        procedures->raise(C::Command1, Click);
        EXPECT_EQ(system.calls.back(), "start 3 " + line());
    }
    EXPECT_EQ(toldOptions(), 1);
    EXPECT_TRUE(host->messages.back().ends_with(": No space left on device"));

    // Once a save works, the next failure is told again.
    store.failWith.reset();
    procedures->raise(C::Command1, Click);
    EXPECT_EQ(ParseOptionsText(*remembered()).timeLimit, "2");
    store.failWith = "Read-only file system";
    control(C::cmbTimeL).text = "5";
    procedures->raise(C::cmbTimeL, Change);
    procedures->raise(C::Command1, Click);
    EXPECT_EQ(toldOptions(), 2);
    EXPECT_TRUE(host->messages.back().ends_with(": Read-only file system"));
}

TEST_F(RememberOptionsTest, AFailedSaveAtTheEndIsToldBeforeTheLauncherGoesButNotAtTheSessionsEnd) {
    ASSERT_TRUE(SetupCatalogue(store).Remember(kStored).ok());
    start();
    store.failWith = "Disk quota exceeded";
    const auto change = [&](const char* limit) {
        control(C::cmbTimeL).text = limit;
        procedures->raise(C::cmbTimeL, Change);
        host->finishEvent();
        host->messages.clear();
        host->calls.clear();
    };
    change("7");
    procedures->sessionEnding();
    EXPECT_TRUE(host->messages.empty());

    change("8");
    procedures->raise(C::mnuFileQuit, Click);
    // Told by the box that returns once dismissed, before the end: a later one would never show.
    ASSERT_EQ(host->calls.front(), "showMessage");
    EXPECT_EQ(host->messages.front(),
              "The options could not be saved in the settings: \"Last\": Disk quota exceeded");
    EXPECT_EQ(system.calls.back(), "end");

    change("9");
    procedures->Form_Unload();
    ASSERT_EQ(host->calls, std::vector<std::string>{"showMessage"});

    // "Close on Launch" set: the launcher is about to end, so the box comes before the start.
    control(C::chkClose).check = kChecked;
    change("10");
    system.calls.clear();
    procedures->raise(C::Command1, Click);
    EXPECT_EQ(host->calls.front(), "showMessage");
    EXPECT_EQ(system.calls.back(), "end");
}

}  // namespace
}  // namespace obrisk::forms
