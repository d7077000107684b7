// The Windows edition's search, from registry values the test gives and folders it writes.
#include "game/windows_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/registry_values.h"
#include "support/game_fixture.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace obrisk::game {
namespace {

class FakeRegistry final : public RegistryValues {
  public:
    std::optional<std::string> value(Hive hive, std::string_view key,
                                     std::string_view name) override {
        const auto found = values.find({hive, std::string(key), std::string(name)});
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    std::map<std::tuple<Hive, std::string, std::string>, std::string> values;
};

TEST(WindowsSearchTest, FixedFoldersSteamAndGogEachOnce) {
    test::ScratchFolder disk;
    std::unique_ptr<FileReader> files = makeNativeFileReader();
    const auto game = [&](std::string_view relative, bool bots) {
        disk.put(std::string(relative) + "/QUAKE2.EXE", test::peBytes(0x14c));
        disk.put(std::string(relative) + "/baseq2/pak0.pak", test::pakWith({"maps/base1.bsp"}));
        if (bots) disk.put(std::string(relative) + "/obrisk/gamex86.dll", test::peBytes(0x14c));
        return test::utf8(disk.at(relative));
    };
    const std::string fixed = game("quake2", false);
    const std::string notThere = test::utf8(disk.at("Program Files/Quake II"));
    const std::string steam = test::utf8(disk.folder("Steam"));
    disk.put("Steam/steamapps/appmanifest_2320.acf", R"("AppState" { "installdir" "Quake 2" })");
    const std::string steamGame = game("Steam/steamapps/common/Quake 2", true);
    const std::string enhanced = game("GOG Games/Quake II Enhanced", false);
    game("GOG Games/Quake II Enhanced/rerelease", false);
    disk.put("GOG Games/No Game/readme.txt");

    FakeRegistry registry;
    registry.values = {
        {{Hive::LocalMachine, "SOFTWARE\\WOW6432Node\\Valve\\Steam", "InstallPath"}, steam},
        {{Hive::CurrentUser, "Software\\Valve\\Steam", "SteamPath"}, steam},
        // The classic key names the fixed folder again: one line for both.
        {{Hive::LocalMachine, "SOFTWARE\\WOW6432Node\\GOG.com\\Games\\1441704824", "path"}, fixed},
        {{Hive::LocalMachine, "SOFTWARE\\GOG.com\\Games\\1441704824", "path"},
         test::utf8(disk.at("GOG Games/No Game"))},
        {{Hive::LocalMachine, "SOFTWARE\\WOW6432Node\\GOG.com\\Games\\1947927225", "path"},
         enhanced},
        {{Hive::LocalMachine, "SOFTWARE\\GOG.com\\Games\\1947927225", "path"},
         test::utf8(disk.at("GOG Games/Quake II Enhanced/rerelease"))},
    };
    const std::string_view folders[] = {fixed, notThere};
    const SearchResult result = FindWindowsInstallations(*files, registry, folders);

    const auto real = [&](const std::string& folder) { return files->resolve(folder).value(); };
    const auto directory = [](std::string path) {
        for (char& c : path) c = c == '/' ? '\\' : c;
        return path + "\\";
    };
    const std::vector<Installation> expected = {
        {directory(steamGame), real(steamGame), "Steam", "", "", false, true, 1, ""},
        {directory(enhanced), real(enhanced), "GOG", "", "", true, false, 1, ""},
        {directory(fixed), real(fixed), "fixed folder", "", "", false, false, 1, ""},
    };
    EXPECT_EQ(result.found, expected);
    EXPECT_EQ(result.lookedIn.size(), 2U + 3U + 4U);
}

#ifdef _WIN32
// The real registry, through what the search reads it by: a string value in any letter case,
// nothing for another kind of value or a key that is not there.
TEST(WindowsSearchTest, TheRegistryGivesItsStringValues) {
    const std::wstring key = L"Software\\ObriskTest\\Valve\\Steam";
    const std::wstring path = L"C:\\Program Files (x86)\\Steam";
    ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"SteamPath", REG_SZ, path.c_str(),
                                static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    const DWORD number = 7;
    ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"Number", REG_DWORD, &number, sizeof number);

    const auto registry = makeNativeRegistryValues();
    const std::string_view k = "Software\\ObriskTest\\Valve\\Steam";
    EXPECT_EQ(registry->value(Hive::CurrentUser, k, "steampath"), "C:\\Program Files (x86)\\Steam");
    EXPECT_EQ(registry->value(Hive::CurrentUser, k, "Number"), std::nullopt);
    EXPECT_EQ(registry->value(Hive::CurrentUser, "Software\\ObriskTest\\None", "SteamPath"),
              std::nullopt);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\ObriskTest");
}

// A folder is named in the drive form players write, a link by the folder it leads to.
TEST(WindowsSearchTest, AFolderIsResolvedToItsDrivePathThroughLinks) {
    test::ScratchFolder disk;
    const std::filesystem::path real = disk.folder("Steam Library");
    const std::unique_ptr<FileReader> files = makeNativeFileReader();
    const Result<std::string> resolved = files->resolve(test::utf8(real));
    ASSERT_TRUE(resolved.ok()) << resolved.failure().reason;
    EXPECT_EQ(resolved.value().substr(1, 2), ":\\") << resolved.value();
    EXPECT_TRUE(resolved.value().ends_with("\\Steam Library")) << resolved.value();

    const Result<std::string> missing = files->resolve(test::utf8(disk.at("none")));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.failure().cause, Cause::NotFound);

    // Wine makes no links of its own; Windows does.
    const std::filesystem::path link = disk.at("linked");
    if (!::CreateSymbolicLinkW(link.c_str(), real.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY) ||
        ::GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES) {
        GTEST_SKIP() << "no link can be made here";
    }
    EXPECT_EQ(files->resolve(test::utf8(link)).value(), resolved.value());
}
#endif

}  // namespace
}  // namespace obrisk::game
