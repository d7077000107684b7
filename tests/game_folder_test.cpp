// The game's folders as the engine reads them, made for real in a scratch folder.
#include "game/game_folder.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace obrisk::game {
namespace {

using test::pakWith;
using test::peBytes;

GamePath base(std::vector<std::string> names) {
    return GamePath{Root::Base, std::move(names)};
}

class GameFolderTest : public ::testing::Test {
  protected:
    GameFolder read(bool windowsGame = true, std::string gameName = "obrisk") {
        return ReadGameFolder(*files, query(windowsGame, std::move(gameName)));
    }
    GameFolderQuery query(bool windowsGame = true, std::string gameName = "obrisk") const {
        return GameFolderQuery{dir.str(), dir.str(), std::move(gameName), windowsGame};
    }

    test::ScratchFolder dir;
    std::unique_ptr<FileReader> files = makeNativeFileReader();
};

TEST_F(GameFolderTest, FindsMapsInPaksAndLooseInBothFolders) {
    dir.put("baseq2/pak0.pak", pakWith({"maps/base1.bsp", "MAPS/Q2CTF1.BSP"}));
    dir.put("baseq2/pak9.pak", pakWith({"maps/q2dm1.bsp"}));
    dir.put("baseq2/pak10.pak", pakWith({"maps/ignored.bsp"}));  // the engine stops at pak9
    dir.put("baseq2/maps/loose.bsp");
    dir.put("baseq2/maps/notamap.txt");
    dir.folder("baseq2/maps/folder.bsp");
    dir.put("Obrisk/PAK2.PAK", pakWith({"maps/obdm1.bsp"}));
    dir.put("Obrisk/Maps/Mine.BSP");

    const GameFolder found = read();
    ASSERT_TRUE(found.checkable);
    EXPECT_EQ(found.baseq2, base({"baseq2"}));
    EXPECT_EQ(found.game, base({"Obrisk"}));
    EXPECT_TRUE(found.gameFound);
    for (const char* map : {"base1", "q2ctf1", "Q2CTF1", "q2dm1", "loose", "obdm1", "mine"}) {
        EXPECT_TRUE(found.hasMap(map)) << map;
    }
    for (const char* map : {"ignored", "notamap", "folder", "maps/loose"}) {
        EXPECT_FALSE(found.hasMap(map)) << map;
    }
    EXPECT_EQ(found.mapCount(), 6u);
    EXPECT_TRUE(found.badPaks.empty());
}

TEST_F(GameFolderTest, MatchesLetterCaseAsTheGamesSystemDoes) {
    dir.put("BaseQ2/maps/Q2DM1.bsp");
    dir.put("BaseQ2/pak0.pak", pakWith({"maps/inpak.bsp"}));
    dir.put("Obrisk/maps/ob1.bsp");
    const GameFolder windows = read(true);
    ASSERT_TRUE(windows.checkable);
    EXPECT_EQ(windows.baseq2, base({"BaseQ2"}));
    EXPECT_EQ(windows.game, base({"Obrisk"}));
    EXPECT_TRUE(windows.hasMap("q2dm1"));
    EXPECT_TRUE(windows.hasMap("INPAK"));
    EXPECT_TRUE(windows.hasMap("OB1"));
    EXPECT_FALSE(read(false).checkable);  // BaseQ2 is not baseq2 to a Linux game

    // As written for a Linux game, and the game's folder as asked where it is not there.
    test::ScratchFolder other;
    other.put("baseq2/maps/Q2DM1.bsp");
    other.put("baseq2/pak0.pak", pakWith({"maps/inpak.bsp"}));
    other.put("Obrisk/maps/ob1.bsp");
    const GameFolder linux =
        ReadGameFolder(*files, GameFolderQuery{other.str(), other.str(), "obrisk", false});
    ASSERT_TRUE(linux.checkable);
    EXPECT_EQ(linux.game, base({"obrisk"}));
    EXPECT_FALSE(linux.gameFound);
    EXPECT_TRUE(linux.hasMap("Q2DM1"));
    EXPECT_FALSE(linux.hasMap("q2dm1"));
    EXPECT_TRUE(linux.hasMap("inpak"));
    EXPECT_FALSE(linux.hasMap("ob1"));
    EXPECT_FALSE(linux.library.has_value());
}

TEST_F(GameFolderTest, KeepsBaseq2AloneForTheNamesTheEngineRefuses) {
    dir.put("baseq2/maps/base1.bsp");
    dir.put("obrisk/maps/ob1.bsp");
    for (const char* name : {"", "baseq2", "../obrisk", "obrisk/", "c:obrisk"}) {
        SCOPED_TRACE(name);
        const GameFolder found = read(true, name);
        EXPECT_EQ(found.game, base({"baseq2"}));
        EXPECT_TRUE(found.hasMap("base1"));
        EXPECT_FALSE(found.hasMap("ob1"));
    }
}

TEST_F(GameFolderTest, CannotCheckWithoutBaseq2) {
    EXPECT_FALSE(read().checkable);  // an empty folder
    dir.put("baseq2");               // a file by that name
    EXPECT_FALSE(read().checkable);
    const GameFolder missing = ReadGameFolder(
        *files, GameFolderQuery{dir.str(), test::utf8(dir.at("nowhere")), "obrisk", true});
    EXPECT_FALSE(missing.checkable);
}

TEST_F(GameFolderTest, TellsThePaksTheGameStopsOn) {
    dir.put("baseq2/pak0.pak", pakWith({"maps/q2dm1.bsp"}));
    dir.put("baseq2/pak2.pak", "PACX and then some");
    dir.put("baseq2/pak3.pak", test::pakBytes({}, 12, 4097 * 64));
    dir.folder("Obrisk/pak0.pak");
#ifndef _WIN32
    // Opened, it would hold the read for ever.
    ASSERT_EQ(::mkfifo(test::utf8(dir.at("baseq2/pak1.pak")).c_str(), 0600), 0);
#endif
    const GameFolder found = read();
    EXPECT_TRUE(found.hasMap("q2dm1"));
    std::vector<PakProblem> expected = {
        {base({"Obrisk", "pak0.pak"}), "is a folder"},
#ifndef _WIN32
        {base({"baseq2", "pak1.pak"}), "is a FIFO"},
#endif
        {base({"baseq2", "pak2.pak"}), "is not a pak file"},
        {base({"baseq2", "pak3.pak"}), "has 4097 files, more than the game takes (4096)"},
    };
    EXPECT_EQ(found.badPaks, expected);
}

TEST_F(GameFolderTest, FindsTheLibraryTheGameLoads) {
    const std::string i386 = peBytes(0x14c), amd64 = peBytes(0x8664);
    const struct {
        const char* what;
        std::vector<std::pair<const char*, std::string>> dlls;
        std::optional<GamePath> library;
        Machine machine;
    } cases[] = {
        {"none", {}, std::nullopt, Machine::NotWindows},
        {"baseq2's",
         {{"baseq2/gamex86.dll", i386}},
         base({"baseq2", "gamex86.dll"}),
         Machine::I386},
        {"the mod's before baseq2's",
         {{"baseq2/gamex86.dll", i386}, {"Obrisk/GameX86.DLL", i386}},
         base({"Obrisk", "GameX86.DLL"}),
         Machine::I386},
        {"release's first",
         {{"Obrisk/gamex86.dll", i386}, {"Release/gamex86.dll", i386}},
         GamePath{Root::Launch, {"Release", "gamex86.dll"}},
         Machine::I386},
        {"a 64-bit one passed over",
         {{"Release/gamex86.dll", amd64}, {"Obrisk/gamex86.dll", i386}},
         base({"Obrisk", "gamex86.dll"}),
         Machine::I386},
        {"only 64-bit ones",
         {{"Obrisk/gamex86.dll", amd64}, {"baseq2/gamex86.dll", amd64}},
         base({"Obrisk", "gamex86.dll"}),
         Machine::Amd64},
        {"not a program",
         {{"baseq2/gamex86.dll", "text"}},
         base({"baseq2", "gamex86.dll"}),
         Machine::NotWindows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchFolder game;
        game.folder("baseq2");
        game.folder("Obrisk");
        for (const auto& [path, bytes] : c.dlls) game.put(path, bytes);
        const GameFolder found =
            ReadGameFolder(*files, GameFolderQuery{game.str(), game.str(), "obrisk", true});
        EXPECT_EQ(found.library, c.library);
        EXPECT_EQ(found.libraryMachine, c.machine);
    }
}

TEST_F(GameFolderTest, CacheReadsAgainOnlyWhatChanged) {
    dir.put("baseq2/pak0.pak", pakWith({"maps/q2dm1.bsp"}));
    dir.put("obrisk/pak0.pak", pakWith({"maps/ob1.bsp"}));
    dir.put("obrisk/maps/loose.bsp");
    dir.put("obrisk/gamex86.dll", peBytes(0x14c));
    test::RecordingReader recording;
    GameFolderCache cache{std::chrono::nanoseconds(0)};  // every file here counts as settled
    EXPECT_TRUE(cache.read(recording, query()).hasMap("ob1"));
    EXPECT_FALSE(recording.calls.empty());

    recording.calls.clear();
    EXPECT_TRUE(cache.read(recording, query()).hasMap("ob1"));
    EXPECT_EQ(recording.calls, std::vector<std::string>{});

    // Replaced as an installer or an unzip does: a new file under the old name.
    dir.put("obrisk/pak0.new", pakWith({"maps/ob2.bsp"}));
    std::filesystem::rename(dir.at("obrisk/pak0.new"), dir.at("obrisk/pak0.pak"));
    recording.calls.clear();
    const GameFolder& again = cache.read(recording, query());
    EXPECT_FALSE(again.hasMap("ob1"));
    EXPECT_TRUE(again.hasMap("ob2"));
    const std::string pak = test::utf8(dir.at("obrisk/pak0.pak"));
    EXPECT_EQ(std::count(recording.calls.begin(), recording.calls.end(), "read " + pak), 2);

    // A file the game wrote beside the paks: that folder is listed again, no pak is read.
    dir.put("obrisk/config.cfg", "bind x quit");
    recording.calls.clear();
    EXPECT_TRUE(cache.read(recording, query()).hasMap("ob2"));
    EXPECT_EQ(recording.calls, std::vector<std::string>{"list " + test::utf8(dir.at("obrisk"))});

    // Another question has its own answer, from what was read already.
    recording.calls.clear();
    EXPECT_FALSE(cache.read(recording, query(true, "baseq2")).hasMap("ob2"));
    EXPECT_TRUE(cache.read(recording, query(true, "baseq2")).hasMap("q2dm1"));
    EXPECT_EQ(recording.calls, std::vector<std::string>{});
}

TEST_F(GameFolderTest, WhatChangedWithinAClockTickIsReadAgain) {
    dir.put("baseq2/pak0.pak", pakWith({"maps/q2dm1.bsp"}));
    test::RecordingReader recording;
    GameFolderCache cache{std::chrono::hours(1)};  // every file here is that recent
    EXPECT_TRUE(cache.read(recording, query()).hasMap("q2dm1"));
    recording.calls.clear();
    EXPECT_TRUE(cache.read(recording, query()).hasMap("q2dm1"));
    const std::string pak = test::utf8(dir.at("baseq2/pak0.pak"));
    EXPECT_EQ(std::count(recording.calls.begin(), recording.calls.end(), "read " + pak), 2);
}

}  // namespace
}  // namespace obrisk::game
