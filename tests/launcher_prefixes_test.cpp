// The prefixes Lutris, Heroic and Bottles made in a home folder the test writes as each of them
// does, and the Wine each runs them with.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "game/bottles_prefixes.h"
#include "game/heroic_prefixes.h"
#include "game/lutris_prefixes.h"
#include "support/game_fixture.h"

namespace obrisk::game {
namespace {

class LauncherPrefixesTest : public ::testing::Test {
  protected:
    // What Wine makes in every prefix; `complete` false leaves out system.reg.
    std::string prefix(std::string_view relative, bool complete = true) {
        home.folder(std::string(relative) + "/drive_c/windows");
        if (complete) home.put(std::string(relative) + "/system.reg", "WINE REGISTRY Version 2\n");
        return at(relative);
    }
    std::string put(std::string_view relative, std::string_view bytes = "#!/bin/sh\n") {
        home.put(relative, bytes);
        return at(relative);
    }
    // A FIFO where a config file is looked for: opened, it would hold the read for ever.
    void fifo(std::string_view relative) {
        std::filesystem::create_directories(home.at(relative).parent_path());
        std::filesystem::remove(home.at(relative));
        ASSERT_EQ(::mkfifo(home.at(relative).c_str(), 0600), 0);
    }
    std::string at(std::string_view relative) const {
        return home.str() + "/" + std::string(relative);
    }

    test::ScratchFolder home;
    std::unique_ptr<FileReader> files = makeNativeFileReader();
};

TEST_F(LauncherPrefixesTest, LutrisGamesWithTheirPrefixAndTheWineOfTheirVersion) {
    const std::string q2 = prefix("Games/quake-ii");
    const std::string other = prefix("Games/other");
    const std::string later = prefix("Games/later");
    prefix("Games/half-made", false);
    const std::string ge = put(".local/share/lutris/runners/wine/lutris-GE-8-x86_64/bin/wine");
    const std::string flatpakWine =
        put(".var/app/net.lutris.Lutris/data/lutris/runners/wine/wine-9/bin/wine");
    put(".config/lutris/games/quake-ii-1700000000.yml",
        "game:\n  exe: " + q2 + "/drive_c/Quake2/quake2.exe\n  prefix: \"" + q2 +
            "\"  # made by Lutris\nname: Quake II\nrunner: wine\nsystem: {}\n"
            "wine:\n  version: 'lutris-GE-8-x86_64'\n");
    put(".config/lutris/games/other-1.yml",
        "game:\n  prefix: " + other + "/\nwine:\n  version: runner-not-there\n");
    put(".config/lutris/games/same-prefix-2.yml",
        "game:\n  prefix: " + q2 + "\nwine:\n  version: wine-9\n");
    put(".config/lutris/games/half-3.yml", "game:\n  prefix: " + at("Games/half-made") + "\n");
    put(".config/lutris/games/not-a-game.yml", "name: x\nrunner: linux\nlutris:\n  a: b\n");
    put(".config/lutris/games/malformed.yml", "game: [\n  prefix: \"" + q2 + "\n");
    put(".config/lutris/games/notes.txt", "game:\n  prefix: " + later + "\n");
    fifo(".config/lutris/games/waiting.yml");
    put(".var/app/net.lutris.Lutris/data/lutris/games/later-4.yml",
        "game:\n  prefix: " + later + "\nwine:\n  version: wine-9\n");

    const std::vector<FoundPrefix> expected = {
        {other, "", "Lutris"},
        {q2, ge, "Lutris"},
        {later, flatpakWine, "Lutris"},
    };
    EXPECT_EQ(
        LutrisPrefixes(*files,
                       {at(".config/lutris/games"), at(".local/share/lutris/games"),
                        at(".var/app/net.lutris.Lutris/data/lutris/games")},
                       {at(".local/share/lutris"), at(".var/app/net.lutris.Lutris/data/lutris")}),
        expected);
}

TEST_F(LauncherPrefixesTest, HeroicAppsWithTheirWineAndProtonPrefixesAndItsPrefixFolders) {
    const std::string q2 = prefix("Games/Heroic/Prefixes/default/Quake II");
    const std::string proton = prefix("Games/Heroic/Prefixes/default/Proton Game/pfx");
    const std::string loose = prefix("Games/Heroic/Prefixes/default/Loose");
    const std::string own = prefix("Games/Heroic/Prefixes/Own");
    prefix("Games/Heroic/Prefixes/default/Half", false);
    const std::string wineGe = put(".config/heroic/tools/wine/Wine-GE/bin/wine");
    put(".config/heroic/tools/proton/GE-Proton9/proton", "#!/usr/bin/env python3\n");
    const std::string protonWine = put(".config/heroic/tools/proton/GE-Proton9/files/bin/wine");
    const std::string config = ".config/heroic/GamesConfig/";
    put(config + "1441704824.json",
        R"({"1441704824": {"autoInstallDxvk": true, "winePrefix": ")" + q2 +
            R"(", "wineVersion": {"bin": ")" + wineGe +
            R"(", "name": "Wine - Wine-GE", "type": "wine"}}, "version": "v0", "explicit": true})");
    put(config + "proton.json",
        R"({"proton": {"winePrefix": ")" + at("Games/Heroic/Prefixes/default/Proton Game") +
            R"(", "wineVersion": {"bin": ")" + at(".config/heroic/tools/proton/GE-Proton9/proton") +
            R"(", "name": "Proton - GE-Proton9", "type": "proton"}}})");
    put(config + "gone-wine.json", R"({"gone": {"winePrefix": ")" + own +
                                       R"(", "wineVersion": {"bin": "/nowhere/bin/wine"}}})");
    put(config + "malformed.json", R"({"bad": {"winePrefix": ")" + loose + R"(",}})");
    fifo(config + "waiting.json");

    const std::vector<FoundPrefix> expected = {
        {q2, wineGe, "Heroic"},
        {own, "", "Heroic"},
        {proton, protonWine, "Heroic"},
        {loose, "", "Heroic"},
    };
    EXPECT_EQ(
        HeroicPrefixes(*files, {at(".config"), at(".var/app/com.heroicgameslauncher.hgl/config")},
                       home.str()),
        expected);
}

TEST_F(LauncherPrefixesTest, HeroicGogInstallsOfQuake2WithTheirAppsPrefix) {
    const std::string q2 = prefix("Games/Heroic/Prefixes/default/Quake II");
    put(".config/heroic/GamesConfig/1441704824.json",
        R"({"1441704824": {"winePrefix": ")" + q2 + R"("}})");
    put(".config/heroic/gog_store/installed.json",
        R"({"installed": [{"appName": "1207658680", "install_path": ")" + at("Games/Heroic/Other") +
            R"(", "platform": "windows"}, {"appName": "1441704824", "install_path": ")" +
            at("Games/Heroic/Quake II") +
            R"(", "platform": "windows", "version": "3.20", "is_dlc": false}]})");
    const std::string flatpak = ".var/app/com.heroicgameslauncher.hgl/config/heroic/";
    put(flatpak + "gog_store/installed.json",
        R"({"installed": [{"appName": "1947927225", "install_path": ")" +
            at("Games/Heroic/Quake II Enhanced") + R"(", "platform": "windows"}]})");
    put(flatpak + "GamesConfig/1947927225.json", "{\"1947927225\": {\"winePrefix\": ");

    const std::vector<HeroicGogGame> expected = {
        {{GogRelease::Classic, "1441704824", at("Games/Heroic/Quake II")},
         FoundPrefix{q2, "", "Heroic"}},
        {{GogRelease::Rerelease, "1947927225", at("Games/Heroic/Quake II Enhanced")}, std::nullopt},
    };
    EXPECT_EQ(
        HeroicGogGames(*files, {at(".config"), at(".var/app/com.heroicgameslauncher.hgl/config")}),
        expected);

    // A list that is not JSON throughout gives nothing.
    put(".config/heroic/gog_store/installed.json",
        R"({"installed": [{"appName": "1441704824", "install_path": "/q2"}]})"
        "\n}");
    fifo(flatpak + "gog_store/installed.json");
    EXPECT_EQ(
        HeroicGogGames(*files, {at(".config"), at(".var/app/com.heroicgameslauncher.hgl/config")}),
        std::vector<HeroicGogGame>{});
}

TEST_F(LauncherPrefixesTest, BottlesWithTheWineOfTheirRunner) {
    const std::string games = prefix(".local/share/bottles/bottles/Games");
    const std::string system = prefix(".local/share/bottles/bottles/System");
    const std::string flat = prefix(".var/app/com.usebottles.bottles/data/bottles/bottles/Flat");
    prefix(".local/share/bottles/bottles/Half", false);
    const std::string soda = put(".local/share/bottles/runners/soda-9.0-1/bin/wine");
    put(".local/share/bottles/bottles/Games/bottle.yml",
        "Arch: win64\nName: Games\nRunner: soda-9.0-1 # the bottle's own\nVersioning: false\n");
    put(".local/share/bottles/bottles/System/bottle.yml", "Runner: sys-wine-9.0\n");
    fifo(".var/app/com.usebottles.bottles/data/bottles/bottles/Flat/bottle.yml");

    const std::vector<FoundPrefix> expected = {
        {games, soda, "Bottles"},
        {system, "", "Bottles"},
        {flat, "", "Bottles"},
    };
    EXPECT_EQ(BottlesPrefixes(*files, {at(".local/share/bottles"),
                                       at(".var/app/com.usebottles.bottles/data/bottles")}),
              expected);
}

}  // namespace
}  // namespace obrisk::game
