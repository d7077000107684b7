// The "Find Quake II" window's procedures through a windowless host, and what its Use does to the
// main window.
#include <gtest/gtest.h>

#include "game/linux_search.h"
#include "settings/memory_store.h"
#include "settings/wine_settings.h"
#include "support/fake_form_host.h"
#include "support/recording_system.h"
#include "windows/forms/find_entry_text.h"
#include "windows/forms/find_procedures.h"
#include "windows/forms/form1_procedures.h"

namespace obrisk::forms {
namespace {

using F = FindControl;

// Findings the test chooses; Use's Wine as the installation's own prefix and wine.
class GivenSearch final : public FindSearch {
  public:
    game::SearchResult result;
    int runs = 0;
    game::SearchResult run() override {
        ++runs;
        return result;
    }
    WineChoice choiceFor(const game::Installation& found) const override {
        return {found.prefix, found.wine};
    }
    std::string home() const override { return "/home/me"; }
};

game::Installation found(std::string directory, std::string foundBy, bool bots, std::size_t maps,
                         std::string prefix = {}, std::string wine = {}, std::string problem = {}) {
    game::Installation i;
    i.directory = std::move(directory);
    i.foundBy = std::move(foundBy);
    i.hasBots = bots;
    i.maps = maps;
    i.prefix = std::move(prefix);
    i.wine = std::move(wine);
    i.problem = std::move(problem);
    return i;
}

class FindProceduresTest : public ::testing::Test {
  protected:
    void open() { procedures.open(); }
    const std::vector<std::string>& items() const { return host.controls.at(F::lstFound).items; }

    GivenSearch search;
    test::FakeFind host;
    struct Used {
        std::string directory;
        WineChoice wine;
    };
    std::vector<Used> used;
    FindProcedures procedures{host, search, [this](std::string_view d, const WineChoice& w) {
                                  used.push_back({std::string(d), w});
                              }};
};

TEST_F(FindProceduresTest, TheSearchRunsWhenTheWindowOpensAndNotBefore) {
    EXPECT_EQ(search.runs, 0);
    open();
    EXPECT_EQ(search.runs, 1);
}

TEST_F(FindProceduresTest, EachFindingIsOneLineAndTheFirstIsPicked) {
    search.result.found = {
        found("C:\\GOG Games\\Quake II\\", "Lutris", true, 12, "/home/me/Games/quake-ii",
              "/home/me/.local/share/lutris/runners/wine/lutris-7.2/bin/wine"),
        found("C:\\quake2\\", "Wine prefix", false, 1, "/home/me/.wine"),
        found("Z:\\srv\\steam\\steamapps\\common\\Quake 2\\", "Steam", false, 40, {}, {},
              game::kNeedsPrefix),
    };
    search.result.found[1].rerelease = true;
    open();
    EXPECT_EQ(items(), (std::vector<std::string>{
                           "C:\\GOG Games\\Quake II\\ - Lutris, prefix ~/Games/quake-ii, Wine "
                           "lutris-7.2, Obrisk bots, 12 maps",
                           "C:\\quake2\\ - Wine prefix (re-release), prefix ~/.wine, wine on "
                           "PATH, no bots, 1 map",
                           "Z:\\srv\\steam\\steamapps\\common\\Quake 2\\ - Steam, no bots, 40 "
                           "maps - needs a Wine prefix: \"wineboot -i\" makes one",
                       }));
    EXPECT_EQ(host.selected, 0);
    EXPECT_EQ(host.focus, F::lstFound);
    EXPECT_TRUE(host.controls.at(F::cmdUse).enabled);
}

TEST_F(FindProceduresTest, UseHandsTheFolderAndItsWineOnAndCloses) {
    search.result.found = {found("C:\\quake2\\", "Wine prefix", true, 3, "/home/me/.wine"),
                           found("D:\\Games\\Quake II\\", "Bottles", false, 2,
                                 "/home/me/.local/share/bottles/bottles/Q2", "/opt/soda/bin/wine")};
    open();
    host.selected = 1;
    procedures.raise(F::cmdUse, Click);
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0].directory, "D:\\Games\\Quake II\\");
    EXPECT_EQ(used[0].wine,
              (WineChoice{"/home/me/.local/share/bottles/bottles/Q2", "/opt/soda/bin/wine"}));
    EXPECT_TRUE(host.closed);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(FindProceduresTest, UseRefusesAFindingWithAProblemAndStays) {
    search.result.found = {
        found("Z:\\srv\\Quake 2\\", "Steam", true, 4, {}, {}, game::kNeedsPrefix)};
    open();
    procedures.raise(F::cmdUse, Click);
    EXPECT_TRUE(used.empty());
    EXPECT_FALSE(host.closed);
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"The Quake II in \"Z:\\srv\\Quake 2\\\" needs a Wine "
                                       "prefix: \"wineboot -i\" makes one"});
}

TEST_F(FindProceduresTest, NothingFoundListsThePlacesAndUseIsOff) {
    search.result.lookedIn = {"/home/me/.wine", "/home/me/.steam/steam", "/srv/games"};
    open();
    EXPECT_EQ(items(), (std::vector<std::string>{std::string(kNothingFound), "    ~/.wine",
                                                 "    ~/.steam/steam", "    /srv/games"}));
    EXPECT_EQ(items().front(), "No Quake II was found. Looked in: ");
    EXPECT_FALSE(host.controls.at(F::cmdUse).enabled);
    host.selected = 1;  // a place picked is no installation
    procedures.raise(F::cmdUse, Click);
    EXPECT_TRUE(used.empty());
    EXPECT_FALSE(host.closed);
}

TEST_F(FindProceduresTest, CloseCloses) {
    open();
    procedures.raise(F::cmdClose, Click);
    EXPECT_TRUE(host.closed);
    EXPECT_TRUE(used.empty());
}

// Use as the main window takes it, on either edition.
class UseInstallationTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        system.throughWine = GetParam();
        procedures.Form_Load();
        host.finishEvent();
        host.calls.clear();
        system.winesUsed.clear();  // the kept one, taken at the load
    }
    std::string stored(std::string_view section, std::string_view key) const {
        return store.ReadSetting(kAppName, section, key, "<absent>");
    }
    std::string line() const { return host.text(Form1Control::txtComLine); }

    MemoryStore store;
    RecordingSystem system;
    test::FakeForm1 host;
    Form1Procedures procedures{host, store, system};
};

TEST_P(UseInstallationTest, TheFolderIsComposedAndStoredAsSetDoes) {
    procedures.mnuFileFind_Click();
    ASSERT_TRUE(host.useFromFind);
    host.useFromFind("D:\\Games\\Quake II\\", {"/home/me/Games/q2", "/opt/wine-9/bin/wine"});
    host.finishEvent();
    EXPECT_EQ(host.text(Form1Control::txtPath), "D:\\Games\\Quake II\\");
    const std::string used = line();
    EXPECT_TRUE(used.starts_with("D:\\Games\\Quake II\\quake2.exe +set basedir ")) << used;
    host.controls.at(Form1Control::txtComLine).text.clear();
    procedures.cmdSet_Click();
    EXPECT_EQ(line(), used);
    EXPECT_EQ(stored(kPathSection, kPathKey), "D:\\Games\\Quake II\\");
    EXPECT_TRUE(host.messages.empty());
    if (GetParam()) {
        EXPECT_EQ(stored(kWineSection, kWinePrefixKey), "/home/me/Games/q2");
        EXPECT_EQ(stored(kWineSection, kWineProgramKey), "/opt/wine-9/bin/wine");
        const std::vector<WineChoice> wines{{"/home/me/Games/q2", "/opt/wine-9/bin/wine"}};
        EXPECT_EQ(system.winesUsed, wines);
    } else {
        EXPECT_EQ(stored(kWineSection, kWinePrefixKey), "<absent>");
        EXPECT_TRUE(system.winesUsed.empty());
    }

    // The default prefix and wine leave no key behind.
    host.useFromFind("c:\\quake2\\", {});
    EXPECT_EQ(stored(kWineSection, kWinePrefixKey), "<absent>");
    EXPECT_EQ(stored(kWineSection, kWineProgramKey), "<absent>");
    EXPECT_EQ(stored(kPathSection, kPathKey), "c:\\quake2\\");
}

TEST_P(UseInstallationTest, AFailedSaveIsToldOnce) {
    store.failWith = "Read-only file system";
    procedures.useInstallation("D:\\q2\\", {"/home/me/q2", ""});
    host.finishEvent();
    procedures.useInstallation("E:\\q2\\", {"/home/me/q3", ""});
    host.finishEvent();
    // Settings that take nothing are told by the directory alone.
    EXPECT_EQ(host.messages, std::vector<std::string>{"The Quake II directory could not be saved "
                                                      "in the settings: \"pth\": Read-only file "
                                                      "system"});
    EXPECT_EQ(host.text(Form1Control::txtPath), "E:\\q2\\");
}

// A store that takes the directory but not the Wine section, as one whose Wine key is in the way.
class WineRefusingStore final : public SettingsStore {
  public:
    MemoryStore inner;

  protected:
    std::vector<Setting> readSection(std::string_view app,
                                     std::string_view section) const override {
        return inner.ReadSection(app, section);
    }
    std::string read(std::string_view app, std::string_view section, std::string_view key,
                     std::string_view fallback) const override {
        return inner.ReadSetting(app, section, key, fallback);
    }
    Outcome write(std::string_view app, std::string_view section, std::string_view key,
                  std::string_view value) override {
        if (section == kWineSection) return Outcome::failure(std::string(key), "Permission denied");
        return inner.WriteSetting(app, section, key, value);
    }
    Outcome remove(std::string_view app, std::string_view section, std::string_view key) override {
        if (section == kWineSection) return Outcome::failure(std::string(key), "Permission denied");
        return inner.RemoveSetting(app, section, key);
    }
    Result<bool> writeIfFree(std::string_view app, std::string_view section, std::string_view key,
                             std::string_view value) override {
        return inner.WriteSettingIfFree(app, section, key, value);
    }
    Result<std::optional<std::size_t>> removeFirstHolding(std::string_view app,
                                                          std::string_view section,
                                                          std::span<const std::string> keys,
                                                          std::string_view expected) override {
        return inner.RemoveFirstSettingHolding(app, section, keys, expected);
    }
};

TEST(UseInstallationWineTest, AWineSectionThatCannotBeSavedIsToldOnceAndTheFolderStillIs) {
    WineRefusingStore store;
    RecordingSystem system;
    system.throughWine = true;
    test::FakeForm1 host;
    Form1Procedures procedures{host, store, system};
    procedures.Form_Load();
    host.finishEvent();
    procedures.useInstallation("D:\\q2\\", {"/home/me/q2", ""});
    host.finishEvent();
    procedures.useInstallation("E:\\q2\\", {"/home/me/q3", ""});
    host.finishEvent();
    EXPECT_EQ(host.messages, std::vector<std::string>{"The Wine prefix and program could not be "
                                                      "saved in the settings: \"Prefix\": "
                                                      "Permission denied"});
    EXPECT_EQ(store.ReadSetting(kAppName, kPathSection, kPathKey), "E:\\q2\\");
    EXPECT_EQ(system.winesUsed.back(), (WineChoice{"/home/me/q3", ""}));
}

INSTANTIATE_TEST_SUITE_P(Editions, UseInstallationTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Linux" : "Windows"; });

}  // namespace
}  // namespace obrisk::forms
