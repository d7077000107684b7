// "Find Quake II" under the user's keys, the same in either front end: what it lists, what Use
// puts into the main window and keeps, and Escape.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "contract/window_contract.h"
#include "settings/wine_settings.h"

namespace obrisk::test {
namespace {

class Find : public WindowContract {
  protected:
    void openFind() {
        d->accessKeys('f', 'f');  // File > Find Quake II...
        ASSERT_TRUE(d->findOpen());
    }
    bool listed(const std::string& directory) {
        const std::vector<std::string> items = d->items(Fi::lstFound);
        return std::ranges::any_of(
            items, [&](const std::string& item) { return item.starts_with(directory + " - "); });
    }
    std::string orAbsent(const std::string& value) { return value.empty() ? "<absent>" : value; }
};

TEST_F(Find, ListsWhatItFoundWithTheFocusInTheList) {
    const PlacedGame game = d->placeQuake2();
    WindowDriver& w = open();
    openFind();
    EXPECT_EQ(w.focusInFind(), Fi::lstFound);
    EXPECT_TRUE(listed(game.directory)) << testing::PrintToString(w.items(Fi::lstFound));
    ASSERT_TRUE(w.selected(Fi::lstFound)) << "the first is picked, for Enter to use";
    for (const std::string& item : w.items(Fi::lstFound)) {
        if (!item.starts_with(game.directory)) continue;
        EXPECT_NE(item.find(", Obrisk bots, 3 maps"), std::string::npos) << item;
    }
}

TEST_F(Find, UseByEnterComposesTheLineStoresItAndCloses) {
    const PlacedGame game = d->placeQuake2();
    WindowDriver& w = open();
    openFind();
    w.selectStarting(Fi::lstFound, game.directory + " - ");
    w.press(Key::Enter);
    EXPECT_FALSE(w.findOpen());
    EXPECT_EQ(w.text(C::txtPath), game.directory);
    EXPECT_TRUE(lineHas(game.directory + "quake2.exe +set basedir ")) << line();
    EXPECT_EQ(stored(kPathSection, kPathKey), game.directory);
    EXPECT_EQ(stored(kWineSection, kWinePrefixKey), orAbsent(game.wine.prefix));
    EXPECT_EQ(stored(kWineSection, kWineProgramKey), orAbsent(game.wine.program));
    // The Linux edition also takes the kept choice at each start.
    if (w.system.keepsWineChoice()) {
        ASSERT_FALSE(w.system.winesUsed.empty());
        EXPECT_EQ(w.system.winesUsed.back(), game.wine);
    } else {
        EXPECT_TRUE(w.system.winesUsed.empty());
    }
    EXPECT_TRUE(w.messages.empty());

    w.restart();
    EXPECT_EQ(w.text(C::txtPath), game.directory);
}

TEST_F(Find, UseByItsButtonToo) {
    const PlacedGame game = d->placeQuake2();
    WindowDriver& w = open();
    openFind();
    w.selectStarting(Fi::lstFound, game.directory + " - ");
    w.click(Fi::cmdUse);
    EXPECT_FALSE(w.findOpen());
    EXPECT_EQ(w.text(C::txtPath), game.directory);
}

TEST_F(Find, TabWalksTheListUseAndCloseAndEnterOnCloseCloses) {
    d->placeQuake2();
    WindowDriver& w = open();
    const std::string before = w.text(C::txtPath);
    openFind();
    EXPECT_EQ(w.focusInFind(), Fi::lstFound);
    w.press(Key::Tab);
    EXPECT_EQ(w.focusInFind(), Fi::cmdUse);
    w.press(Key::Tab);
    EXPECT_EQ(w.focusInFind(), Fi::cmdClose);
    w.press(Key::Tab);
    EXPECT_EQ(w.focusInFind(), Fi::lstFound);
    w.press(Key::Tab);
    w.press(Key::Tab);
    w.press(Key::Enter);  // on Close, which takes it from the default button
    EXPECT_FALSE(w.findOpen());
    EXPECT_EQ(w.text(C::txtPath), before);
}

TEST_F(Find, EscapeOrCloseLeavesTheMainWindowAsItWas) {
    d->placeQuake2();
    WindowDriver& w = open();
    const std::string before = line();
    openFind();
    w.press(Key::Down);
    w.press(Key::Escape);
    EXPECT_FALSE(w.findOpen());
    openFind();
    w.click(Fi::cmdClose);
    EXPECT_FALSE(w.findOpen());
    EXPECT_EQ(line(), before);
    EXPECT_EQ(stored(kWineSection, kWinePrefixKey), "<absent>");
    for (const WineChoice& used : w.system.winesUsed) EXPECT_EQ(used, WineChoice{});
}

}  // namespace
}  // namespace obrisk::test
