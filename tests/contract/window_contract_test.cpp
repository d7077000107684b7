// What the main window and the map manager do under the user's keys and mouse, the same in
// either front end: this file is built once with each, and runs on the driver of the one it is
// built with.
#include <gtest/gtest.h>

#include <string>

#include "contract/window_contract.h"
#include "platform/file_reader.h"
#include "support/first_start.h"
#include "support/game_fixture.h"

namespace obrisk::test {
namespace {

const std::string kAdded = " has been added  to the Map drop down list1 is what n is";

TEST_F(WindowContract, FirstStartShowsTheDefaults) {
    WindowDriver& w = open();
    EXPECT_EQ(w.text(C::txtPath), "c:\\quake2\\");
    EXPECT_EQ(w.text(C::cmbMap), "base1");
    EXPECT_EQ(w.items(C::cmbMap).size(), 55u);
    EXPECT_EQ(w.text(C::cmbTimeL), "0");
    EXPECT_EQ(w.text(C::cmbFragL), "0");
    EXPECT_EQ(w.items(C::cmbTimeL).size(), 12u);
    EXPECT_EQ(w.text(C::cmbBotNum), "0");
    EXPECT_EQ(w.items(C::cmbBotNum).size(), 25u);
    EXPECT_EQ(w.text(C::cmbBotSkill), "1");
    EXPECT_TRUE(w.enabled(C::cmbBotSkill));
    EXPECT_EQ(w.text(C::Combo1), "2");
    EXPECT_EQ(w.check(C::chkTeamPlay), kUnchecked);
    EXPECT_EQ(w.check(C::chkAutoSkill), kUnchecked);
    EXPECT_EQ(w.check(C::chkClose), kChecked);
    for (const auto& c : forms::form1().controls) {
        if (c.name == "dmflags") {
            EXPECT_EQ(w.check(c.id), kUnchecked) << c.index;
        }
    }
    EXPECT_FALSE(w.visible(C::lblCTF));
    EXPECT_EQ(line(), kFirstLine);
    EXPECT_EQ(stored("Path", "pth"), "c:\\quake2\\");
    EXPECT_EQ(w.focusInMain(), C::Command1);
    EXPECT_FALSE(w.mapManagerOpen());
    EXPECT_TRUE(w.messages.empty());
}

TEST_F(WindowContract, TabGoesThroughTheFocusOrderAndPassesADisabledBox) {
    WindowDriver& w = open();
    const C order[] = {
        C::Command1,    C::txtPath,     C::cmbMap,       C::cmbBotSkill,  C::txtComLine,
        C::cmdSet,      C::cmbBotNum,   C::chkTeamPlay,  C::chkAutoSkill, C::Combo1,
        C::dmflags1,    C::dmflags2,    C::dmflags8,     C::dmflags4,     C::dmflags256,
        C::dmflags4096, C::dmflags2048, C::dmflags1024,  C::dmflags512,   C::dmflags64,
        C::dmflags16,   C::dmflags8192, C::dmflags16384, C::dmflags6,     C::dmflags128,
        C::dmflags32,   C::Command2,    C::Command4,     C::Command3,     C::cmbTimeL,
        C::cmbFragL,    C::Command5,    C::dmflags71,    C::dmflags70,    C::dmflags72,
        C::chkClose,    C::Command1};
    for (const C expected : order) {
        EXPECT_EQ(w.focusInMain(), expected);
        w.press(Key::Tab);
    }
    w.click(C::chkAutoSkill);
    w.focus(C::cmbMap);
    w.press(Key::Tab);
    EXPECT_EQ(w.focusInMain(), C::txtComLine);
}

TEST_F(WindowContract, TheCtfNoticeFollowsPicksAndATypedMapEntersAtLostFocus) {
    WindowDriver& w = open();
    w.pick(C::cmbMap, "q2ctf1");
    EXPECT_TRUE(w.visible(C::lblCTF));
    EXPECT_TRUE(line().ends_with(" +map q2ctf1")) << line();
    w.pick(C::cmbMap, "base1");
    EXPECT_FALSE(w.visible(C::lblCTF));
    w.focus(C::cmbMap);
    for (int i = 0; i < 4; ++i) w.press(Key::Down);  // the arrows pick too
    EXPECT_EQ(w.text(C::cmbMap), "q2ctf1");
    EXPECT_TRUE(w.visible(C::lblCTF));
    for (int i = 0; i < 4; ++i) w.press(Key::Up);
    EXPECT_FALSE(w.visible(C::lblCTF));

    // Typed, even as an item's name, it waits for the focus to leave, and the notice stays.
    w.type(C::cmbMap, "q2ctf1");
    w.press(Key::Enter);
    EXPECT_TRUE(line().ends_with(" +map base1")) << line();
    w.press(Key::Tab);
    EXPECT_TRUE(line().ends_with(" +map q2ctf1")) << line();
    EXPECT_FALSE(w.visible(C::lblCTF));
}

TEST_F(WindowContract, TheCtfMatchIsCaseSensitive) {
    (void)d->store().WriteSetting(kAppName, kMapListSection, "List1", "Q2CTF9");
    (void)d->store().WriteSetting(kAppName, kMapListSection, "List2", "myctf");
    WindowDriver& w = open();
    ASSERT_EQ(w.items(C::cmbMap).size(), 57u);
    w.pick(C::cmbMap, "Q2CTF9");
    EXPECT_FALSE(w.visible(C::lblCTF));
    w.pick(C::cmbMap, "myctf");
    EXPECT_TRUE(w.visible(C::lblCTF));
}

TEST_F(WindowContract, AutoSkillLocksTheSkillBoxAndKeepsItsText) {
    WindowDriver& w = open();
    w.click(C::chkAutoSkill);
    EXPECT_FALSE(w.enabled(C::cmbBotSkill));
    EXPECT_EQ(w.text(C::cmbBotSkill), "1");
    EXPECT_TRUE(lineHas(" +skill 1 +dmflags 0 +bot_auto_skill 1 +map")) << line();
    w.press(Key::Space);
    EXPECT_TRUE(w.enabled(C::cmbBotSkill));
    EXPECT_TRUE(lineHas(" +bot_auto_skill 0 ")) << line();
}

// Teamplay's MouseUp reads the box before its Click toggles it, for any mouse button.
struct TeamplayCase {
    const char* what;
    CheckValue before;
    bool bySpace;
    Button button;
    CheckValue after;
    const char* bots;
};

class TeamplayReset : public WindowContract, public ::testing::WithParamInterface<TeamplayCase> {};

TEST_P(TeamplayReset, FollowsTheBoxAsItWasWhenAMouseButtonWasReleased) {
    const TeamplayCase& c = GetParam();
    WindowDriver& w = open();
    if (c.before == kChecked) {
        w.focus(C::chkTeamPlay);
        w.press(Key::Space);
    }
    w.type(C::cmbBotNum, "5");
    ASSERT_TRUE(lineHas(" +set bot_num 5 ")) << line();
    if (c.bySpace) {
        w.focus(C::chkTeamPlay);
        w.press(Key::Space);
    } else {
        w.click(C::chkTeamPlay, c.button);
    }
    EXPECT_EQ(w.check(C::chkTeamPlay), c.after);
    EXPECT_EQ(w.text(C::cmbBotNum), c.bots);
    EXPECT_TRUE(lineHas(std::string(" +teamplay ") + (c.after == kChecked ? "1" : "0") +
                        " +set bot_num " + c.bots + " "))
        << line();
}

const TeamplayCase kTeamplayCases[] = {
    {"LeftThatChecks", kUnchecked, false, Button::Left, kChecked, "5"},
    {"LeftThatUnchecks", kChecked, false, Button::Left, kUnchecked, "0"},
    {"RightOnChecked", kChecked, false, Button::Right, kChecked, "0"},
    {"MiddleOnUnchecked", kUnchecked, false, Button::Middle, kUnchecked, "5"},
    {"SpaceOnChecked", kChecked, true, Button::Left, kUnchecked, "5"},
    {"SpaceOnUnchecked", kUnchecked, true, Button::Left, kChecked, "5"},
};
INSTANTIATE_TEST_SUITE_P(Cases, TeamplayReset, ::testing::ValuesIn(kTeamplayCases),
                         [](const auto& info) { return std::string(info.param.what); });

// Each option event, and the piece of the line it composes.
struct OptionCase {
    const char* what;
    void (*act)(WindowDriver&);
    const char* piece;
};

class OptionEvent : public WindowContract, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionEvent, RecomposesTheLine) {
    const OptionCase& c = GetParam();
    WindowDriver& w = open();
    w.type(C::txtComLine, "my own line");
    c.act(w);
    EXPECT_TRUE(lineHas(c.piece)) << line();
    EXPECT_TRUE(line().starts_with("c:\\quake2\\quake2.exe ")) << line();
}

const OptionCase kOptionCases[] = {
    {"TimeLimitTyped", [](WindowDriver& w) { w.type(C::cmbTimeL, "25"); }, " +timelimit 25 "},
    {"TimeLimitPicked", [](WindowDriver& w) { w.pick(C::cmbTimeL, "40"); }, " +timelimit 40 "},
    {"FragLimitTyped", [](WindowDriver& w) { w.type(C::cmbFragL, "30"); }, " +fraglimit 30 "},
    {"FragLimitPicked", [](WindowDriver& w) { w.pick(C::cmbFragL, "120"); }, " +fraglimit 120 "},
    {"BotsTyped", [](WindowDriver& w) { w.type(C::cmbBotNum, "17"); }, " +set bot_num 17 "},
    {"BotsPicked", [](WindowDriver& w) { w.pick(C::cmbBotNum, "24"); }, " +set bot_num 24 "},
    {"SkillTyped", [](WindowDriver& w) { w.type(C::cmbBotSkill, "2"); }, " +skill 2 "},
    {"SkillPicked", [](WindowDriver& w) { w.pick(C::cmbBotSkill, "3"); }, " +skill 3 "},
    {"MapPicked", [](WindowDriver& w) { w.pick(C::cmbMap, "q2dm1"); }, " +map q2dm1"},
    {"Teamplay", [](WindowDriver& w) { w.click(C::chkTeamPlay); }, " +teamplay 1 "},
    {"AutoSkill", [](WindowDriver& w) { w.click(C::chkAutoSkill); }, " +bot_auto_skill 1 "},
    {"Dmflags", [](WindowDriver& w) { w.click(C::dmflags4096); }, " +dmflags 4096 "},
    {"DmflagsAdd",
     [](WindowDriver& w) {
         w.click(C::dmflags1);
         w.click(C::dmflags72);
     },
     " +dmflags 524289 "},
};
INSTANTIATE_TEST_SUITE_P(Cases, OptionEvent, ::testing::ValuesIn(kOptionCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(WindowContract, AHandEditStaysUntilTheNextOptionEventAndSetTakesTheDirectory) {
    WindowDriver& w = open();
    w.type(C::txtComLine, "my own line");
    w.type(C::txtPath, "c:\\quake2\\x");
    w.type(C::Combo1, "7");
    w.click(C::chkClose);
    EXPECT_EQ(line(), "my own line");
    EXPECT_EQ(stored("Path", "pth"), "c:\\quake2\\");

    w.click(C::dmflags4096);  // composed with the directory as typed, which is stored
    EXPECT_TRUE(line().starts_with("c:\\quake2\\xquake2.exe +set basedir c:\\quake2\\x "))
        << line();
    EXPECT_EQ(stored("Path", "pth"), "c:\\quake2\\x");

    w.type(C::txtPath, "d:\\q2\\");
    EXPECT_TRUE(line().starts_with("c:\\quake2\\x")) << line();
    w.click(C::cmdSet);
    EXPECT_TRUE(line().starts_with("d:\\q2\\quake2.exe +set basedir d:\\q2\\ ")) << line();
    EXPECT_EQ(stored("Path", "pth"), "d:\\q2\\");
}

// The arrow keys go on from the item the box's text stands on.
struct ArrowCase {
    const char* what;
    C box;
    const char* typed;  // nullptr: the text the window starts with
    Key key;
    const char* expected;
};

class ArrowKey : public WindowContract, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowKey, GoesOnFromTheItemTheTextStandsOn) {
    const ArrowCase& c = GetParam();
    WindowDriver& w = open();
    if (c.typed) {
        w.type(c.box, c.typed);
    } else {
        w.focus(c.box);
    }
    w.press(c.key);
    EXPECT_EQ(w.text(c.box), c.expected);
}

const ArrowCase kArrowCases[] = {
    {"DownAfterATypedItem", C::cmbTimeL, "50", Key::Down, "60"},
    {"UpAfterATypedItem", C::cmbTimeL, "50", Key::Up, "40"},
    {"DownFromATypedTextOnNoItem", C::cmbTimeL, "45", Key::Down, "10"},
    {"UpFromNoItemDoesNothing", C::cmbTimeL, "45", Key::Up, "45"},
    {"DownFromTheStartText", C::cmbBotSkill, nullptr, Key::Down, "2"},
    {"UpFromTheStartText", C::cmbBotSkill, nullptr, Key::Up, "0"},
    {"DownFromTheLastItemDoesNothing", C::cmbBotSkill, "3", Key::Down, "3"},
    {"UpFromTheFirstItemDoesNothing", C::cmbBotNum, nullptr, Key::Up, "0"},
    {"DownFromABotCount", C::cmbBotNum, "7", Key::Down, "8"},
    {"DownFromTheMapAtStart", C::cmbMap, nullptr, Key::Down, "base2"},
    {"DownFromALimitOnNoItem", C::cmbFragL, nullptr, Key::Down, "10"},
};
INSTANTIATE_TEST_SUITE_P(Cases, ArrowKey, ::testing::ValuesIn(kArrowCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(WindowContract, ThePositionFollowsTheTeamplayResetAndKeepsAPickedDuplicate) {
    (void)d->store().WriteSetting(kAppName, kMapListSection, "List1", "power1");
    WindowDriver& w = open();
    w.focus(C::cmbBotNum);
    for (int i = 0; i < 5; ++i) w.press(Key::Down);
    ASSERT_EQ(w.text(C::cmbBotNum), "5");
    w.focus(C::chkTeamPlay);
    w.press(Key::Space);
    w.click(C::chkTeamPlay, Button::Right);  // the reset puts in "0" by program
    ASSERT_EQ(w.text(C::cmbBotNum), "0");
    w.focus(C::cmbBotNum);
    w.press(Key::Down);
    EXPECT_EQ(w.text(C::cmbBotNum), "1");
    EXPECT_TRUE(lineHas(" +set bot_num 1 ")) << line();

    // The user's "power1" is the second of that name; picked, it stays the second.
    w.focus(C::cmbMap);
    for (int i = 0; i < 55; ++i) w.press(Key::Down);
    EXPECT_EQ(w.text(C::cmbMap), "power1");
    w.press(Key::Up);
    EXPECT_EQ(w.text(C::cmbMap), w.items(C::cmbMap).at(54));
}

TEST_F(WindowContract, EnterClicksTheFocusedButtonOnlyAndEscapeDoesNothing) {
    WindowDriver& w = open();
    w.focus(C::chkClose);
    w.press(Key::Enter);
    w.press(Key::Escape);
    w.focus(C::cmbBotNum);
    w.press(Key::Enter);
    w.focus(C::txtPath);
    w.press(Key::KeypadEnter);
    EXPECT_TRUE(w.system.calls.empty());
    EXPECT_EQ(w.check(C::chkClose), kChecked);
    EXPECT_TRUE(w.mainOpen());

    w.focus(C::Command2);
    w.press(Key::Enter);
    EXPECT_TRUE(w.mapManagerOpen());
    w.type(M::txtNewMap, "mymap");
    w.press(Key::Enter);
    EXPECT_TRUE(w.messages.empty());
    w.focus(M::cmdAddMap);
    w.press(Key::KeypadEnter);
    EXPECT_EQ(w.messages, std::vector<std::string>{"mymap" + kAdded});

    w.activateMain();
    w.focus(C::Command1);
    w.press(Key::KeypadEnter);
    EXPECT_EQ(w.system.calls.back(), "end");
}

TEST_F(WindowContract, ReturnInTheCommandLineBoxIsALineBreakAndLaunchRunsTheBoxAsItHoldsIt) {
    WindowDriver& w = open();
    w.type(C::txtComLine, "run +map a");
    w.press(Key::Enter);
    w.typeOn("b");
    EXPECT_EQ(line(), "run +map a\r\nb");
    w.click(C::Command1);
    ASSERT_EQ(w.system.calls.size(), 4u);
    EXPECT_EQ(w.system.calls[2], "start 3 run +map a\r\nb");
}

TEST_F(WindowContract, APastedLineBreakEndsThePasteInOneLineBoxes) {
    WindowDriver& w = open();
    w.paste(C::cmbMap, "q2dm3\n+map evil");
    EXPECT_EQ(w.text(C::cmbMap), "q2dm3");
    w.press(Key::Down);  // the list follows the pasted text
    EXPECT_EQ(w.text(C::cmbMap), "q2dm4");

    w.paste(C::txtPath, "/games/q2/\r\nrest");
    EXPECT_EQ(w.text(C::txtPath), "/games/q2/");
    w.click(C::cmdSet);
    EXPECT_TRUE(line().starts_with("/games/q2/quake2.exe +set basedir /games/q2/ ")) << line();
}

// A map typed into its box enters the line only at its LostFocus.
class LostFocus : public WindowContract {
  protected:
    void typeMap(std::string_view map = "typed") {
        d->type(C::cmbMap, map);
        ASSERT_FALSE(line().ends_with(std::string(" +map ") + std::string(map))) << line();
    }
    bool entered(std::string_view map = "typed") {
        return line().ends_with(std::string(" +map ") + std::string(map));
    }
};

TEST_F(LostFocus, RaisedForAnotherControlOfTheWindow) {
    open();
    typeMap();
    d->press(Key::Tab);
    EXPECT_TRUE(entered());
}

TEST_F(LostFocus, RaisedForTheMapManagerAndNotOnTheWayBack) {
    WindowDriver& w = open();
    w.click(C::Command2);
    w.activateMain();
    typeMap();
    w.activateMapManager();
    EXPECT_TRUE(entered());

    w.activateMain();
    EXPECT_EQ(w.focusInMain(), C::cmbMap);
    typeMap("again");
    w.closeMapManager();
    EXPECT_EQ(w.focusInMain(), C::cmbMap);
    EXPECT_FALSE(entered("again")) << line();
}

TEST_F(LostFocus, NotRaisedForAMessageBoxAMenuOrTheWindowClosing) {
    WindowDriver& w = open();
    w.click(C::Command2);  // open, so that the closing window may hand it the focus
    w.activateMain();
    typeMap();
    w.messageBoxComesAndGoes();
    EXPECT_EQ(w.focusInMain(), C::cmbMap);
    EXPECT_FALSE(entered()) << "message box";
    w.menuOpensAndCloses();
    EXPECT_EQ(w.focusInMain(), C::cmbMap);
    EXPECT_FALSE(entered()) << "menu";

    // A composition would store the directory: the closing window composes nothing.
    (void)w.store().WriteSetting(kAppName, kPathSection, "pth", "d:\\elsewhere\\");
    w.closeMain();
    EXPECT_EQ(stored("Path", "pth"), "d:\\elsewhere\\");
}

TEST_F(WindowContract, LaunchRunsTheBoxAsItStandsAfterTheMapBoxLosesFocus) {
    WindowDriver& w = open();
    w.click(C::chkClose);
    w.type(C::cmbMap, "mymap");
    w.click(C::Command1);  // the click takes the focus from the map box first
    ASSERT_EQ(w.system.calls.size(), 3u);
    EXPECT_EQ(w.system.calls[0], "cd c:\\quake2\\");
    EXPECT_EQ(w.system.calls[1], "drive c:\\");
    EXPECT_TRUE(w.system.calls[2].ends_with(" +map mymap")) << w.system.calls[2];

    w.type(C::txtComLine, "edited by hand");
    w.click(C::chkClose);
    w.click(C::Command1);
    ASSERT_EQ(w.system.calls.size(), 7u);
    EXPECT_EQ(w.system.calls[5], "start 3 edited by hand");
    EXPECT_EQ(w.system.calls[6], "end");
    EXPECT_EQ(line(), "edited by hand");
}

TEST_F(WindowContract, AFailedActionIsToldAndTheLauncherStaysOpen) {
    WindowDriver& w = open();
    w.system.failDirectory = "No such file or directory";
    w.click(C::Command1);
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0],
              "Cannot change to the Quake II directory \"c:\\quake2\\\": No such file or "
              "directory");
    w.system.failStart = "no editor";
    w.click(C::Command4);
    ASSERT_EQ(w.messages.size(), 2u);
    EXPECT_EQ(w.messages[1],
              "Cannot open \"c:\\quake2\\obrisk\\bots.cfg\" in the text editor: \"quake2.exe\": "
              "no editor");
    EXPECT_TRUE(w.mainOpen());
    EXPECT_NE(w.system.calls.back().find("bots.cfg"), std::string::npos);
}

TEST_F(WindowContract, LaunchAsksAboutWhatTheGameCouldNotUseAndOnlyYesStartsTheLine) {
    const ScratchFolder game;
    game.put("quake2.exe", peBytes(0x14c));
    game.put("baseq2/pak0.pak", pakWith({"maps/base1.bsp"}));
    const std::unique_ptr<FileReader> files = makeNativeFileReader();
    const std::string dir = game.str() + (game.str().find('\\') == std::string::npos ? "/" : "\\");
    const char sep = dir.back();
    WindowDriver& w = open();
    FoundProgram found;
    found.file = found.named = dir + "quake2.exe";
    found.windowsProgram = true;
    w.system.found = found;
    w.system.reader = files.get();
    w.type(C::txtPath, dir);
    w.click(C::cmdSet);
    const std::string launched = w.text(C::txtComLine);

    w.click(C::Command1);
    ASSERT_EQ(w.questions.size(), 1u);
    EXPECT_EQ(w.questions[0], "\"" + dir + "obrisk" + sep +
                                  "gamex86.dll\" is missing: the game would start without the "
                                  "Obrisk bots.\n\nStart the game anyway?");
    EXPECT_EQ(w.system.calls, std::vector<std::string>{});  // No: not even the directory change

    w.answerNextQuestions({true});
    w.click(C::Command1);
    const std::vector<std::string> started{"start 3 " + launched, "end"};  // Close on Launch
    ASSERT_GE(w.system.calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(w.system.calls.end() - 2, w.system.calls.end()), started);

    // With the bots in place nothing is asked.
    game.put("obrisk/gamex86.dll", peBytes(0x14c));
    w.system.calls.clear();
    w.click(C::Command1);
    EXPECT_EQ(w.questions.size(), 2u);
    ASSERT_GE(w.system.calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(w.system.calls.end() - 2, w.system.calls.end()), started);
    EXPECT_TRUE(w.messages.empty());
}

TEST_F(WindowContract, AStartThatDidNotHappenOrAGameThatFailedIsToldWhenTheNewsCome) {
    WindowDriver& w = open();
    StartNews failed;
    failed.kind = StartNews::Kind::Answered;
    failed.watch = Watch::Answer;
    failed.program = "c:\\quake2\\quake2.exe";
    failed.throughWine = true;
    failed.exitCode = 1;
    failed.output = "ShellExecuteEx failed: File not found.\n";
    w.system.awaiting = true;
    w.system.newsAfterStart = {failed};
    std::optional<bool> shownAtNews;
    w.system.onNews = [&] {
        if (!shownAtNews) shownAtNews = w.mainOpen();
    };
    w.click(C::Command1);  // "Close on Launch" is checked
    w.runUntil([&] { return !w.messages.empty(); });
    EXPECT_EQ(shownAtNews, false);  // gone while Wine was asked
    EXPECT_TRUE(w.mainOpen());
    EXPECT_EQ(w.messages[0],
              "Wine could not start \"c:\\quake2\\quake2.exe\": ShellExecuteEx failed: File not "
              "found.");
    EXPECT_NE(w.system.calls.back(), "end");

    w.click(C::chkClose);
    StartNews ended;
    ended.program = "c:\\quake2\\quake2.exe";
    ended.throughWine = true;
    ended.exitCode = 2;
    ended.ran = std::chrono::seconds(12);
    w.system.newsAfterStart = {ended};
    w.click(C::Command1);
    w.runUntil([&] { return w.messages.size() == 2; });
    EXPECT_EQ(w.messages[1],
              "The game ended after 12 seconds with exit code 2. Wine passes on only the low byte "
              "of the game's exit code.");
    EXPECT_EQ(w.system.watches, (std::vector<Watch>{Watch::Answer, Watch::End}));
    EXPECT_TRUE(w.mainOpen());
}

TEST_F(WindowContract, TheEditorButtonsOpenTheModsFiles) {
    WindowDriver& w = open();
    w.click(C::Command3);
    w.click(C::Command4);
    w.click(C::Command5);
    EXPECT_EQ(w.system.calls,
              (std::vector<std::string>{"start 3 notepad.exe c:\\quake2\\obrisk\\readme.txt",
                                        "start 3 notepad.exe c:\\quake2\\obrisk\\bots.cfg",
                                        "start 3 notepad.exe c:\\quake2\\obrisk\\maps.txt"}));
}

TEST_F(WindowContract, TheMenusTellAboutAndQuit) {
    WindowDriver& w = open();
    w.menu(C::mnuHelpAbout);
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_NE(w.messages[0].find(".  I pitty the fool who don't use O-Launch! "),
              std::string::npos);
    EXPECT_TRUE(w.messages[0].ends_with(" This is version 1.2 --sucka!")) << w.messages[0];
    w.menu(C::mnuFileQuit);
    EXPECT_EQ(w.system.calls, std::vector<std::string>{"end"});
}

TEST_F(WindowContract, TheMapManagerOpensOnceWithTheFocusInTheNameBox) {
    WindowDriver& w = open();
    w.click(C::Command2);
    ASSERT_TRUE(w.mapManagerOpen());
    EXPECT_EQ(w.focusInMapManager(), M::txtNewMap);
    EXPECT_EQ(w.text(M::txtNewMap), "");
    EXPECT_EQ(w.text(M::Map2Remove), "");
    w.type(M::txtNewMap, "half typed");
    w.activateMain();
    w.click(C::Command2);  // the same window comes to the front, as it was
    EXPECT_EQ(w.text(M::txtNewMap), "half typed");
    EXPECT_EQ(w.focusInMapManager(), M::txtNewMap);
}

TEST_F(WindowContract, AnAddShowsAtOnceAndARemoveOnlyAfterARestart) {
    WindowDriver& w = open();
    w.click(C::Command2);
    w.type(M::txtNewMap, "mymap");
    w.click(M::cmdAddMap);
    EXPECT_EQ(w.messages.back(), "mymap" + kAdded);
    ASSERT_EQ(w.items(C::cmbMap).size(), 56u);
    EXPECT_EQ(w.items(C::cmbMap).back(), "mymap");
    EXPECT_EQ(w.text(C::cmbMap), "base1");  // neither the text nor the line changes
    EXPECT_TRUE(line().ends_with(" +map base1"));
    EXPECT_EQ(stored("MapList", "List1"), "mymap");
    w.click(M::cmdAddMap);  // the box keeps its text; the next slot takes it
    EXPECT_EQ(stored("MapList", "List2"), "mymap");

    w.type(M::Map2Remove, "mymap");
    w.click(M::Command1);
    EXPECT_EQ(w.messages.back(), "mymap will be removed on restart");
    EXPECT_EQ(stored("MapList", "List1"), "<absent>");
    EXPECT_EQ(w.items(C::cmbMap).size(), 57u);

    // Closed and opened again, it starts afresh.
    w.closeMapManager();
    w.click(C::Command2);
    EXPECT_EQ(w.text(M::txtNewMap), "");
}

TEST_F(WindowContract, ATypedMapThatIsAddedStandsOnItsNewItem) {
    WindowDriver& w = open();
    w.type(C::cmbMap, "mymap");
    w.click(C::Command2);
    w.type(M::txtNewMap, "mymap");
    w.click(M::cmdAddMap);
    w.activateMain();
    w.focus(C::cmbMap);
    w.press(Key::Up);
    EXPECT_EQ(w.text(C::cmbMap), w.items(C::cmbMap).at(54));
}

TEST_F(WindowContract, AnAddAfterTheMainWindowClosedStillStoresTheMap) {
    WindowDriver& w = open();
    w.click(C::Command2);
    w.closeMain();
    ASSERT_TRUE(w.mapManagerOpen());
    w.type(M::txtNewMap, "late map");
    w.click(M::cmdAddMap);
    EXPECT_EQ(stored("MapList", "List1"), "late map");
    EXPECT_EQ(w.messages.back(), "late map" + kAdded);
}

class AtDpi : public WindowContract, public ::testing::WithParamInterface<int> {};

TEST_P(AtDpi, EveryComboBoxShowsTwoDigitsAndEveryListItemWhole) {
    // User maps wider than any built-in one: one stored, one added while the window is open.
    (void)d->store().WriteSetting(kAppName, kMapListSection, "List1",
                                  "a stored map, long and wide");
    WindowDriver& w = open();
    if (!w.drawAt(GetParam()))
        GTEST_SKIP() << "this front end is drawn at that dpi in a run of its own";
    w.click(C::Command2);
    w.type(M::txtNewMap, "a map added later, longer and wider still");
    w.click(M::cmdAddMap);
    ASSERT_EQ(w.items(C::cmbMap).size(), 57u);
    for (const auto& c : forms::form1().controls) {
        if (c.kind != forms::ControlKind::ComboBox) continue;
        SCOPED_TRACE(std::string(c.name));
        // As much as the classic box of the smallest of these sizes shows.
        EXPECT_TRUE(w.fieldShowsWhole(c.id, "88"));
        EXPECT_EQ(w.itemsCutInList(c.id), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Dpi, AtDpi, ::testing::Values(96, 144),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace obrisk::test
