// The Linux edition's search on a home folder the test writes as Wine, Steam, Lutris, Heroic
// and Bottles leave it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/linux_search.h"
#include "game/prefix_drives.h"
#include "support/installation_search_fixture.h"

namespace obrisk::game {
namespace {

constexpr const char* kRegHeader =
    "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n";

std::string gogKey(std::string_view view, std::string_view id, std::string_view path) {
    return "[Software\\\\" + std::string(view) + "GOG.com\\\\Games\\\\" + std::string(id) +
           "] 1700000000\n\"path\"=\"" + std::string(path) + "\"\n\n";
}

class InstallationSearchTest : public test::HomeFolderTest {
  protected:
    SearchResult find() { return FindLinuxInstallations(*files, places()); }
    std::string z(std::string_view relative) const { return DriveText('Z', at(relative)); }
};

TEST_F(InstallationSearchTest, PrefixesOfTheLaunchersAndTheirGogKeysInBothViews) {
    const std::string lutris = prefix("Games/quake-ii");
    const std::string ge = put(".local/share/lutris/runners/wine/ge-8/bin/wine");
    put(".config/lutris/games/quake-ii-1.yml",
        "game:\n  prefix: " + lutris + "\nwine:\n  version: ge-8\n");
    game("Games/quake-ii/drive_c/QUAKE2", true, 3);

    const std::string bottle = prefix(".local/share/bottles/bottles/Q2", true,
                                      kRegHeader + gogKey("", "1441704824", "C:\\\\Games\\\\Q2"));
    const std::string soda = put(".local/share/bottles/runners/soda-9/bin/wine");
    put(".local/share/bottles/bottles/Q2/bottle.yml", "Runner: soda-9\n");
    game(".local/share/bottles/bottles/Q2/drive_c/Games/Q2", false, 2);
    game(".local/share/bottles/bottles/Q2/drive_c/Program Files (x86)/Quake II", false);

    // The re-release's key names its folder, which keeps the classic game; its own folder
    // "rerelease" is never one.
    const std::string wine =
        prefix(".wine", true,
               kRegHeader + gogKey("Wow6432Node\\\\", "1441704824", "C:\\\\GOG Games\\\\Quake II") +
                   gogKey("Wow6432Node\\\\", "1947927225", "c:\\\\gog games\\\\Quake II Enhanced") +
                   gogKey("", "1947927225", "C:\\\\GOG Games\\\\Quake II Enhanced\\\\rerelease"));
    game(".wine/drive_c/GOG Games/Quake II", false);
    game(".wine/drive_c/GOG Games/Quake II Enhanced", false);
    game(".wine/drive_c/GOG Games/Quake II Enhanced/rerelease", false);
    // A prefix of Heroic's without the game, and a folder with no quake2.exe.
    prefix("Games/Heroic/Prefixes/Other");
    put("Games/Heroic/Prefixes/Other/drive_c/quake2/readme.txt");

    const std::string c = "/drive_c/";
    const std::vector<Installation> expected = {
        {"C:\\QUAKE2\\", lutris + c + "QUAKE2", "Lutris", lutris, ge, false, true, 3, ""},
        {"C:\\GOG Games\\Quake II Enhanced\\", wine + c + "GOG Games/Quake II Enhanced", "GOG",
         wine, "", true, false, 1, ""},
        {"C:\\GOG Games\\Quake II\\", wine + c + "GOG Games/Quake II", "Wine prefix", wine, "",
         false, false, 1, ""},
        {"C:\\Games\\Q2\\", bottle + c + "Games/Q2", "GOG", bottle, soda, false, false, 2, ""},
        {"C:\\Program Files (x86)\\Quake II\\", bottle + c + "Program Files (x86)/Quake II",
         "Bottles", bottle, soda, false, false, 1, ""},
    };
    EXPECT_EQ(find().found, expected);
}

TEST_F(InstallationSearchTest, SteamLibrariesThroughTheDriveOfThePrefix) {
    const std::string wine = prefix(".wine");
    // The second library holds the game; ~/.steam/steam and ~/.steam/root lead to the same root.
    home.put(".local/share/Steam/steamapps/libraryfolders.vdf",
             "\"libraryfolders\" { \"0\" { \"path\" \"" + at(".local/share/Steam") +
                 "\" \"apps\" { \"228980\" \"1\" } } \"1\" { \"path\" \"" + at("SteamLibrary") +
                 "\" \"apps\" { \"2320\" \"1\" } } }");
    put("SteamLibrary/steamapps/appmanifest_2320.acf",
        R"("AppState" { "appid" "2320" "installdir" "Quake 2" })");
    game("SteamLibrary/steamapps/common/Quake 2", true);
    home.folder(".steam");
    std::filesystem::create_directory_symlink(home.at(".local/share/Steam"),
                                              home.at(".steam/steam"));
    std::filesystem::create_directory_symlink(home.at(".local/share/Steam"),
                                              home.at(".steam/root"));
    // A file from before Steam listed apps: the library's manifest tells.
    const std::string flatpak = ".var/app/com.valvesoftware.Steam/.local/share/Steam";
    put(flatpak + "/steamapps/libraryfolders.vdf",
        "\"LibraryFolders\" { \"TimeNextStatsReport\" \"1\" \"1\" \"" + at("Old") + "\" }");
    put("Old/steamapps/appmanifest_2320.acf", R"("AppState" { "installdir" "Quake 2" })");
    game("Old/steamapps/common/Quake 2", false);
    // Proton's prefix for Steam's copy is Steam's own.
    prefix("SteamLibrary/steamapps/compatdata/2320/pfx");

    const std::vector<Installation> expected = {
        {z("SteamLibrary/steamapps/common/Quake 2"), at("SteamLibrary/steamapps/common/Quake 2"),
         "Steam", wine, "", false, true, 1, ""},
        {z("Old/steamapps/common/Quake 2"), at("Old/steamapps/common/Quake 2"), "Steam", wine, "",
         false, false, 1, ""},
    };
    const SearchResult result = find();
    EXPECT_EQ(result.found, expected);
    EXPECT_EQ(std::count(result.lookedIn.begin(), result.lookedIn.end(),
                         at("SteamLibrary/steamapps/compatdata/2320/pfx")),
              0);
}

struct OutsideCase {
    const char* what;
    bool lutrisRootDrive;
    bool reached;
};

class OutsideFolderTest : public InstallationSearchTest,
                          public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(OutsideFolderTest, AFolderOutsideThePrefixesNeedsOneWhoseDriveLeadsAboveIt) {
    const OutsideCase& c = GetParam();
    prefix(".wine", false);
    const std::string lutris = prefix("Games/q2", c.lutrisRootDrive);
    put(".config/lutris/games/q2.yml", "game:\n  prefix: " + lutris + "\n");
    put(".steam/steam/steamapps/appmanifest_2320.acf", R"("AppState" { "installdir" "Q2" })");
    game(".steam/steam/steamapps/common/Q2", false);

    const std::string folder = at(".steam/steam/steamapps/common/Q2");
    const std::string drive = z(".steam/steam/steamapps/common/Q2");
    const Installation expected =
        c.reached ? Installation{drive, folder, "Steam", lutris, "", false, false, 1, ""}
                  : Installation{drive, folder, "Steam", "", "", false, false, 1, kNeedsPrefix};
    EXPECT_EQ(find().found, std::vector<Installation>{expected}) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Prefixes, OutsideFolderTest,
    ::testing::Values(OutsideCase{"the default prefix has no z:, a Lutris one has", true, true},
                      OutsideCase{"no prefix has a drive above the folder", false, false}));

TEST_F(InstallationSearchTest, HeroicGogGamesThroughTheirOwnPrefixFirst) {
    prefix(".wine");
    const std::string own = prefix("Games/Heroic/Prefixes/default/Quake II");
    put(".config/heroic/GamesConfig/1441704824.json",
        R"({"1441704824": {"winePrefix": ")" + own + R"("}})");
    put(".config/heroic/gog_store/installed.json",
        R"({"installed": [{"appName": "1441704824", "install_path": ")" +
            at("Games/Heroic/Quake II") + R"(", "platform": "windows"}]})");
    game("Games/Heroic/Quake II", false);

    const std::vector<Installation> expected = {
        {z("Games/Heroic/Quake II"), at("Games/Heroic/Quake II"), "Heroic", own, "", false, false,
         1, ""},
    };
    EXPECT_EQ(find().found, expected);
}

// The native reader, refusing to read files of one name as a file the user may not read.
class RefusingOne final : public FileReader {
  public:
    explicit RefusingOne(std::string name) : name_(std::move(name)) {}
    Result<std::vector<Entry>> list(const std::string& folder) override {
        return native_->list(folder);
    }
    Result<Entry> look(const std::string& path) override { return native_->look(path); }
    Result<std::string> read(const std::string& file, std::uint64_t offset,
                             std::size_t length) override {
        if (file.ends_with("/" + name_))
            return Result<std::string>::failure(file, "Permission denied");
        return native_->read(file, offset, length);
    }
    Result<std::string> resolve(const std::string& path) override { return native_->resolve(path); }
    std::string join(std::string_view folder, std::string_view name) const override {
        return native_->join(folder, name);
    }

  private:
    std::string name_;
    std::unique_ptr<FileReader> native_ = makeNativeFileReader();
};

TEST_F(InstallationSearchTest, UnreadableFilesAndAFifoArePassedOver) {
    const std::string wine =
        prefix(".wine", true, kRegHeader + gogKey("", "1441704824", "C:\\\\Games\\\\Q2"));
    game(".wine/drive_c/Games/Q2", false);
    game(".wine/drive_c/quake2", false);
    fifo(".local/share/Steam/steamapps/libraryfolders.vdf");
    put(".steam/steam/steamapps/libraryfolders.vdf", "\"libraryfolders\" { \"1\" { \"path\" \"" +
                                                         at("Lib") +
                                                         "\" \"apps\" { \"2320\" \"1\" } } }");
    put("Lib/steamapps/appmanifest_2320.acf", R"("AppState" { "installdir" "Q2" })");
    game("Lib/steamapps/common/Q2", false);

    RefusingOne refusing("system.reg");
    const SearchResult result = FindLinuxInstallations(refusing, places());
    const std::vector<Installation> expected = {
        {"C:\\quake2\\", wine + "/drive_c/quake2", "Wine prefix", wine, "", false, false, 1, ""},
        {z("Lib/steamapps/common/Q2"), at("Lib/steamapps/common/Q2"), "Steam", wine, "", false,
         false, 1, ""},
    };
    EXPECT_EQ(result.found, expected);

    RefusingOne noVdf("libraryfolders.vdf");
    EXPECT_EQ(FindLinuxInstallations(noVdf, places()).found.size(), 2U);
}

TEST_F(InstallationSearchTest, NothingFoundTellsWhereItLooked) {
    home.folder(".steam/steam/steamapps");
    const SearchResult result = find();
    EXPECT_TRUE(result.found.empty());
    EXPECT_EQ(result.lookedIn,
              (std::vector<std::string>{at(".wine"), at(".steam/steam"), at(".steam/root"),
                                        at(".local/share/Steam"),
                                        at(".var/app/com.valvesoftware.Steam/.local/share/Steam"),
                                        at("snap/steam/common/.local/share/Steam")}));
}

}  // namespace
}  // namespace obrisk::game
