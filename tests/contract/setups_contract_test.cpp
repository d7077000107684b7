// "Remember Options", "Save Setup As" and "Setups" under the user's keys, the same in either
// front end: built once with each, as the other window scenarios are.
#include <gtest/gtest.h>

#include <string>

#include "contract/window_contract.h"
#include "support/first_start.h"

namespace obrisk::test {
namespace {

TEST_F(WindowContract, RememberOptionsBringsTheLastGameBackAtTheNextStart) {
    WindowDriver& w = open();
    EXPECT_EQ(w.check(C::mnuFileRemember), kUnchecked);
    w.accessKeys('f', 'r');
    EXPECT_EQ(w.check(C::mnuFileRemember), kChecked);
    w.type(C::cmbTimeL, "25");
    w.pick(C::cmbMap, "q2ctf1");
    w.click(C::chkTeamPlay);
    w.type(C::cmbBotNum, "6");
    w.click(C::dmflags4);
    w.click(C::chkClose);
    w.click(C::chkAutoSkill);
    const std::string last = line();

    w.closeMain();  // the player's close keeps the options
    w.restart();
    EXPECT_EQ(w.check(C::mnuFileRemember), kChecked);
    EXPECT_EQ(line(), last);
    EXPECT_EQ(w.text(C::cmbBotNum), "6");
    EXPECT_TRUE(w.visible(C::lblCTF));
    EXPECT_FALSE(w.enabled(C::cmbBotSkill));
    EXPECT_EQ(w.check(C::chkClose), kUnchecked);

    w.accessKeys('f', 'r');  // unchecked, the options are forgotten
    EXPECT_EQ(w.check(C::mnuFileRemember), kUnchecked);
    w.restart();
    EXPECT_EQ(line(), kFirstLine);
    EXPECT_FALSE(w.visible(C::lblCTF));
}

// Setup names as players give them: spaces, both slashes, letters beyond ASCII.
const std::string kNight = "CTF night / 2";
const std::string kCoop = "b co-op \\ fünf";
const std::string kAlpha = "Alpha/Beta";
const std::string kUber = "Über Räume";

class Setups : public WindowContract {
  protected:
    // File > Save Setup As... from the keyboard, a name typed and Enter.
    void saveAs(std::string_view name) {
        d->accessKeys('f', 'a');
        ASSERT_TRUE(d->saveSetupOpen());
        d->type(S::txtName, name);
        d->press(Key::Enter);
    }
    void openSetups() {
        d->accessKeys('f', 's');
        ASSERT_TRUE(d->setupsOpen());
    }
};

TEST_F(Setups, ANameTypedIsSavedByEnterAndTheWindowCloses) {
    WindowDriver& w = open();
    w.accessKeys('f', 'a');
    ASSERT_TRUE(w.saveSetupOpen());
    EXPECT_EQ(w.focusInSaveSetup(), S::txtName);
    EXPECT_EQ(w.text(S::txtName), "");
    w.type(S::txtName, kNight);
    w.press(Key::Enter);
    EXPECT_FALSE(w.saveSetupOpen());
    openSetups();
    EXPECT_EQ(w.items(L::lstSetups), std::vector<std::string>{kNight});
    EXPECT_TRUE(w.messages.empty());
    EXPECT_TRUE(w.questions.empty());
}

TEST_F(Setups, TheSameNameAgainAsksBeforeItReplacesAndNoKeepsTheOld) {
    WindowDriver& w = open();
    w.type(C::cmbBotNum, "7");
    const std::string seven = line();
    saveAs(kUber);
    w.type(C::cmbBotNum, "3");
    const std::string three = line();
    w.answerNextQuestions({false});
    saveAs(kUber);
    EXPECT_EQ(w.questions, std::vector<std::string>{"Replace the setup \"" + kUber + "\"?"});
    ASSERT_TRUE(w.saveSetupOpen()) << "No leaves the window open for another name";
    EXPECT_EQ(w.focusInSaveSetup(), S::txtName);
    w.press(Key::Escape);

    openSetups();
    w.select(L::lstSetups, kUber);
    w.click(L::cmdLoad);
    EXPECT_EQ(line(), seven);
    w.click(L::cmdClose);
    EXPECT_FALSE(w.setupsOpen());

    w.type(C::cmbBotNum, "3");
    w.answerNextQuestions({true});
    saveAs(kUber);
    EXPECT_FALSE(w.saveSetupOpen());
    openSetups();
    w.select(L::lstSetups, kUber);
    w.click(L::cmdLoad);
    EXPECT_EQ(line(), three);
}

TEST_F(Setups, EscapeOrCancelLeavesWithoutSaving) {
    WindowDriver& w = open();
    w.accessKeys('f', 'a');
    w.type(S::txtName, kAlpha);
    w.press(Key::Escape);
    EXPECT_FALSE(w.saveSetupOpen());
    w.accessKeys('f', 'a');
    w.type(S::txtName, kAlpha);
    w.click(S::cmdCancel);
    EXPECT_FALSE(w.saveSetupOpen());
    openSetups();
    EXPECT_EQ(w.items(L::lstSetups), std::vector<std::string>{});
}

TEST_F(Setups, AnEmptyNameIsRefusedAndTheWindowStays) {
    WindowDriver& w = open();
    saveAs("");
    EXPECT_EQ(w.messages, std::vector<std::string>{"Type a name for the setup."});
    ASSERT_TRUE(w.saveSetupOpen());
    EXPECT_EQ(w.focusInSaveSetup(), S::txtName);
}

TEST_F(Setups, TheListIsInCaseInsensitiveOrderAndLoadPutsASetupIn) {
    WindowDriver& w = open();
    saveAs(kUber);
    w.pick(C::cmbMap, "q2ctf1");
    w.type(C::cmbBotNum, "5");
    const std::string coop = line();
    saveAs(kCoop);
    w.pick(C::cmbMap, "base2");
    saveAs(kAlpha);
    saveAs(kNight);
    ASSERT_NE(line(), coop);

    openSetups();
    EXPECT_EQ(w.focusInSetups(), L::lstSetups);
    EXPECT_EQ(w.selected(L::lstSetups), std::nullopt);
    EXPECT_EQ(w.items(L::lstSetups), (std::vector<std::string>{kAlpha, kCoop, kNight, kUber}));
    w.select(L::lstSetups, kCoop);
    EXPECT_EQ(w.selected(L::lstSetups), kCoop);
    w.press(Key::Enter);  // Load is the default button
    EXPECT_EQ(line(), coop);
    EXPECT_EQ(w.text(C::cmbMap), "q2ctf1");
    EXPECT_TRUE(w.setupsOpen()) << "Load keeps the window open for another";
    w.press(Key::Escape);
    EXPECT_FALSE(w.setupsOpen());
    EXPECT_EQ(line(), coop);
}

TEST_F(Setups, DeleteAsksAndYesTakesTheSetupAway) {
    WindowDriver& w = open();
    saveAs(kNight);
    saveAs(kCoop);
    saveAs(kUber);
    openSetups();
    w.select(L::lstSetups, kCoop);
    w.answerNextQuestions({false});
    w.click(L::cmdDelete);
    EXPECT_EQ(w.questions, std::vector<std::string>{"Delete the setup \"" + kCoop + "\"?"});
    EXPECT_EQ(w.items(L::lstSetups), (std::vector<std::string>{kCoop, kNight, kUber}));

    w.answerNextQuestions({true});
    w.select(L::lstSetups, kCoop);
    w.press(Key::Tab);
    w.press(Key::Tab);
    ASSERT_EQ(w.focusInSetups(), L::cmdDelete);
    w.press(Key::Enter);  // the focused button, not the default one
    ASSERT_EQ(w.questions.size(), 2u);
    EXPECT_EQ(w.items(L::lstSetups), (std::vector<std::string>{kNight, kUber}));
    EXPECT_EQ(w.selected(L::lstSetups), kNight) << "the next one takes its place";

    w.click(L::cmdClose);
    w.restart();
    openSetups();
    EXPECT_EQ(w.items(L::lstSetups), (std::vector<std::string>{kNight, kUber}));
}

}  // namespace
}  // namespace obrisk::test
