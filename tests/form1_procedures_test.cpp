// The main window's procedures driven through a windowless host.
#include <gtest/gtest.h>

#include <algorithm>

#include "settings/memory_store.h"
#include "support/fake_form_host.h"
#include "support/first_start.h"
#include "support/recording_system.h"
#include "windows/forms/focus_rule.h"
#include "windows/forms/form1_procedures.h"
#include "windows/forms/one_line_rule.h"

namespace obrisk::forms {
namespace {

using C = Form1Control;

using test::kFirstLine;

bool endsWith(const std::string& s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
bool contains(const std::string& s, std::string_view part) {
    return s.find(part) != std::string::npos;
}

class Form1ProceduresTest : public ::testing::Test {
  protected:
    void load() {
        procedures.Form_Load();
        host.finishEvent();
        host.calls.clear();
    }
    std::string line() const { return host.text(C::txtComLine); }
    void type(C id, std::string_view text) { host.controls.at(id).text = std::string(text); }
    void check(C id, CheckValue v) { host.controls.at(id).check = v; }
    std::string stored(std::string_view section, std::string_view key) const {
        return store.ReadSetting(kAppName, section, key, "<absent>");
    }

    MemoryStore store;
    RecordingSystem system;
    test::FakeForm1 host;
    Form1Procedures procedures{host, store, system};
};

TEST_F(Form1ProceduresTest, FirstLoadFillsTheWindow) {
    ASSERT_TRUE(store.WriteSetting(kAppName, kMapListSection, "List3", "my map").ok());
    procedures.Form_Load();
    const auto& items = host.controls.at(C::cmbMap).items;
    ASSERT_EQ(items.size(), 56u);
    EXPECT_EQ(items.front(), "base1");
    EXPECT_EQ(items.back(), "my map");
    EXPECT_EQ(host.text(C::cmbMap), "base1");
    EXPECT_EQ(host.text(C::txtPath), "c:\\quake2\\");
    EXPECT_EQ(stored(kPathSection, kPathKey), "c:\\quake2\\");
    EXPECT_EQ(line(), kFirstLine);
    EXPECT_EQ(host.focus, C::Command1);
    EXPECT_FALSE(host.controls.at(C::lblCTF).visible);
    host.finishEvent();
    EXPECT_TRUE(host.messages.empty());
}

// The event loop waits on the new set before a message box runs it again: what ended is gone.
TEST_F(Form1ProceduresTest, NewsAreWaitedOnAnewBeforeTheyAreTold) {
    load();
    StartNews ended;
    ended.exitCode = 1;
    ended.ran = std::chrono::seconds(3);
    system.pendingNews = {ended, ended};
    procedures.startNews();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"followStarts", "showMessage", "showMessage"}));
    EXPECT_EQ(host.messages.back(), "The game ended after 3 seconds with exit code 1.");
}

TEST_F(Form1ProceduresTest, TheLoadKeepsAStoredDirectory) {
    ASSERT_TRUE(store.WriteSetting(kAppName, kPathSection, kPathKey, "d:\\games\\q2\\").ok());
    load();
    EXPECT_EQ(host.text(C::txtPath), "d:\\games\\q2\\");
    EXPECT_TRUE(line().starts_with("d:\\games\\q2\\quake2.exe +set basedir d:\\games\\q2\\ "));
}

TEST_F(Form1ProceduresTest, TheCtfNoticeFollowsAPickFromTheList) {
    load();
    const struct {
        std::string_view map;
        bool notice;
    } cases[] = {{"q2ctf1", true}, {"base1", false}, {"Q2CTF9", false}, {"myctf", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        type(C::cmbMap, c.map);
        procedures.raise(C::cmbMap, Click);
        EXPECT_TRUE(endsWith(line(), " +map " + std::string(c.map)));
        EXPECT_EQ(host.controls.at(C::lblCTF).visible, c.notice);
    }
}

TEST_F(Form1ProceduresTest, ATypedMapEntersOnLostFocusWithoutTheNotice) {
    load();
    type(C::cmbMap, "q2ctf1");
    procedures.raise(C::cmbMap, LostFocus);
    EXPECT_TRUE(endsWith(line(), " +map q2ctf1"));
    EXPECT_FALSE(host.controls.at(C::lblCTF).visible);
    EXPECT_EQ(std::count_if(host.calls.begin(), host.calls.end(),
                            [](const std::string& c) { return c.starts_with("setVisible"); }),
              0);
}

TEST_F(Form1ProceduresTest, AutoSkillLocksTheSkillBox) {
    load();
    check(C::chkAutoSkill, kChecked);
    procedures.raise(C::chkAutoSkill, Click);
    EXPECT_FALSE(host.controls.at(C::cmbBotSkill).enabled);
    EXPECT_TRUE(contains(line(), " +skill 1 "));
    EXPECT_TRUE(contains(line(), " +bot_auto_skill 1 "));
    check(C::chkAutoSkill, kUnchecked);
    procedures.raise(C::chkAutoSkill, Click);
    EXPECT_TRUE(host.controls.at(C::cmbBotSkill).enabled);
    check(C::chkAutoSkill, kGrayed);  // only exactly 1 counts as set
    procedures.raise(C::chkAutoSkill, Click);
    EXPECT_TRUE(host.controls.at(C::cmbBotSkill).enabled);
}

TEST_F(Form1ProceduresTest, MouseUpOnACheckedTeamplayResetsTheBotsAndRaisesTheirChange) {
    load();
    type(C::cmbBotNum, "5");
    check(C::chkTeamPlay, kChecked);
    procedures.raise(C::chkTeamPlay, MouseUp);
    EXPECT_EQ(host.text(C::cmbBotNum), "0");
    EXPECT_TRUE(contains(line(), " +set bot_num 0 "));
    // The text set, its Change recomposing, then the procedure's own recomposing.
    ASSERT_EQ(host.calls.size(), 3u);
    EXPECT_EQ(host.calls[0], "setText cmbBotNum 0");
    EXPECT_EQ(host.calls[1], "setText txtComLine " + line());
    EXPECT_EQ(host.calls[2], "setText txtComLine " + line());
}

TEST_F(Form1ProceduresTest, MouseUpOnAnUncheckedTeamplayKeepsTheBots) {
    load();
    type(C::cmbBotNum, "5");
    for (const CheckValue v : {kUnchecked, kGrayed}) {
        host.calls.clear();
        check(C::chkTeamPlay, v);
        procedures.raise(C::chkTeamPlay, MouseUp);
        EXPECT_EQ(host.text(C::cmbBotNum), "5");
        EXPECT_EQ(host.calls, std::vector<std::string>{"setText txtComLine " + line()});
    }
    // The keyboard's toggle is a Click alone.
    check(C::chkTeamPlay, kChecked);
    procedures.raise(C::chkTeamPlay, Click);
    EXPECT_EQ(host.text(C::cmbBotNum), "5");
    EXPECT_TRUE(contains(line(), " +teamplay 1 +set bot_num 5 "));
}

TEST_F(Form1ProceduresTest, OptionEventsRecompose) {
    load();
    const struct {
        C id;
        Event event;
        std::string_view text;
        std::string_view expect;
    } cases[] = {
        {C::cmbTimeL, Change, "15", " +timelimit 15 "},
        {C::cmbTimeL, Click, "20", " +timelimit 20 "},
        {C::cmbFragL, Change, "7", " +fraglimit 7 "},
        {C::cmbFragL, Click, "30", " +fraglimit 30 "},
        {C::cmbBotNum, Change, "3", " +set bot_num 3 "},
        {C::cmbBotNum, Click, "4", " +set bot_num 4 "},
        {C::cmbBotNum, LostFocus, "6", " +set bot_num 6 "},
        {C::cmbBotSkill, Change, "2", " +skill 2 "},
        {C::cmbBotSkill, Click, "3", " +skill 3 "},
        {C::cmbBotSkill, LostFocus, "0", " +skill 0 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.expect));
        type(c.id, c.text);
        procedures.raise(c.id, c.event);
        EXPECT_TRUE(contains(line(), c.expect)) << line();
    }
}

TEST_F(Form1ProceduresTest, DmflagsAndSetRecompose) {
    load();
    check(*dmflagsControl(256), kChecked);
    check(*dmflagsControl(72), kChecked);
    procedures.raise(*dmflagsControl(72), Click);
    EXPECT_TRUE(contains(line(), " +dmflags 524544 "));
    EXPECT_EQ(procedures.dmflagsTotal(), 524544);

    type(C::txtPath, "d:\\q2\\");
    EXPECT_TRUE(line().starts_with("c:\\quake2\\"));  // typing alone changes nothing
    procedures.raise(C::cmdSet, Click);
    EXPECT_TRUE(line().starts_with("d:\\q2\\quake2.exe +set basedir d:\\q2\\ "));
    EXPECT_EQ(stored(kPathSection, kPathKey), "d:\\q2\\");
}

TEST_F(Form1ProceduresTest, EveryReportedEventReachesAProcedureAndNoOtherDoes) {
    load();
    system.failStart = "not here";  // keeps "LAUNCH!" from ending anything
    for (const auto& c : form1().controls) {
        for (const Event e : {Click, Change, LostFocus, MouseUp}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(e));
            host.calls.clear();
            system.calls.clear();
            procedures.raise(c.id, e);
            const bool acted = !host.calls.empty() || !system.calls.empty();
            EXPECT_EQ(acted, (c.events & e) != 0);
        }
    }
}

TEST_F(Form1ProceduresTest, LaunchRunsTheLineAsEditedAndEnds) {
    load();
    type(C::txtComLine, "c:\\quake2\\quake2.exe +map by hand");
    check(*dmflagsControl(1), kChecked);  // refreshes the total, not the line
    procedures.raise(C::Command1, Click);
    EXPECT_EQ(system.calls,
              (std::vector<std::string>{"cd c:\\quake2\\", "drive c:\\",
                                        "start 3 c:\\quake2\\quake2.exe +map by hand", "end"}));
    EXPECT_EQ(procedures.dmflagsTotal(), 1);
    EXPECT_EQ(line(), "c:\\quake2\\quake2.exe +map by hand");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(Form1ProceduresTest, LaunchWithoutCloseOnLaunchKeepsRunning) {
    load();
    check(C::chkClose, kUnchecked);
    procedures.raise(C::Command1, Click);
    ASSERT_EQ(system.calls.size(), 3u);
    EXPECT_EQ(system.calls.back(), "start 3 " + kFirstLine);
}

TEST_F(Form1ProceduresTest, AFailedLaunchStepIsToldOnceAndNothingEnds) {
    load();
    system.failStart = "No such file or directory";
    procedures.raise(C::Command1, Click);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(contains(host.messages[0], "No such file or directory"));
    EXPECT_TRUE(host.later.empty());
    EXPECT_EQ(std::count(system.calls.begin(), system.calls.end(), "end"), 0);

    system.failStart.reset();
    system.failDirectory = "No such file or directory";
    system.calls.clear();
    procedures.raise(C::Command1, Click);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1],
              "Cannot change to the Quake II directory \"c:\\quake2\\\": No such file or "
              "directory");
    EXPECT_EQ(system.calls, std::vector<std::string>{"cd c:\\quake2\\"});
}

TEST_F(Form1ProceduresTest, TheEditorButtonsOpenTheirFiles) {
    load();
    type(C::txtPath, "d:\\q2\\");  // read straight from the box, without a Set
    const struct {
        C id;
        std::string_view file;
    } cases[] = {{C::Command3, "obrisk\\readme.txt"},
                 {C::Command4, "obrisk\\bots.cfg"},
                 {C::Command5, "obrisk\\maps.txt"}};
    for (const auto& c : cases) {
        system.calls.clear();
        procedures.raise(c.id, Click);
        EXPECT_EQ(system.calls,
                  std::vector<std::string>{"start 3 notepad.exe d:\\q2\\" + std::string(c.file)});
    }
    system.failStart = "no editor";
    procedures.raise(C::Command4, Click);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(contains(host.messages[0], "no editor"));
}

TEST_F(Form1ProceduresTest, MenusAndTheMapManager) {
    load();
    procedures.raise(C::mnuFileQuit, Click);
    EXPECT_EQ(system.calls, std::vector<std::string>{"end"});
    procedures.raise(C::mnuHelpAbout, Click);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0],
              "Obrisk Launch sets up Quake II games against the Obrisk bots and starts them.  "
              "I pitty the fool who don't use O-Launch! Please send bug reports to the Obrisk "
              "Launch maintainers through the project's issue tracker. This is version 1.2 "
              "--sucka!");
}

TEST_F(Form1ProceduresTest, OneMapManagerWhoseAddsJoinTheListWhileThisWindowIsOpen) {
    load();
    procedures.raise(C::Command2, Click);
    procedures.raise(C::Command2, Click);
    EXPECT_EQ(host.calls.back(), "raiseMapManager");
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "openMapManager"), 1);

    const std::size_t items = host.controls.at(C::cmbMap).items.size();
    host.appendFromMapManager("mymap");
    EXPECT_EQ(host.controls.at(C::cmbMap).items.back(), "mymap");
    host.open = false;  // the main window closed, the map manager stays
    host.appendFromMapManager("later");
    EXPECT_EQ(host.controls.at(C::cmbMap).items.size(), items + 1);

    // A map manager that outlives these procedures adds to no list at all.
    test::FakeForm1 other;
    auto gone = std::make_unique<forms::Form1Procedures>(other, store, system);
    gone->raise(C::Command2, Click);
    gone.reset();
    other.appendFromMapManager("after");
    EXPECT_TRUE(other.controls.at(C::cmbMap).items.empty() ||
                other.controls.at(C::cmbMap).items.back() != "after");
}

TEST_F(Form1ProceduresTest, AFailedDirectorySaveIsToldOnceAfterTheEvent) {
    store.failWith = "Read-only file system";
    procedures.Form_Load();
    EXPECT_TRUE(host.messages.empty()) << "not inside the event";
    ASSERT_EQ(host.later.size(), 1u);
    host.finishEvent();
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"The Quake II directory could not be saved in the settings: "
                                       "\"pth\": Read-only file system"});
    for (int i = 0; i < 3; ++i) procedures.raise(C::cmdSet, Click);
    host.finishEvent();
    EXPECT_EQ(host.messages.size(), 1u);

    store.failWith.reset();
    procedures.raise(C::cmdSet, Click);
    store.failWith = "Disk full";
    type(C::txtPath, "d:\\other\\");  // the one stored stays stored, unwritten
    procedures.raise(C::cmdSet, Click);
    host.finishEvent();
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_TRUE(endsWith(host.messages[1], "\"pth\": Disk full"));
}

TEST(Form1Procedures, AnUnreadableSettingsFileIsToldOnceAtLoad) {
    MemoryStore store;
    store.failReadsWith = Failure{"/home/u/.config/Obrisk2.conf", "Permission denied"};
    RecordingSystem system;
    test::FakeForm1 host;
    Form1Procedures procedures{host, store, system};
    procedures.Form_Load();
    EXPECT_TRUE(host.messages.empty());
    host.finishEvent();
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"The settings in /home/u/.config/Obrisk2.conf could not "
                                       "be read: Permission denied"});
    procedures.raise(Form1Control::cmdSet, Click);
    host.finishEvent();
    EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(Form1ProceduresTest, AnAddedMapJoinsTheListAndNothingElse) {
    load();
    type(C::cmbMap, "q2dm1");
    procedures.appendToMapList("mymap");
    EXPECT_EQ(host.controls.at(C::cmbMap).items.back(), "mymap");
    EXPECT_EQ(host.calls, std::vector<std::string>{"appendItem cmbMap mymap"});
}

TEST(FocusRule, OnlyAMoveToAnotherControlOfTheLauncherIsALostFocus) {
    using W = forms::FocusWent;
    const std::pair<W, bool> cases[] = {
        {W::SameControl, false},   {W::OtherControl, true}, {W::OtherForm, true},
        {W::Menu, false},          {W::MessageBox, false},  {W::OtherProgram, false},
        {W::WindowClosing, false},
    };
    for (const auto& [went, lost] : cases) {
        EXPECT_EQ(forms::RaisesLostFocus(went), lost) << static_cast<int>(went);
    }
}

TEST(OneLineRule, APastedLineBreakEndsThePaste) {
    struct Case {
        const char* text;
        std::size_t cursor;
        std::optional<std::string> kept;
        std::size_t keptCursor;
    };
    const Case cases[] = {
        {"c:\\quake2\\", 10, std::nullopt, 0},  // nothing to cut
        {"ab\ncd", 5, "ab", 2},                 // a paste into an empty box
        {"xone\r\ntwoy", 9, "xoney", 4},        // between old text, CR LF
        {"x[one\rtwo]", 10, "x[one", 5},        // a CR alone
        {"mapa\nb tail", 6, "mapa tail", 4},    // the text after the cursor stays
    };
    for (const auto& c : cases) {
        const auto got = forms::CutAtPastedLineBreak(c.text, c.cursor);
        ASSERT_EQ(got.has_value(), c.kept.has_value()) << c.text;
        if (!got) continue;
        EXPECT_EQ(got->text, *c.kept) << c.text;
        EXPECT_EQ(got->cursor, c.keptCursor) << c.text;
    }
}

}  // namespace
}  // namespace obrisk::forms
