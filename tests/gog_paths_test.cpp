// GOG's keys in a Wine prefix's system.reg, written by the test as Wine writes the file.
#include "game/gog_paths.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/bounded_read.h"
#include "support/game_fixture.h"
#include "support/install_places_fixture.h"

namespace obrisk::game {
namespace {

constexpr const char* kHeader = R"(WINE REGISTRY Version 2
;; All keys relative to \\Machine

#arch=win64

)";

constexpr const char* kClassicKey =
    R"([Software\\Wow6432Node\\GOG.com\\Games\\1441704824] 1700000000
#time=1da1b2c3d4e5f60
"gameID"="1441704824"
"path"="C:\\GOG Games\\Quake II"

)";

TEST(GogPathsTest, ReadsThePathOfEachOfTheGamesKeys) {
    const std::string systemReg = std::string(kHeader) +
                                  R"([Software\\GOG.com\\Games\\1207658680] 1700000000
"path"="C:\\GOG Games\\Another Game"

[Software\\GOG.com\\Games\\14417048240] 1700000000
"path"="C:\\GOG Games\\Not This One"

[Software\\GOG.com\\Games\\1441704824] 1700000001
#time=1da1b2c3d4e5f61
@="default"
"exe"="C:\\GOG Games\\Quake II\\quake2.exe"
"PATH"="D:\\Spiele\\Quake II f\x00fcr \"Caf\xe9\" \x6c\\"
"path"="C:\\not the first"

[Software\\GOG.com\\Games\\1441704824\\Extra] 1700000001
"path"="C:\\a subkey"

)" + kClassicKey +
                                  R"([software\\wow6432node\\gog.com\\games\\1947927225] 1700000002
"Path"=str(2):"%ProgramFiles%\\Quake II"
"Path"="C:\\GOG Games\\Quake II Enhanced \x2603\xd83d\xde00\xd83d"

[Software\\GOG.com\\Games\\1947927225] 1700000002
"pathname"="C:\\no"
)";
    test::ScratchFolder dir;
    const std::string file = test::utf8(dir.put("prefix/system.reg", systemReg));
    std::unique_ptr<FileReader> files = makeNativeFileReader();
    const std::vector<GogEntry> expected = {
        {GogRelease::Classic, false, "D:\\Spiele\\Quake II f\xC3\xBCr \"Caf\xC3\xA9\" l\\"},
        {GogRelease::Classic, true, "C:\\GOG Games\\Quake II"},
        {GogRelease::Rerelease, true,
         "C:\\GOG Games\\Quake II Enhanced \xE2\x98\x83\xF0\x9F\x98\x80\xEF\xBF\xBD"},
    };
    EXPECT_EQ(ReadGogPaths(*files, file), expected);
}

TEST(GogPathsTest, ReadsALargeFileAChunkAtATime) {
    // Other keys up to a section line that the first chunk cuts, and one line too long to keep.
    std::string systemReg = kHeader;
    for (int i = 0; systemReg.size() < kLineChunkBytes - 20; ++i) {
        systemReg += "[Software\\\\Classes\\\\.ext" + std::to_string(i) + "] 1700000000\n" +
                     "@=\"" + std::string(100, 'x') + "\"\n\n";
    }
    systemReg.resize(kLineChunkBytes - 20, 'x');
    systemReg += "\n" + std::string(kClassicKey);
    systemReg += "[Software\\\\Long] 1\n\"path\"=\"" + std::string(kMaxLineBytes, 'y') + "\"\n";
    systemReg += "[Software\\\\GOG.com\\\\Games\\\\1947927225] 1700000003\n";
    systemReg += "\"path\"=\"C:\\\\GOG Games\\\\Quake II Enhanced\"\n";
    ASSERT_GT(systemReg.size(), 4 * kLineChunkBytes);

    test::ScratchFolder dir;
    const std::string file = test::utf8(dir.put("prefix/system.reg", systemReg));
    test::RecordingReader files;
    const std::vector<GogEntry> expected = {
        {GogRelease::Classic, true, "C:\\GOG Games\\Quake II"},
        {GogRelease::Rerelease, false, "C:\\GOG Games\\Quake II Enhanced"},
    };
    EXPECT_EQ(ReadGogPaths(files, file), expected);
    // Never more than a chunk at a time.
    EXPECT_GE(std::count(files.calls.begin(), files.calls.end(), "read " + file),
              static_cast<std::ptrdiff_t>(systemReg.size() / kLineChunkBytes));
}

TEST(GogPathsTest, PassesOverWhatCannotBeRead) {
    test::ScratchFolder dir;
    const std::string file = test::utf8(dir.at("prefix/system.reg"));
    const std::string content = std::string(kHeader) + kClassicKey;
    {
        std::unique_ptr<FileReader> files = makeNativeFileReader();
        EXPECT_EQ(ReadGogPaths(*files, file), std::vector<GogEntry>{}) << "nothing there";
        dir.folder("prefix/system.reg");
        EXPECT_EQ(ReadGogPaths(*files, file), std::vector<GogEntry>{}) << "a folder";
        std::filesystem::remove_all(dir.at("prefix"));
    }
#ifndef _WIN32
    {
        // Opened, it would hold the read for ever.
        dir.folder("prefix");
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        std::unique_ptr<FileReader> files = makeNativeFileReader();
        EXPECT_EQ(ReadGogPaths(*files, file), std::vector<GogEntry>{}) << "a FIFO";
        std::filesystem::remove_all(dir.at("prefix"));
    }
#endif
    dir.put("prefix/system.reg", content);
    test::RefusingReader refusing;
    EXPECT_EQ(ReadGogPaths(refusing, file), std::vector<GogEntry>{}) << "not the user's to read";

    // Turned away by its size, before a byte of it is read.
    std::filesystem::resize_file(dir.at("prefix/system.reg"), kMaxRegistryFileBytes + 1);
    test::RecordingReader recording;
    EXPECT_EQ(ReadGogPaths(recording, file), std::vector<GogEntry>{}) << "larger than 16 MB";
    EXPECT_TRUE(recording.calls.empty());
}

}  // namespace
}  // namespace obrisk::game
