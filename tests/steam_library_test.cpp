// Steam's library list and app manifests, written by the test as Steam writes them.
#include "game/steam_library.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/bounded_read.h"
#include "support/game_fixture.h"
#include "support/install_places_fixture.h"

namespace obrisk::game {
namespace {

constexpr const char* kTwoLibraries = R"("libraryfolders"
{
	"0"
	{
		"path"		"/home/me/.local/share/Steam"
		"label"		""
		"contentid"		"4711"
		"apps"
		{
			"228980"		"313716"
		}
	}
	"1"
	{
		"path"		"/mnt/games/SteamLibrary"
		"apps"
		{
			"228980"		"0"
			"2320"		"411045888"
		}
	}
}
)";

TEST(SteamLibraryTest, ReadsEachLibraryAndWhetherItHoldsTheGame) {
    const struct {
        const char* what;
        std::string vdf;
        std::vector<SteamLibrary> expected;
    } cases[] = {
        {"the game in the second library",
         kTwoLibraries,
         {{"/home/me/.local/share/Steam", false}, {"/mnt/games/SteamLibrary", true}}},
        {"keys in other letter cases, a comment, escapes and a path with a backslash unescaped",
         R"("LibraryFolders"
{
	// written by hand
	"contentstatsid"		"-123"
	"0" { "PATH" "C:\\Program Files (x86)\\Steam" "Apps" { "2320" "1" } }
	"1" { "Path" "D:\\Games \"Steam\"" "APPS" { } }
	"2" { "path" "E:\Lib" }
}
)",
         {{"C:\\Program Files (x86)\\Steam", true},
          {"D:\\Games \"Steam\"", false},
          {"E:\\Lib", std::nullopt}}},
        {"a file from before apps were listed, its oldest entries the path alone",
         R"("LibraryFolders"
{
	"TimeNextStatsReport"		"1600000000"
	"ContentStatsID"		"-4711"
	"1"		"E:\\SteamLibrary"
	"2"
	{
		"path"		"/mnt/old"
		"label"		""
		"mounted"		"1"
	}
}
)",
         {{"E:\\SteamLibrary", std::nullopt}, {"/mnt/old", std::nullopt}}},
        {"a library without a path", R"("libraryfolders" { "0" { "label" "x" } })", {}},
        {"another file", R"("AppState" { "0" { "path" "/x" } })", {}},
        {"a block never closed", R"("libraryfolders" { "0" { "path" "/x" })", {}},
    };
    test::ScratchFolder dir;
    std::unique_ptr<FileReader> files = makeNativeFileReader();
    for (const auto& c : cases) {
        const std::string vdf = test::utf8(dir.put("steamapps/libraryfolders.vdf", c.vdf));
        EXPECT_EQ(ReadSteamLibraries(*files, vdf), c.expected) << c.what;
    }
}

TEST(SteamLibraryTest, ReadsTheFolderAManifestNames) {
    const struct {
        const char* what;
        std::string acf;
        std::optional<std::string> expected;
    } cases[] = {
        {"Steam's own", R"("AppState"
{
	"appid"		"2320"
	"Universe"		"1"
	"name"		"Quake II"
	"StateFlags"		"4"
	"installdir"		"Quake 2"
	"UserConfig"
	{
		"language"		"english"
	}
}
)",
         "Quake 2"},
        {"keys in other letter cases", R"("appstate" { "InstallDir" "Quake 2" })", "Quake 2"},
        {"a path leading out of common", R"("AppState" { "installdir" "..\\..\\x" })",
         std::nullopt},
        {"none", R"("AppState" { "appid" "2320" })", std::nullopt},
        {"a library list", kTwoLibraries, std::nullopt},
    };
    test::ScratchFolder dir;
    std::unique_ptr<FileReader> files = makeNativeFileReader();
    for (const auto& c : cases) {
        const std::string acf = test::utf8(dir.put("steamapps/appmanifest_2320.acf", c.acf));
        EXPECT_EQ(ReadSteamInstallDir(*files, acf), c.expected) << c.what;
    }
}

TEST(SteamLibraryTest, PassesOverWhatCannotBeRead) {
    test::ScratchFolder dir;
    const std::string vdf = test::utf8(dir.at("steamapps/libraryfolders.vdf"));
    const std::string acf = test::utf8(dir.at("steamapps/appmanifest_2320.acf"));
    std::unique_ptr<FileReader> native = makeNativeFileReader();
    test::RefusingReader refusing;
    const struct {
        const char* what;
        std::function<void()> make;
        FileReader& files;
    } cases[] = {
        {"nothing there", [] {}, *native},
        {"a folder",
         [&] {
             dir.folder("steamapps/libraryfolders.vdf");
             dir.folder("steamapps/appmanifest_2320.acf");
         },
         *native},
#ifndef _WIN32
        // Opened, it would hold the read for ever.
        {"a FIFO",
         [&] {
             dir.folder("steamapps");
             ASSERT_EQ(::mkfifo(vdf.c_str(), 0600), 0);
             ASSERT_EQ(::mkfifo(acf.c_str(), 0600), 0);
         },
         *native},
#endif
        {"a file the user may not read",
         [&] {
             dir.put("steamapps/libraryfolders.vdf", kTwoLibraries);
             dir.put("steamapps/appmanifest_2320.acf", R"("AppState" { "installdir" "Q" })");
         },
         refusing},
        {"larger than Steam writes one",
         [&] {
             const std::string padding(kMaxSmallFileBytes, ' ');
             dir.put("steamapps/libraryfolders.vdf", kTwoLibraries + padding);
             dir.put("steamapps/appmanifest_2320.acf",
                     R"("AppState" { "installdir" "Q" })" + padding);
         },
         *native},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(dir.at("steamapps"));
        c.make();
        EXPECT_EQ(ReadSteamLibraries(c.files, vdf), std::vector<SteamLibrary>{}) << c.what;
        EXPECT_EQ(ReadSteamInstallDir(c.files, acf), std::nullopt) << c.what;
    }
}

}  // namespace
}  // namespace obrisk::game
