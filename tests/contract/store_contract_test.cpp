// What every settings store promises, run over this platform's own store (IniFileStore on
// Linux, RegistryStore on Windows) and over MemoryStore, on which the windows' procedures are
// tested. Each store comes with a place of its own (contract/*_store_place.h): its settings,
// how a later run reads them, how another program writes them meanwhile, all that is stored
// (state), and how they are made to refuse changes or reads. The cases of running copies at
// once run over the stores that running copies share (kRunningCopiesShareIt): a MemoryStore
// lives in one process.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "contract/memory_store_place.h"
#include "launch/command_line.h"
#include "settings/map_catalogue.h"
#include "settings/setup_catalogue.h"
#include "support/catalogue_checked_add.h"
#include "support/odd_setting_values.h"
#ifdef _WIN32
#include "contract/registry_store_place.h"
#else
#include "contract/ini_file_store_place.h"
#endif

namespace obrisk::test {
namespace {

// The places whose settings running copies share (kRunningCopiesShareIt), in their order.
template <class Shared, class... Places>
struct SharedBy;
template <class... Shared>
struct SharedBy<::testing::Types<Shared...>> {
    using type = ::testing::Types<Shared...>;
};
template <class... Shared, class Place, class... Rest>
struct SharedBy<::testing::Types<Shared...>, Place, Rest...> {
    using type = typename std::conditional_t<Place::kRunningCopiesShareIt,
                                             SharedBy<::testing::Types<Shared..., Place>, Rest...>,
                                             SharedBy<::testing::Types<Shared...>, Rest...>>::type;
};
template <class... Places>
struct StorePlaces {
    using All = ::testing::Types<Places...>;
    using SharedByRunningCopies = typename SharedBy<::testing::Types<>, Places...>::type;
};

#ifdef _WIN32
using Places = StorePlaces<RegistryStorePlace, MemoryStorePlace>;
#else
using Places = StorePlaces<IniFileStorePlace, MemoryStorePlace>;
#endif

struct PlaceName {
    template <class Place>
    static std::string GetName(int) {
        return Place::kName;
    }
};

template <class Place>
class StoreContract : public ::testing::Test {
  protected:
    Place place;
};
TYPED_TEST_SUITE(StoreContract, Places::All, PlaceName);

template <class Place>
class RunningCopiesContract : public StoreContract<Place> {};
TYPED_TEST_SUITE(RunningCopiesContract, Places::SharedByRunningCopies, PlaceName);

TYPED_TEST(StoreContract, AbsentKeysGiveTheDefaultAndStoreNothing) {
    auto& s = this->place.store();
    const auto empty = this->place.state();
    EXPECT_EQ(s.ReadSetting(kAppName, kPathSection, kPathKey, kDefaultQuakeDir), "c:\\quake2\\");
    EXPECT_EQ(s.ReadSetting(kAppName, kPathSection, kPathKey), "");
    EXPECT_EQ(s.ReadSetting(kAppName, kMapListSection, "List35", ""), "");
    EXPECT_TRUE(s.ReadSection(kAppName, kMapListSection).empty());
    EXPECT_FALSE(s.readFailure());  // and no settings are no failure
    EXPECT_EQ(this->place.state(), empty);

    this->place.writeElsewhere(kMapListSection, "List1", "q2dm9");  // the section, not the key
    EXPECT_EQ(s.ReadSetting(kAppName, kMapListSection, "List2", "none"), "none");
    EXPECT_FALSE(s.readFailure());
}

TYPED_TEST(StoreContract, ValuesComeBackExactlyAsWrittenInThisRunAndTheNext) {
    std::vector<std::string> values = oddSettingValues();
    for (const char* more : {"c:\\quake2\\", "d:\\Games\\Quake II\\",
                             "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\xae",
                             "\xef\xbb\xbf"
                             "leading byte-order mark",
                             "tab\there, semicolon; comma, equals= quote\" hash# [bracket]", "@map",
                             "@@map", "@ByteArray(map)", "@)"})
        values.emplace_back(more);
    values.push_back(std::string(64 * 1024, 'x') + "end");
    auto& s = this->place.store();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string key = "List" + std::to_string(i + 1);
        ASSERT_TRUE(s.WriteSetting(kAppName, kMapListSection, key, values[i]).ok()) << key;
        EXPECT_EQ(s.ReadSetting(kAppName, kMapListSection, key, "<absent>"), values[i]) << key;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string key = "List" + std::to_string(i + 1);
        EXPECT_EQ(this->place.readLater(kMapListSection, key, "<absent>"), values[i]) << key;
    }
}

TYPED_TEST(StoreContract, ReadsSeeWhatAnotherProgramStored) {
    auto& s = this->place.store();
    ASSERT_TRUE(s.WriteSetting(kAppName, kPathSection, kPathKey, "c:\\mine\\").ok());
    EXPECT_EQ(s.ReadSetting(kAppName, kPathSection, kPathKey), "c:\\mine\\");
    this->place.writeElsewhere(kPathSection, kPathKey, "d:\\theirs\\");
    EXPECT_EQ(s.ReadSetting(kAppName, kPathSection, kPathKey), "d:\\theirs\\");
    this->place.writeElsewhere(kMapListSection, "List1", "dm1");
    EXPECT_EQ(LoadMapSlots(s)[1], "dm1");
}

TYPED_TEST(StoreContract, RemoveTakesOneKeyAndAnAbsentOneChangesNothing) {
    auto& s = this->place.store();
    const auto empty = this->place.state();
    EXPECT_TRUE(s.RemoveSetting(kAppName, kMapListSection, "List1").ok());  // no section yet
    EXPECT_EQ(this->place.state(), empty);

    ASSERT_TRUE(s.WriteSetting(kAppName, kMapListSection, "List1", "a").ok());
    ASSERT_TRUE(s.WriteSetting(kAppName, kMapListSection, "List2", "b").ok());
    ASSERT_TRUE(s.RemoveSetting(kAppName, kMapListSection, "List1").ok());
    EXPECT_EQ(this->place.readLater(kMapListSection, "List1", "<absent>"), "<absent>");
    EXPECT_EQ(this->place.readLater(kMapListSection, "List2", "<absent>"), "b");
    EXPECT_EQ(s.ReadSetting(kAppName, kMapListSection, "List1", "gone"), "gone");
    EXPECT_EQ(s.ReadSetting(kAppName, kMapListSection, "List2"), "b");

    const auto before = this->place.state();
    EXPECT_TRUE(s.RemoveSetting(kAppName, kMapListSection, "List1").ok());  // again
    EXPECT_TRUE(s.RemoveSetting(kAppName, kMapListSection, "List9").ok());  // never there
    EXPECT_TRUE(s.RemoveSetting(kAppName, "NoSection", "List9").ok());
    EXPECT_TRUE(s.WriteSetting(kAppName, kMapListSection, "List2", "b").ok());  // already so
    EXPECT_EQ(this->place.state(), before);
}

// Shown where no change can be made: a write of the value a key holds succeeds all the same.
TYPED_TEST(StoreContract, AnUnchangedValueIsNotWritten) {
    auto& s = this->place.store();
    ASSERT_TRUE(s.WriteSetting(kAppName, kPathSection, kPathKey, "c:\\q2\\").ok());
    ASSERT_TRUE(s.WriteSetting(kAppName, kMapListSection, "List1", "dm1").ok());
    ASSERT_TRUE(s.WriteSetting(kAppName, kMapListSection, "List2", "").ok());
    const auto before = this->place.state();
    this->place.refuseChanges();
    EXPECT_TRUE(s.WriteSetting(kAppName, kPathSection, kPathKey, "c:\\q2\\").ok());
    EXPECT_TRUE(s.WriteSetting(kAppName, kMapListSection, "List1", "dm1").ok());
    EXPECT_TRUE(s.WriteSetting(kAppName, kMapListSection, "List2", "").ok());
    EXPECT_EQ(this->place.state(), before);
    // A changed value, and the empty text for an absent key, are written: here they fail.
    EXPECT_FALSE(s.WriteSetting(kAppName, kPathSection, kPathKey, "C:\\q2\\").ok());
    EXPECT_FALSE(s.WriteSetting(kAppName, kMapListSection, "List3", "").ok());
    EXPECT_EQ(this->place.state(), before);
    EXPECT_EQ(this->place.readLater(kPathSection, kPathKey, "<absent>"), "c:\\q2\\");
}

// Unchanged is what the store holds as it stands at the write, not what this copy last saw.
TYPED_TEST(StoreContract, AValueAnotherProgramChangedMeanwhileIsWrittenBack) {
    auto& s = this->place.store();
    ASSERT_TRUE(s.WriteSetting(kAppName, kPathSection, kPathKey, "c:\\mine\\").ok());
    ASSERT_EQ(s.ReadSetting(kAppName, kPathSection, kPathKey), "c:\\mine\\");
    this->place.writeElsewhere(kPathSection, kPathKey, "d:\\theirs\\");
    ASSERT_TRUE(s.WriteSetting(kAppName, kPathSection, kPathKey, "c:\\mine\\").ok());
    EXPECT_EQ(this->place.readLater(kPathSection, kPathKey, "<absent>"), "c:\\mine\\");
    EXPECT_EQ(s.ReadSetting(kAppName, kPathSection, kPathKey), "c:\\mine\\");

    // The directory of the window, written back at a composition.
    this->place.writeElsewhere(kPathSection, kPathKey, "e:\\theirs\\");
    LaunchOptions o;
    o.txtPath = "c:\\mine\\";
    const Composition c = FillCom(o, s);
    ASSERT_TRUE(c.directorySaved.ok());
    EXPECT_EQ(c.commandLine.substr(0, 19), "c:\\mine\\quake2.exe ");
    EXPECT_EQ(this->place.readLater(kPathSection, kPathKey, "<absent>"), "c:\\mine\\");
}

TYPED_TEST(StoreContract, CompositionStoresTheDirectoryAndUsesWhatIsReadBack) {
    auto& s = this->place.store();
    LaunchOptions o;
    o.txtPath = " d:\\q 2\\ ";
    const Composition c = FillCom(o, s);
    ASSERT_TRUE(c.directorySaved.ok());
    EXPECT_EQ(c.commandLine.substr(0, 19), " d:\\q 2\\ quake2.exe");
    EXPECT_EQ(this->place.readLater(kPathSection, kPathKey, "<absent>"), " d:\\q 2\\ ");
}

TYPED_TEST(StoreContract, RemovesTheFirstKeyThatHoldsTheName) {
    auto& s = this->place.store();
    for (const char* key : {"List3", "List9"}) {
        ASSERT_TRUE(s.WriteSetting(kAppName, kMapListSection, key, "x").ok());
    }
    const std::string keys[] = {"List5", "List9", "List3"};
    const auto removed = s.RemoveFirstSettingHolding(kAppName, kMapListSection, keys, "x");
    ASSERT_TRUE(removed.ok()) << removed.failure().reason;
    EXPECT_EQ(removed.value(), std::optional<std::size_t>(1));
    EXPECT_EQ(s.ReadSetting(kAppName, kMapListSection, "List9", "<absent>"), "<absent>");
    EXPECT_EQ(s.ReadSetting(kAppName, kMapListSection, "List3"), "x");
    EXPECT_EQ(this->place.readLater(kMapListSection, "List9", "<absent>"), "<absent>");
    EXPECT_EQ(this->place.readLater(kMapListSection, "List3", "<absent>"), "x");
    const auto none = s.RemoveFirstSettingHolding(kAppName, kMapListSection, keys, "X");
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none.value());
}

TYPED_TEST(StoreContract, CheckedChangesLookAtWhatIsStoredNow) {
    auto& s = this->place.store();
    this->place.writeElsewhere(kMapListSection, "List2", "");
    this->place.writeElsewhere(kMapListSection, "List3", "taken");

    struct Case {
        const char* key;
        bool writes;
        std::string after;
    };
    for (const Case& c : {Case{"List1", true, "mine"}, Case{"List2", true, "mine"},
                          Case{"List3", false, "taken"}}) {
        const Result<bool> r = s.WriteSettingIfFree(kAppName, kMapListSection, c.key, "mine");
        ASSERT_TRUE(r.ok()) << c.key;
        EXPECT_EQ(r.value(), c.writes) << c.key;
        EXPECT_EQ(s.ReadSetting(kAppName, kMapListSection, c.key), c.after) << c.key;
    }

    for (const Case& c : {Case{"List3", false, "taken"}, Case{"List9", false, "absent"}}) {
        const Result<bool> r = s.RemoveSettingIfHolds(kAppName, kMapListSection, c.key, "Taken");
        ASSERT_TRUE(r.ok()) << c.key;
        EXPECT_EQ(r.value(), c.writes) << c.key;
        EXPECT_EQ(s.ReadSetting(kAppName, kMapListSection, c.key, "absent"), c.after) << c.key;
    }
    const Result<bool> removed =
        s.RemoveSettingIfHolds(kAppName, kMapListSection, "List3", "taken");
    ASSERT_TRUE(removed.ok());
    EXPECT_TRUE(removed.value());
    EXPECT_EQ(s.ReadSetting(kAppName, kMapListSection, "List3", "absent"), "absent");
}

TYPED_TEST(StoreContract, SettingsThatCannotBeReadGiveTheDefaultsAndSayWhy) {
    this->place.writeElsewhere(kPathSection, kPathKey, "c:\\q2\\");
    this->place.writeElsewhere("Setups", "a", "1");
    this->place.makeUnreadable();
    auto& s = this->place.store();
    EXPECT_EQ(s.ReadSetting(kAppName, kPathSection, kPathKey, "dflt"), "dflt");
    ASSERT_TRUE(s.readFailure());
    EXPECT_FALSE(s.readFailure()->reason.empty());
    EXPECT_TRUE(s.ReadSection(kAppName, "Setups").empty());
    ASSERT_TRUE(s.readFailure());
    EXPECT_FALSE(s.readFailure()->reason.empty());
}

TYPED_TEST(StoreContract, AChangeThatCannotBeMadeFailsAndKeepsWhatIsStored) {
    auto& s = this->place.store();
    ASSERT_TRUE(s.WriteSetting(kAppName, kPathSection, kPathKey, "c:\\q2\\").ok());
    ASSERT_TRUE(s.WriteSetting(kAppName, kMapListSection, "List1", "dm1").ok());
    this->place.refuseChanges();
    const Outcome written = s.WriteSetting(kAppName, kPathSection, kPathKey, "d:\\q2\\");
    ASSERT_FALSE(written.ok());
    EXPECT_FALSE(written.failure().reason.empty());
    EXPECT_FALSE(s.RemoveSetting(kAppName, kMapListSection, "List1").ok());
    EXPECT_FALSE(s.WriteSettingIfFree(kAppName, kMapListSection, "List2", "m").ok());
    EXPECT_EQ(this->place.readLater(kPathSection, kPathKey, "<absent>"), "c:\\q2\\");
    EXPECT_EQ(this->place.readLater(kMapListSection, "List1", "<absent>"), "dm1");
    EXPECT_EQ(this->place.readLater(kMapListSection, "List2", "<absent>"), "<absent>");
}

// Both copies have loaded before either adds, so that both begin from the same free slot.
TYPED_TEST(RunningCopiesContract, TwoCopiesAddingMapsAtOnceKeepEveryMap) {
    ASSERT_TRUE(MapCatalogueAddsThroughTheCheckedWrite())
        << "two copies keep each other's maps only when the map catalogue adds through the "
           "store's checked write";
    constexpr int kEach = 15;
    std::vector<std::string> mine, theirs;
    for (int i = 1; i <= kEach; ++i) {
        mine.push_back("mine" + std::to_string(i));
        theirs.push_back("theirs" + std::to_string(i));
    }
    this->place.startAdding(mine);
    this->place.startAdding(theirs);
    for (const auto& ended : this->place.goTogether()) EXPECT_EQ(ended.code, 0) << ended.said;

    auto later = this->place.copy();
    const MapSlots slots = LoadMapSlots(later);
    std::multiset<std::string> names;
    for (int i = 1; i <= kSlotCount; ++i) {
        if (!slots[i].empty()) names.insert(slots[i]);
    }
    EXPECT_EQ(names.size(), 2u * kEach);
    for (int i = 0; i < kEach; ++i) {
        EXPECT_EQ(names.count(mine[i]), 1u) << mine[i];
        EXPECT_EQ(names.count(theirs[i]), 1u) << theirs[i];
    }
}

// Copies that have each read the setups, set going at one moment with a new name: one of them
// takes each free place, and the others hear why not.
TYPED_TEST(RunningCopiesContract, CopiesSavingSetupsAtOnceNeverCrossTheLimit) {
    struct Row {
        std::size_t stored;
        int copies;
        int saved;
    };
    for (const Row row : {Row{998, 2, 1}, Row{998, 3, 1}, Row{997, 3, 2}}) {
        SCOPED_TRACE(std::to_string(row.copies) + " copies at " + std::to_string(row.stored));
        std::vector<Setting> setups;
        for (std::size_t i = 1; i <= row.stored; ++i) {
            const std::string name = "setup " + std::to_string(i);
            setups.push_back({SetupKey(name), "name=" + name + "\nv=1"});
        }
        this->place.replaceAll(kSetupsSection, setups);
        for (int i = 1; i <= row.copies; ++i) this->place.startSaving("copy " + std::to_string(i));
        int saved = 0;
        for (const auto& ended : this->place.goTogether()) {
            if (ended.code == 0) {
                ++saved;
                continue;
            }
            EXPECT_EQ(ended.code, 1);
            EXPECT_TRUE(
                ended.said.ends_with(": 999 setups are stored already: delete one to save another"))
                << ended.said;
        }
        EXPECT_EQ(saved, row.saved);
        auto later = this->place.copy();
        EXPECT_EQ(SetupCatalogue(later).Names().size(), kMostSetups);
    }
}

}  // namespace
}  // namespace obrisk::test
