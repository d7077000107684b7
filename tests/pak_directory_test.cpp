// Paks as the engine reads them, written byte by byte and read back through the real reader.
#include "game/pak_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace obrisk::game {
namespace {

using test::pakBytes;
using test::PakEntry;
using test::pakWith;

struct PakCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> maps;
    std::string problem;
};

std::vector<PakCase> pakCases() {
    const std::string longName(47, 'x');  // maps/ + 47 + .bsp fills all 56 bytes
    std::vector<std::string> full;
    for (int i = 0; i < 4096; ++i) full.push_back("maps/m" + std::to_string(i) + ".bsp");
    std::vector<std::string> fullMaps;
    for (int i = 0; i < 4096; ++i) fullMaps.push_back("m" + std::to_string(i));
    // Three entries whose data is the header itself, in a directory at 12.
    const std::vector<PakEntry> three = {
        {"maps/a.bsp", 0, 12}, {"maps/b.bsp", 0, 12}, {"maps/c.bsp", 0, 12}};
    std::string cutShort = pakBytes(three, 12, 3 * 64);
    cutShort.resize(12 + 2 * 64 + 63);
    return {
        {"a valid pak",
         pakWith({"pics/colormap.pcx", "maps/q2dm1.bsp", "maps/readme.txt"}),
         {"q2dm1"},
         ""},
        {"names in capitals", pakWith({"MAPS/Q2CTF1.BSP"}), {"Q2CTF1"}, ""},
        {"a folder below maps", pakWith({"maps/ctf/x.bsp", "maps/.bsp"}), {"ctf/x"}, ""},
        {"a 56-byte name with no NUL", pakWith({"maps/" + longName + ".bsp"}), {longName}, ""},
        {"a directory length that is no multiple of 64",
         pakBytes(three, 12, 2 * 64 + 63) + std::string(64, 'z'),
         {"a", "b"},
         ""},
        {"an entry whose data lies past the end",
         pakBytes({{"maps/in.bsp", 0, 12}, {"maps/out.bsp", 100, 1000}}, 12, 128),
         {"in"},
         ""},
        {"a directory past the end", cutShort, {"a", "b"}, ""},
        {"a directory beyond the file", pakBytes({}, 5000, 64), {}, ""},
        {"4096 files", pakWith(full), fullMaps, ""},
        {"4097 files",
         pakBytes({}, 12, 4097 * 64),
         {},
         "has 4097 files, more than the game takes (4096)"},
        {"a bad header",
         pakBytes({{"maps/q2dm1.bsp", 0, 12}}, 12, 64, "PACX"),
         {},
         "is not a pak file"},
        {"a file shorter than a header", "PACK\x0c", {}, "is not a pak file"},
        {"an empty file", "", {}, "is not a pak file"},
    };
}

TEST(GamePak, ReadsTheMapsTheEngineFinds) {
    test::ScratchFolder folder;
    const auto files = makeNativeFileReader();
    for (const PakCase& c : pakCases()) {
        SCOPED_TRACE(c.what);
        const std::string pak = test::utf8(folder.put("pak0.pak", c.bytes));
        const PakReading reading = ReadPak(*files, pak);
        EXPECT_EQ(reading.maps, c.maps);
        EXPECT_EQ(reading.problem, c.problem);
        ASSERT_TRUE(reading.stamp.has_value());
        EXPECT_EQ(reading.stamp->size, c.bytes.size());
    }
}

TEST(GamePak, ReadsOnlyTheHeaderAndTheDirectory) {
    test::ScratchFolder folder;
    // A megabyte of data, then the directory.
    const std::string bytes = pakBytes({{"maps/q2dm1.bsp", 12, 1 << 20}}, 12 + (1 << 20), 64);
    test::RecordingReader files;
    const PakReading reading = ReadPak(files, test::utf8(folder.put("pak0.pak", bytes)));
    EXPECT_EQ(reading.maps, std::vector<std::string>{"q2dm1"});
    EXPECT_EQ(files.bytesAsked, kPakHeaderSize + kPakEntrySize);
}

TEST(GamePak, NamesWhatIsNotAFile) {
    test::ScratchFolder folder;
    const auto files = makeNativeFileReader();
    const PakReading reading = ReadPak(*files, test::utf8(folder.folder("pak0.pak")));
    EXPECT_EQ(reading.problem, "is a folder");
    EXPECT_TRUE(reading.maps.empty());

    const PakReading gone = ReadPak(*files, test::utf8(folder.at("pak1.pak")));
    EXPECT_EQ(gone.problem, "");
    EXPECT_FALSE(gone.stamp.has_value());
}

}  // namespace
}  // namespace obrisk::game
