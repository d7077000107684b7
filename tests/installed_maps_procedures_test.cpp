// The "Installed Maps" window's procedures driven through windowless hosts, opened from the main
// window's, on a game folder made for real.
#include "windows/forms/installed_maps_procedures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "settings/memory_store.h"
#include "support/fake_form_host.h"
#include "support/game_fixture.h"
#include "support/recording_system.h"
#include "windows/forms/form1_procedures.h"

namespace obrisk::forms {
namespace {

using I = InstalledMapsControl;
using test::bspWith;
using test::pakHolding;

class InstalledMapsProceduresTest : public ::testing::Test {
  protected:
    void SetUp() override {
        system.reader = files.get();
        dir.put("baseq2/pak0.pak", pakHolding({{"maps/q2dm1.bsp", bspWith("The Edge")},
                                               {"maps/base1.bsp", bspWith("Outer Base")}}));
        dir.put("baseq2/maps/zoo.bsp", bspWith("Zoo"));
        dir.put("obrisk/maps/mymap.bsp", bspWith(""));
        dir.put("obrisk/maps/Arena.bsp", bspWith("The \\nArena"));
        ASSERT_TRUE(store.WriteSetting(kAppName, kMapListSection, SlotKey(1), "mymap").ok());
    }
    // File > Installed Maps... from the main window, its directory box holding `directory`.
    void open(const std::string& directory) {
        main.Form_Load();
        mainHost.controls.at(Form1Control::txtPath).text = directory;
        main.raise(Form1Control::mnuFileMaps, Click);
        ASSERT_EQ(mainHost.calls.back(), "openInstalledMaps");
        procedures =
            std::make_unique<InstalledMapsProcedures>(host, store, system, mainHost.mapsLinks);
        procedures->open();
    }
    void open() { open(dir.str() + sep); }
    // The place as a line shows it, with the directory's own separator.
    std::string at(std::string_view folder, std::string_view place) const {
        return std::string(folder) + sep + std::string(place);
    }
    const std::vector<std::string>& items() const { return host.controls.at(I::lstMaps).items; }
    const std::vector<std::string>& mapList() const {
        return mainHost.controls.at(Form1Control::cmbMap).items;
    }
    std::string slot(int i) const {
        return store.ReadSetting(kAppName, kMapListSection, SlotKey(i), "<absent>");
    }
    void add(int at) {
        host.selected = at;
        procedures->raise(I::cmdAdd, Click);
    }

    test::ScratchFolder dir;
    const char sep = dir.str().find('\\') != std::string::npos ? '\\' : '/';
    std::unique_ptr<FileReader> files = makeNativeFileReader();
    MemoryStore store;
    RecordingSystem system;
    test::FakeForm1 mainHost;
    Form1Procedures main{mainHost, store, system};
    test::FakeInstalledMaps host;
    std::unique_ptr<InstalledMapsProcedures> procedures;
};

TEST_F(InstalledMapsProceduresTest, ListsTheMapsByNameWithTitlesPlacesAndMarks) {
    open();
    EXPECT_EQ(mainHost.mapsLinks.directory, dir.str() + sep);
    EXPECT_EQ(host.focus, I::lstMaps);
    EXPECT_EQ(host.selected, 0);
    // Built-in names and the user's slot are in the drop-down, so marked.
    EXPECT_EQ(items(),
              (std::vector<std::string>{
                  "Arena  \"The  Arena\"  " + at("obrisk", "maps"),
                  "base1  \"Outer Base\"  " + at("baseq2", "pak0.pak") + "  (in the map list)",
                  "mymap  (no title)  " + at("obrisk", "maps") + "  (in the map list)",
                  "q2dm1  \"The Edge\"  " + at("baseq2", "pak0.pak") + "  (in the map list)",
                  "zoo  \"Zoo\"  " + at("baseq2", "maps"),
              }));
}

TEST_F(InstalledMapsProceduresTest, ALineSaysNameTitleAndPlace) {
    const struct {
        game::InstalledMap map;
        bool marked;
        char separator;
        std::string line;
    } cases[] = {
        {{"q2dm1", "The Edge", "baseq2", "pak0.pak"},
         false,
         '\\',
         "q2dm1  \"The Edge\"  baseq2\\pak0.pak"},
        {{"q2dm1", "The Edge", "baseq2", "pak0.pak"},
         true,
         '\\',
         "q2dm1  \"The Edge\"  baseq2\\pak0.pak  (in the map list)"},
        {{"dm9", "", "Obrisk", ""}, false, '\\', "dm9  (no title)  Obrisk\\maps"},
        {{"dm9", "", "Obrisk", ""}, true, '/', "dm9  (no title)  Obrisk/maps  (in the map list)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InstalledMapsProcedures::lineOf(c.map, c.marked, c.separator), c.line);
    }
}

TEST_F(InstalledMapsProceduresTest, AddStoresInTheSlotFreeNowOffersTheMapAndMarksIt) {
    mainHost.mapManagerOpen = true;
    open();
    // Another copy of the launcher took slot 2 since the main window's load.
    ASSERT_TRUE(store.WriteSetting(kAppName, kMapListSection, SlotKey(2), "theirs").ok());
    const std::vector<std::string> before = mapList();
    mainHost.calls.clear();
    add(4);  // zoo
    EXPECT_EQ(slot(3), "zoo");
    EXPECT_EQ(slot(2), "theirs");
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"zoo has been added  to the Map drop down list3 is what n "
                                       "is"});
    ASSERT_EQ(mapList().size(), before.size() + 1);
    EXPECT_EQ(mapList().back(), "zoo");
    EXPECT_EQ(items()[4], "zoo  \"Zoo\"  " + at("baseq2", "maps") + "  (in the map list)");
    EXPECT_EQ(host.selected, 4) << "the added map stays picked";
    EXPECT_FALSE(host.closed) << "the window stays open for another";
    // The drop-down gained it before the open map manager read its slots again.
    EXPECT_EQ(mainHost.calls,
              (std::vector<std::string>{"appendItem cmbMap zoo", "reloadMapManager"}));

    add(0);  // Arena, in the next free slot
    EXPECT_EQ(slot(4), "Arena");
    EXPECT_EQ(mapList().back(), "Arena");
}

TEST_F(InstalledMapsProceduresTest, AMapAlreadyListedIsAddedAgainAsTheMapManagerWould) {
    open();
    add(3);  // q2dm1, built in
    EXPECT_EQ(slot(2), "q2dm1");
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(mapList().back(), "q2dm1");
    EXPECT_EQ(std::count(mainHost.calls.begin(), mainHost.calls.end(), "reloadMapManager"), 0)
        << "no map manager is open";
}

TEST_F(InstalledMapsProceduresTest, AFullMapListIsToldAndNothingIsAdded) {
    for (int i = 1; i <= kSlotCount; ++i) {
        ASSERT_TRUE(
            store.WriteSetting(kAppName, kMapListSection, SlotKey(i), "m" + std::to_string(i))
                .ok());
    }
    mainHost.mapManagerOpen = true;
    open();
    const std::vector<std::string> before = mapList();
    const std::vector<std::string> lines = items();
    mainHost.calls.clear();
    add(4);
    EXPECT_EQ(host.messages, std::vector<std::string>{
                                 "All 35 user map slots are in use, so zoo was not added. Remove "
                                 "a map first, then add it again."});
    EXPECT_EQ(mapList(), before);
    EXPECT_EQ(items(), lines);
    EXPECT_TRUE(mainHost.calls.empty());
}

TEST_F(InstalledMapsProceduresTest, WithNothingPickedAddDoesNothing) {
    open();
    host.selected.reset();
    host.calls.clear();
    procedures->raise(I::cmdAdd, Click);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(slot(2), "<absent>");
}

TEST_F(InstalledMapsProceduresTest, AFolderWithoutMapsSaysWhyAndAddsNothing) {
    dir.folder("empty/baseq2");
    dir.folder("no quake");
    dir.put("file", "x");
    const struct {
        std::string directory;
        std::string line;
    } cases[] = {
        {dir.str() + "/missing/", "The Quake II directory \"" + dir.str() +
                                      "/missing/\" is not there, so no maps are "
                                      "listed."},
        {dir.str() + "/file", "The Quake II directory \"" + dir.str() +
                                  "/file\" is a file, not a folder, so no maps "
                                  "are listed."},
        {dir.str() + "/no quake/", "The Quake II directory \"" + dir.str() +
                                       "/no quake/\" has no baseq2 folder, so no "
                                       "maps are listed."},
        {dir.str() + "/empty/",
         "No maps lie in the obrisk and baseq2 folders of \"" + dir.str() + "/empty/\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directory);
        open(c.directory);
        EXPECT_EQ(items(), std::vector<std::string>{c.line});
        EXPECT_FALSE(host.selected);
        add(0);
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(slot(2), "<absent>");
    }
}

TEST_F(InstalledMapsProceduresTest, CloseCloses) {
    open();
    procedures->raise(I::cmdClose, Click);
    EXPECT_TRUE(host.closed);
}

}  // namespace
}  // namespace obrisk::forms
