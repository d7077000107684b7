// "Installed Maps" under the user's keys, the same in either front end, on a game folder the
// test writes: built once with each, as the other window scenarios are.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contract/window_contract.h"
#include "support/game_fixture.h"

namespace obrisk::test {
namespace {

class InstalledMaps : public WindowContract {
  protected:
    void SetUp() override {
        WindowContract::SetUp();
        d->system.reader = files_.get();
        dir.put("baseq2/pak0.pak", pakHolding({{"maps/q2dm1.bsp", bspWith("The Edge")},
                                               {"maps/base1.bsp", bspWith("Outer Base")}}));
        dir.put("obrisk/maps/mymap.bsp", bspWith("My \\nMap"));
        dir.put("baseq2/maps/zoo.bsp", bspWith(""));
    }
    // The launcher started with `folder` in the directory box.
    WindowDriver& openOn(const std::string& folder) {
        EXPECT_TRUE(d->store().WriteSetting(kAppName, kPathSection, kPathKey, folder).ok());
        return open();
    }
    // File > Installed Maps... from the keyboard.
    void openMaps() {
        d->accessKeys('f', 'm');
        ASSERT_TRUE(d->installedMapsOpen());
    }
    // The place as a line shows it, with the directory's own separator.
    std::string at(std::string_view folder, std::string_view place) const {
        return std::string(folder) + sep + std::string(place);
    }

    ScratchFolder dir;
    const char sep = dir.str().find('\\') != std::string::npos ? '\\' : '/';
    const std::string folder = dir.str() + sep;

  private:
    std::unique_ptr<FileReader> files_ = makeNativeFileReader();
};

TEST_F(InstalledMaps, ListsTheMapsAndAddAddsThroughTheCatalogueWithItsMessage) {
    WindowDriver& w = openOn(folder);
    openMaps();
    EXPECT_EQ(w.focusInInstalledMaps(), I::lstMaps);
    const std::string mymap = "mymap  \"My  Map\"  " + at("obrisk", "maps");
    EXPECT_EQ(w.items(I::lstMaps),
              (std::vector<std::string>{
                  "base1  \"Outer Base\"  " + at("baseq2", "pak0.pak") + "  (in the map list)",
                  mymap,
                  "q2dm1  \"The Edge\"  " + at("baseq2", "pak0.pak") + "  (in the map list)",
                  "zoo  (no title)  " + at("baseq2", "maps"),
              }));
    EXPECT_EQ(w.selected(I::lstMaps), w.items(I::lstMaps)[0]) << "the first is picked";

    w.select(I::lstMaps, mymap);
    w.press(Key::Enter);  // Add to Map List is the default button
    EXPECT_EQ(w.messages,
              std::vector<std::string>{"mymap has been added  to the Map drop down list1 is what "
                                       "n is"});
    EXPECT_EQ(stored(kMapListSection, "List1"), "mymap");
    ASSERT_TRUE(w.installedMapsOpen()) << "Add keeps the window open for another";
    EXPECT_EQ(w.selected(I::lstMaps), mymap + "  (in the map list)");
    EXPECT_EQ(w.items(I::lstMaps)[1], mymap + "  (in the map list)");

    w.press(Key::Escape);
    EXPECT_FALSE(w.installedMapsOpen());
    EXPECT_EQ(w.items(C::cmbMap).back(), "mymap") << "offered in the drop-down at once";
    EXPECT_EQ(w.text(C::cmbMap), "base1");
}

TEST_F(InstalledMaps, KeysAloneReachEveryControlAndEscapeCloses) {
    WindowDriver& w = openOn(folder);
    openMaps();
    w.press(Key::Down);
    w.press(Key::Down);
    w.press(Key::Down);
    w.press(Key::Up);
    ASSERT_EQ(w.selected(I::lstMaps), w.items(I::lstMaps)[2]);
    w.press(Key::Tab);
    EXPECT_EQ(w.focusInInstalledMaps(), I::cmdAdd);
    w.press(Key::Space);  // q2dm1, built in, added to a slot all the same
    EXPECT_EQ(stored(kMapListSection, "List1"), "q2dm1");
    ASSERT_EQ(w.messages.size(), 1u);
    w.press(Key::Tab);
    EXPECT_EQ(w.focusInInstalledMaps(), I::cmdClose);
    w.press(Key::Enter);  // the focused button
    EXPECT_FALSE(w.installedMapsOpen());
    EXPECT_TRUE(w.mainOpen());
}

TEST_F(InstalledMaps, AnOpenMapManagerReadsItsSlotsAgainAfterAnAdd) {
    WindowDriver& w = openOn(folder);
    w.click(C::Command2);
    ASSERT_TRUE(w.mapManagerOpen());
    w.activateMain();
    openMaps();
    w.select(I::lstMaps, "zoo  (no title)  " + at("baseq2", "maps"));
    w.click(I::cmdAdd);
    w.click(I::cmdClose);
    EXPECT_FALSE(w.installedMapsOpen());
    // Its slot copy holds zoo now, so Remove finds it.
    w.type(M::Map2Remove, "zoo");
    w.click(M::Command1);
    ASSERT_EQ(w.messages.size(), 2u);
    EXPECT_EQ(w.messages[1], "zoo will be removed on restart");
    EXPECT_EQ(stored(kMapListSection, "List1"), "<absent>");
}

TEST_F(InstalledMaps, AFolderWithoutMapsSaysWhyAndAddDoesNothing) {
    const std::string missing = dir.str() + sep + "missing" + sep;
    WindowDriver& w = openOn(missing);
    openMaps();
    EXPECT_EQ(w.items(I::lstMaps),
              std::vector<std::string>{"The Quake II directory \"" + missing +
                                       "\" is not there, so no maps are listed."});
    w.press(Key::Down);
    w.press(Key::Enter);
    EXPECT_TRUE(w.messages.empty());
    EXPECT_EQ(stored(kMapListSection, "List1"), "<absent>");
    w.click(I::cmdClose);
    EXPECT_FALSE(w.installedMapsOpen());
}

}  // namespace
}  // namespace obrisk::test
