// The Linux edition's Find search on a home folder the test writes, with the session it names
// made up: the places as the environment gives them, and the Wine that Use hands on.
#include "windows/forms/find_search.h"

#include <gtest/gtest.h>

#include <map>

#include "game/environment_places.h"
#include "settings/memory_store.h"
#include "settings/wine_settings.h"
#include "support/installation_search_fixture.h"

namespace obrisk::forms {
namespace {

class MadeUpEnvironment final : public UserEnvironment {
  public:
    std::map<std::string, std::string, std::less<>> variables;
    std::string homeFolder;
    std::optional<std::string> wineOnPath;
    std::optional<std::string> variable(std::string_view name) const override {
        const auto it = variables.find(name);
        if (it == variables.end()) return std::nullopt;
        return it->second;
    }
    std::string home() const override { return homeFolder; }
    std::optional<std::string> programOnPath(std::string_view) const override { return wineOnPath; }
};

TEST(PlacesFromEnvironmentTest, XdgFoldersAndThePrefixCountOnlyWhenAbsolute) {
    struct Case {
        std::map<std::string, std::string, std::less<>> variables;
        game::SearchPlaces expected;
    };
    const WineChoice kept{"/home/me/Games/q2", "/opt/wine/bin/wine"};
    const game::FoundPrefix stored{kept.prefix, kept.program, ""};
    const Case cases[] = {
        {{}, {"/home/me", "/home/me/.config", "/home/me/.local/share", "", stored}},
        {{{"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/data"}, {"WINEPREFIX", "/pfx"}},
         {"/home/me", "/cfg", "/data", "/pfx", stored}},
        {{{"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", ""}, {"WINEPREFIX", "pfx"}},
         {"/home/me", "/home/me/.config", "/home/me/.local/share", "", stored}},
    };
    MadeUpEnvironment environment;
    environment.homeFolder = "/home/me";
    for (const Case& c : cases) {
        environment.variables = c.variables;
        const game::SearchPlaces places = game::PlacesFromEnvironment(environment, kept);
        EXPECT_EQ(places.home, c.expected.home);
        EXPECT_EQ(places.configHome, c.expected.configHome);
        EXPECT_EQ(places.dataHome, c.expected.dataHome);
        EXPECT_EQ(places.winePrefix, c.expected.winePrefix);
        EXPECT_EQ(places.stored, c.expected.stored);
    }
}

class FindSearchTest : public test::HomeFolderTest {
  protected:
    void SetUp() override {
        environment.homeFolder = base;
        environment.variables = {{"XDG_DATA_HOME", at("data")}};
    }
    const game::Installation& in(const game::SearchResult& result, std::string_view prefix) {
        for (const game::Installation& i : result.found) {
            if (i.prefix == prefix) return i;
        }
        ADD_FAILURE() << "nothing found in " << prefix;
        return result.found.front();
    }

    MadeUpEnvironment environment;
    MemoryStore store;
};

TEST_F(FindSearchTest, TheDefaultPrefixAndTheWineOnPathAreHandedOnAsNone) {
    const std::string wine = prefix(".wine");
    game(".wine/drive_c/quake2", true);
    // A Lutris prefix whose runner is the wine on PATH, reached by a link.
    const std::string lutris = prefix("Games/q2");
    game("Games/q2/drive_c/Program Files/Quake II", false);
    const std::string runner = put("data/lutris/runners/wine/ge-8/bin/wine");
    put(".config/lutris/games/q2.yml", "game:\n  prefix: " + lutris + "\nwine:\n  version: ge-8\n");
    // Bottles' own runner.
    const std::string bottle = prefix("data/bottles/bottles/Q2");
    game("data/bottles/bottles/Q2/drive_c/GOG Games/Quake II", false);
    const std::string soda = put("data/bottles/runners/soda-9/bin/wine");
    put("data/bottles/bottles/Q2/bottle.yml", "Runner: soda-9\n");
    std::filesystem::create_symlink(runner, home.at("bin-wine"));
    environment.wineOnPath = at("bin-wine");

    const auto search = MakeLinuxFindSearch(files.get(), environment, store);
    const game::SearchResult result = search->run();
    ASSERT_EQ(result.found.size(), 3u);
    EXPECT_EQ(search->home(), base);
    EXPECT_EQ(search->choiceFor(in(result, wine)), WineChoice{});
    EXPECT_EQ(search->choiceFor(in(result, lutris)), (WineChoice{lutris, ""}));
    EXPECT_EQ(search->choiceFor(in(result, bottle)), (WineChoice{bottle, soda}));
}

TEST_F(FindSearchTest, APrefixFromTheEnvironmentOrKeptIsSearchedAndHandedOn) {
    const std::string mine = prefix("mine");
    game("mine/drive_c/quake2", false);
    const std::string kept = prefix("kept");
    game("kept/drive_c/GOG Games/Quake II", true);
    ASSERT_TRUE(StoreWineChoice(store, {kept, ""}).ok());
    environment.variables["WINEPREFIX"] = mine;

    const auto search = MakeLinuxFindSearch(files.get(), environment, store);
    const game::SearchResult result = search->run();
    ASSERT_EQ(result.found.size(), 2u);
    // Kept whole, so that it still holds after a start without the variable.
    EXPECT_EQ(search->choiceFor(in(result, mine)), (WineChoice{mine, ""}));
    EXPECT_EQ(search->choiceFor(in(result, kept)), (WineChoice{kept, ""}));
}

TEST_F(FindSearchTest, WithNothingToReadNothingIsFound) {
    const auto search = MakeLinuxFindSearch(nullptr, environment, store);
    EXPECT_TRUE(search->run().found.empty());
}

}  // namespace
}  // namespace obrisk::forms
