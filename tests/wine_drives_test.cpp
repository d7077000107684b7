// Windows paths through the drives of a Wine prefix made here, with links as Wine makes them.
#include "platform/wine_drives.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace obrisk {
namespace {

namespace fs = std::filesystem;

class WineDrivesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(prefix / "dosdevices");
        test::writeFile(prefix / "system.reg", "WINE REGISTRY Version 2\n");
        for (const char* dir : {"quake2/obrisk", "Games/Quake2", "dup/Abc", "dup/aBC"}) {
            fs::create_directories(prefix / "drive_c" / dir);
        }
        fs::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
        fs::create_directory_symlink("/", prefix / "dosdevices/z:");
        fs::create_symlink("d:", prefix / "dosdevices/d:");             // a loop
        fs::create_symlink("../nowhere", prefix / "dosdevices/e:");     // dangling
        fs::create_symlink("../system.reg", prefix / "dosdevices/g:");  // not a folder
    }

    test::TempDir tmp;
    fs::path prefix = tmp.path() / "home/.wine";
    std::string driveC = (tmp.path() / "home/.wine/drive_c").string();
};

TEST_F(WineDrivesTest, NamesAreFoundAsWineFindsThem) {
    struct Case {
        const char* path;
        std::string linux, windows;
        const char* missing;  // empty when every name is there
    };
    const Case cases[] = {
        {"c:\\quake2\\", driveC + "/quake2", "C:\\quake2", ""},
        {"C:/QUAKE2/", driveC + "/quake2", "C:\\quake2", ""},
        {"c:\\games\\quake2", driveC + "/Games/Quake2", "C:\\Games\\Quake2", ""},
        // Several names differ from it only in case: the first in name order.
        {"c:\\dup\\abc", driveC + "/dup/Abc", "C:\\dup\\Abc", ""},
        {"c:\\dup\\aBC", driveC + "/dup/aBC", "C:\\dup\\aBC", ""},
        {"c:\\quake2\\..\\Games\\.\\Quake2\\", driveC + "/Games/Quake2", "C:\\Games\\Quake2", ""},
        {"c:\\..\\..\\quake2", driveC + "/quake2", "C:\\quake2", ""},
        {"c:\\\\quake2//obrisk", driveC + "/quake2/obrisk", "C:\\quake2\\obrisk", ""},
        {"c:", driveC, "C:\\", ""},
        {"z:\\", "/", "Z:\\", ""},
        // A file still to be made keeps its names as typed.
        {"c:\\QUAKE2\\Obrisk\\readme.txt", driveC + "/quake2/obrisk/readme.txt",
         "C:\\quake2\\obrisk\\readme.txt", "QUAKE2\\Obrisk\\readme.txt"},
        {"c:\\games\\q3\\baseq3\\", driveC + "/Games/q3/baseq3", "C:\\Games\\q3\\baseq3",
         "games\\q3"},
    };
    for (const auto& c : cases) {
        const auto got = ResolveDrivePath(c.path, prefix.string());
        ASSERT_TRUE(got.ok()) << c.path << ": " << got.failure().reason;
        EXPECT_EQ(got.value().linuxPath, c.linux) << c.path;
        EXPECT_EQ(got.value().windowsPath, c.windows) << c.path;
        EXPECT_EQ(got.value().found, std::string(c.missing).empty()) << c.path;
        EXPECT_EQ(got.value().missing, c.missing) << c.path;
        EXPECT_EQ(got.value().driveLink, prefix.string() + "/dosdevices/" +
                                             static_cast<char>(std::tolower(c.path[0])) + ":");
    }
}

TEST_F(WineDrivesTest, ADriveOrPrefixNotThereFailsSayingWhereItLooked) {
    struct Case {
        std::string path, prefix;
        Cause cause;
        std::string lookedIn, reason;
    };
    const std::string p = prefix.string();
    const Case cases[] = {
        {"d:\\quake2\\", p, Cause::NoWineDrive,
         p + "/dosdevices/d:", "Too many levels of symbolic links"},
        {"e:\\quake2\\", p, Cause::NoWineDrive, p + "/dosdevices/e:", "No such file or directory"},
        {"F:\\quake2\\", p, Cause::NoWineDrive, p + "/dosdevices/f:", "No such file or directory"},
        {"g:\\", p, Cause::NoWineDrive, p + "/dosdevices/g:", "Not a directory"},
        {"c:\\quake2\\", tmp.str() + "/none", Cause::NoWinePrefix, tmp.str() + "/none", ""},
        {"c:\\quake2\\", "", Cause::NoWinePrefix, "~/.wine", ""},
    };
    for (const auto& c : cases) {
        const auto got = ResolveDrivePath(c.path, c.prefix);
        ASSERT_FALSE(got.ok()) << c.path;
        EXPECT_EQ(got.failure().cause, c.cause) << c.path;
        EXPECT_EQ(got.failure().subject, c.path);
        EXPECT_EQ(got.failure().lookedIn, c.lookedIn) << c.path;
        if (!c.reason.empty()) {
            EXPECT_EQ(got.failure().reason, c.reason) << c.path;
        }
    }
}

TEST_F(WineDrivesTest, ThePrefixIsWinePrefixWhenAbsoluteElseTheHomeFolders) {
    ::setenv("HOME", (tmp.path() / "home").c_str(), 1);
    ::unsetenv("WINEPREFIX");
    EXPECT_EQ(DefaultWinePrefix(), prefix.string());
    ::setenv("WINEPREFIX", "relative/prefix", 1);
    EXPECT_EQ(DefaultWinePrefix(), prefix.string());
    ::setenv("WINEPREFIX", "", 1);
    EXPECT_EQ(DefaultWinePrefix(), prefix.string());
    ::setenv("WINEPREFIX", "/games/prefix", 1);
    EXPECT_EQ(DefaultWinePrefix(), "/games/prefix");
    ::unsetenv("WINEPREFIX");
}

TEST_F(WineDrivesTest, ALinuxFolderIsNamedByTheDriveOfThePrefixThatHoldsIt) {
    const std::string p = prefix.string();
    EXPECT_EQ(PrefixHolding(driveC + "/quake2/obrisk"), p);
    EXPECT_EQ(PrefixHolding(p), p);
    fs::create_directories(tmp.path() / "elsewhere");
    EXPECT_EQ(PrefixHolding(tmp.str() + "/elsewhere"), "");

    // c: before z:, which holds everything.
    EXPECT_EQ(DrivePathOf(driveC + "/quake2", p), "c:\\quake2\\");
    EXPECT_EQ(DrivePathOf(p + "/dosdevices/c:/Games/Quake2/", p), "c:\\Games\\Quake2\\");
    EXPECT_EQ(DrivePathOf(driveC, p), "c:\\");
    std::string z = "z:" + tmp.str() + "/elsewhere\\";
    for (char& ch : z) {
        if (ch == '/') ch = '\\';
    }
    EXPECT_EQ(DrivePathOf(tmp.str() + "/elsewhere", p), z);
    EXPECT_EQ(DrivePathOf(tmp.str() + "/elsewhere", tmp.str() + "/no prefix"), z);
}

TEST(DrivePath, ADriveLetterAndAColon) {
    for (const char* yes : {"c:\\quake2\\", "D:\\Games\\", "c:/quake2/", "z:", "Q:x"}) {
        EXPECT_TRUE(IsDrivePath(yes)) << yes;
    }
    for (const char* no :
         {"", "c", "/home/me/quake2/", "1:\\", ":c\\", "cd:\\", "\\\\server\\q2"}) {
        EXPECT_FALSE(IsDrivePath(no)) << no;
    }
}

}  // namespace
}  // namespace obrisk
