#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/map_catalogue.h"
#include "settings/memory_store.h"

namespace obrisk {
namespace {

class MapManagerTest : public ::testing::Test {
  protected:
    void store(int slot, const std::string& name) {
        (void)settings.WriteSetting("Obrisk2", "MapList", SlotKey(slot), name);
    }
    std::string slot(int i) const { return settings.ReadSetting("Obrisk2", "MapList", SlotKey(i)); }
    bool holds(int i) const {
        return settings.values.count({"Obrisk2", "MapList", SlotKey(i)}) == 1;
    }
    void add(const std::string& name) {
        manager.AddMap(
            name, [&](std::string_view n) { appended.emplace_back(n); },
            [&](std::string_view m) { messages.emplace_back(m); });
    }
    void remove(const std::string& name) {
        manager.RemoveMap(name, [&](std::string_view m) { messages.emplace_back(m); });
    }

    MemoryStore settings;
    MapManager manager{settings};
    std::vector<std::string> appended;
    std::vector<std::string> messages;
};

TEST(MapCatalogue, BuiltInListAndSlotKeys) {
    ASSERT_EQ(BuiltInMaps.size(), 55u);
    EXPECT_EQ(BuiltInMaps[3], "power1");
    EXPECT_EQ(BuiltInMaps[37], "power1");
    EXPECT_EQ(BuiltInMaps[47], "Command");
    EXPECT_EQ(BuiltInMaps.front(), "base1");
    EXPECT_EQ(BuiltInMaps.back(), "boss2");
    EXPECT_EQ(SlotKey(1), "List1");
    EXPECT_EQ(SlotKey(35), "List35");
}

TEST_F(MapManagerTest, MapListIsBuiltInsThenUserMapsInSlotOrder) {
    MemoryStore empty;
    EXPECT_EQ(FillMapList(LoadMapSlots(empty)).size(), 55u);

    store(5, "dm5");
    store(2, "dm2");
    store(3, "");   // an empty slot is free
    store(7, " ");  // a single space is a name
    store(9, "base1");
    const auto list = FillMapList(LoadMapSlots(settings));
    const std::vector<std::string> tail(list.begin() + 54, list.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"boss2", "dm2", "dm5", " ", "base1"}));

    manager.Form_Load();
    EXPECT_EQ(manager.n(), 1);
    EXPECT_EQ(manager.mapSlots()[7], " ");
}

TEST_F(MapManagerTest, SlotsPast35AreNeverRead) {
    (void)settings.WriteSetting("Obrisk2", "MapList", "List36", "ghost");
    (void)settings.WriteSetting("Obrisk2", "MapList", "List0", "ghost");
    EXPECT_EQ(FillMapList(LoadMapSlots(settings)).size(), 55u);
}

TEST_F(MapManagerTest, AddStoresAppendsTellsAndReloads) {
    store(1, "a");
    store(2, "b");
    manager.Form_Load();
    add("mymap");
    EXPECT_EQ(slot(3), "mymap");
    EXPECT_EQ(appended, std::vector<std::string>{"mymap"});
    EXPECT_EQ(messages, std::vector<std::string>{
                            "mymap has been added  to the Map drop down list3 is what n is"});
    EXPECT_EQ(manager.n(), 4);
    EXPECT_EQ(manager.mapSlots()[3], "mymap");

    add("mymap");  // the same name twice fills two slots
    EXPECT_EQ(slot(4), "mymap");
    EXPECT_EQ(appended.size(), 2u);
}

TEST_F(MapManagerTest, AddingAnEmptyNameLeavesTheSlotFree) {
    manager.Form_Load();
    add("");
    EXPECT_EQ(messages.at(0), " has been added  to the Map drop down list1 is what n is");
    EXPECT_EQ(appended, std::vector<std::string>{""});
    EXPECT_EQ(manager.n(), 1);
}

TEST_F(MapManagerTest, RemoveDeletesTheFirstExactMatchOnly) {
    store(2, "q2dm9");
    store(7, "q2dm9");
    manager.Form_Load();

    remove("Q2DM9");  // case matters
    remove("base1");  // built-in names live in no slot
    remove("q2dm9 ");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(settings.removes, 0);

    remove("q2dm9");
    EXPECT_EQ(messages, std::vector<std::string>{"q2dm9 will be removed on restart"});
    EXPECT_FALSE(holds(2));
    EXPECT_EQ(slot(7), "q2dm9");
    EXPECT_EQ(manager.n(), 2);
    EXPECT_EQ(manager.mapSlots()[2], "q2dm9");  // the copy is not refreshed

    // Still in the copy: a second remove asks for an absent key, which changes nothing.
    const auto before = settings.values;
    remove("q2dm9");
    EXPECT_EQ(settings.values, before);
}

TEST_F(MapManagerTest, RemoveThenAddReusesTheFreedSlot) {
    manager.Form_Load();
    add("x");
    remove("x");
    add("y");
    EXPECT_EQ(slot(1), "y");
    EXPECT_EQ(messages.back(), "y has been added  to the Map drop down list1 is what n is");
}

TEST_F(MapManagerTest, AddWithEverySlotTakenStoresNothingAndSaysSo) {
    for (int i = 1; i <= 35; ++i) store(i, "m" + std::to_string(i));
    manager.Form_Load();
    EXPECT_EQ(manager.n(), 36);
    remove("nothing");
    EXPECT_EQ(manager.n(), 36);

    const auto before = settings.values;
    add("extra");
    EXPECT_EQ(settings.values, before);
    EXPECT_TRUE(appended.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("All 35 user map slots are in use"), std::string::npos);
    EXPECT_NE(messages[0].find("extra"), std::string::npos);
}

TEST_F(MapManagerTest, FailedWritesAndRemovesAreReported) {
    store(1, "old");
    manager.Form_Load();
    settings.failWith = "Permission denied";

    add("new");
    EXPECT_TRUE(appended.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("new could not be saved"), std::string::npos);
    EXPECT_NE(messages[0].find("Permission denied"), std::string::npos);

    remove("old");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[1].find("old could not be removed"), std::string::npos);
    EXPECT_EQ(manager.n(), 2);  // the slot still holds its map, so n does not point at it
}

// A second map manager on the same store stands for another running copy of the launcher.
TEST_F(MapManagerTest, AnAddIntoASlotAnotherCopyTookGoesToTheFirstFreeOne) {
    store(1, "a");
    manager.Form_Load();  // n is 2
    MapManager other{settings};
    other.Form_Load();
    other.AddMap(
        "theirs", [](std::string_view) {}, [](std::string_view) {});
    add("mine");
    EXPECT_EQ(slot(2), "theirs");
    EXPECT_EQ(slot(3), "mine");
    EXPECT_EQ(messages.back(), "mine has been added  to the Map drop down list3 is what n is");
    EXPECT_EQ(manager.n(), 4);

    // Slots freed below n are taken first.
    (void)settings.RemoveSetting("Obrisk2", "MapList", SlotKey(1));
    store(4, "x");
    add("again");
    EXPECT_EQ(slot(1), "again");
    EXPECT_EQ(messages.back(), "again has been added  to the Map drop down list1 is what n is");
}

TEST_F(MapManagerTest, AnAddWhenAnotherCopyFilledTheLastSlotIsRefused) {
    for (int i = 1; i <= 34; ++i) store(i, "m" + std::to_string(i));
    manager.Form_Load();
    EXPECT_EQ(manager.n(), 35);
    store(35, "theirs");
    const auto before = settings.values;
    add("mine");
    EXPECT_EQ(settings.values, before);
    EXPECT_TRUE(appended.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("All 35 user map slots are in use"), std::string::npos);
}

TEST_F(MapManagerTest, ARemoveFindsTheNameWhereAnotherCopyHasMovedIt) {
    store(3, "x");
    manager.Form_Load();
    // The other copy removed x and added it again, and put its own map in slot 3.
    (void)settings.RemoveSetting("Obrisk2", "MapList", SlotKey(3));
    store(9, "x");
    store(3, "theirs");
    remove("x");
    EXPECT_EQ(messages, std::vector<std::string>{"x will be removed on restart"});
    EXPECT_FALSE(holds(9));
    EXPECT_EQ(slot(3), "theirs");
    EXPECT_EQ(manager.n(), 9);
}

TEST_F(MapManagerTest, ARemoveOfANameAnotherCopyRemovedSaysSo) {
    store(3, "old");
    store(5, "both");
    manager.Form_Load();
    store(3, "theirs");
    (void)settings.RemoveSetting("Obrisk2", "MapList", SlotKey(5));
    for (const char* name : {"old", "both"}) remove(name);
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "old is no longer in the map list: another copy of the launcher has removed it.",
                  "both is no longer in the map list: another copy of the launcher has removed "
                  "it."}));
    EXPECT_EQ(slot(3), "theirs");
    EXPECT_EQ(manager.n(), 1);
}

}  // namespace
}  // namespace obrisk
