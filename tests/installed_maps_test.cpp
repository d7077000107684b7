// The maps a Quake II directory offers, from folders, paks and maps made for real.
#include "game/installed_maps.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "support/open_counting.h"

namespace obrisk::game {
namespace {

using test::bspWith;
using test::pakHolding;

class InstalledMapsTest : public ::testing::Test {
  protected:
    InstalledMaps read() { return ReadInstalledMaps(*files, dir.str()); }

    test::ScratchFolder dir;
    std::unique_ptr<FileReader> files = makeNativeFileReader();
};

TEST_F(InstalledMapsTest, EachNameOnceFromTheCopyTheGameLoadsInNameOrder) {
    // The game's search: obrisk before baseq2, pak9 down to pak0 before the loose maps, the
    // first of a name within a pak, any letter case.
    dir.put("baseq2/pak0.pak", pakHolding({{"maps/q2dm1.bsp", bspWith("The Edge")},
                                           {"pics/colormap.pcx", "not a map"},
                                           {"maps/base1.bsp", bspWith("Outer Base")},
                                           {"maps/shared.bsp", bspWith("from baseq2 pak0")}}));
    dir.put("baseq2/pak1.pak", pakHolding({{"MAPS/Shared.BSP", bspWith("from baseq2 pak1")},
                                           {"maps/shared.bsp", bspWith("second in pak1")}}));
    dir.put("baseq2/maps/shared.bsp", bspWith("loose in baseq2"));
    dir.put("baseq2/maps/Zed.bsp", bspWith("Zed's\\nPlace"));
    dir.put("baseq2/maps/notes.txt", "not a map");
    dir.put("Obrisk/maps/q2dm1.bsp", bspWith("obrisk's own q2dm1"));
    dir.put("Obrisk/pak0.pak", pakHolding({{"maps/ctf_bots.bsp", "no map header"}}));
    dir.put("Obrisk/maps/Alpha.BSP", bspWith("Alpha"));

    const InstalledMaps maps = read();
    EXPECT_EQ(maps.state, MapsFolder::Listed);
    EXPECT_EQ(maps.maps, (std::vector<InstalledMap>{
                             {"Alpha", "Alpha", "Obrisk", ""},
                             {"base1", "Outer Base", "baseq2", "pak0.pak"},
                             {"ctf_bots", "", "Obrisk", "pak0.pak"},
                             {"q2dm1", "obrisk's own q2dm1", "Obrisk", ""},
                             {"Shared", "from baseq2 pak1", "baseq2", "pak1.pak"},
                             {"Zed", "Zed's Place", "baseq2", ""},
                         }));
}

TEST_F(InstalledMapsTest, ABaseq2WithoutMapsListsNone) {
    dir.folder("baseq2");
    dir.put("baseq2/pak0.pak", pakHolding({{"pics/colormap.pcx", "x"}}));
    const InstalledMaps maps = read();
    EXPECT_EQ(maps.state, MapsFolder::Listed);
    EXPECT_TRUE(maps.maps.empty());
}

TEST_F(InstalledMapsTest, WhyAFolderHasNoMaps) {
    dir.folder("not quake");
    dir.put("a file", "x");
    const struct {
        std::string folder;
        MapsFolder state;
    } cases[] = {
        {"missing", MapsFolder::Missing},
        {"a file", MapsFolder::NotAFolder},
        {"not quake", MapsFolder::NoBaseq2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const InstalledMaps maps = ReadInstalledMaps(*files, test::utf8(dir.at(c.folder)));
        EXPECT_EQ(maps.state, c.state);
        EXPECT_TRUE(maps.maps.empty());
    }
    EXPECT_EQ(ReadInstalledMaps(*files, test::utf8(dir.at("a file"))).reason, "a file");
}

TEST_F(InstalledMapsTest, APakIsOpenedOnceForTheTitlesOfAllItsMaps) {
    std::vector<std::pair<std::string, std::string>> maps;
    for (int i = 0; i < 50; ++i) {
        maps.emplace_back("maps/m" + std::to_string(100 + i) + ".bsp",
                          bspWith("Map " + std::to_string(i)));
    }
    dir.put("baseq2/pak0.pak", pakHolding(maps));
    dir.put("baseq2/maps/loose.bsp", bspWith("Loose"));
    test::OpenCounting counting;
    const InstalledMaps listed = ReadInstalledMaps(counting, dir.str());
    ASSERT_EQ(listed.maps.size(), 51u);
    EXPECT_EQ(listed.maps[0].title, "Loose");
    EXPECT_EQ(listed.maps[50].title, "Map 49");
    // The pak's header and directory, then one open for the pak's titles and one for the loose map.
    EXPECT_EQ(counting.opened, 4);
}

// look tells a file from every other (installations found twice are listed once by it);
// lookKind only what it is, as the launch needs, where that costs less.
TEST(NativeReader, LookTellsTheFileAndLookKindWhatItIs) {
    test::ScratchFolder dir;
    const std::string file = test::utf8(dir.put("f", "0123456789"));
    const std::string other = test::utf8(dir.put("g", "0123456789"));
    const auto files = makeNativeFileReader();
    const Result<Entry> a = files->look(file), b = files->look(other), kind = files->lookKind(file);
    ASSERT_TRUE(a.ok() && b.ok() && kind.ok());
    EXPECT_NE(a.value().stamp.device, 0u);
    EXPECT_EQ(a.value().stamp.device, b.value().stamp.device);
    EXPECT_NE(a.value().stamp.inode, b.value().stamp.inode);
    EXPECT_EQ(kind.value().kind, EntryKind::File);
    EXPECT_EQ(kind.value().stamp.size, 10u);
    EXPECT_EQ(kind.value().stamp.modifiedNs, a.value().stamp.modifiedNs);
    const Result<Entry> folder = files->lookKind(test::utf8(dir.folder("sub")));
    ASSERT_TRUE(folder.ok());
    EXPECT_EQ(folder.value().kind, EntryKind::Folder);
    EXPECT_EQ(files->lookKind(test::utf8(dir.at("gone"))).failure().cause, Cause::NotFound);
}

TEST(NativeReader, ReadEachReadsOneOpenFileAsReadDoes) {
    test::ScratchFolder dir;
    const std::string file = test::utf8(dir.put("f", "0123456789"));
    const auto files = makeNativeFileReader();
    std::vector<std::string> got;
    ASSERT_TRUE(files
                    ->readEach(file,
                               [&](const ReadAt& at) {
                                   for (const auto [offset, length] :
                                        {std::pair{2, 3}, {8, 5}, {10, 1}, {0, 10}}) {
                                       got.push_back(at(offset, length).value());
                                   }
                               })
                    .ok());
    EXPECT_EQ(got, (std::vector<std::string>{"234", "89", "", "0123456789"}));

    bool ran = false;
    const Outcome missing =
        files->readEach(test::utf8(dir.at("gone")), [&](const ReadAt&) { ran = true; });
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.failure().cause, Cause::NotFound);
    const Outcome folder =
        files->readEach(test::utf8(dir.folder("sub")), [&](const ReadAt&) { ran = true; });
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.failure().reason, "it is not a regular file but a folder");
#ifndef _WIN32
    const std::string fifo = test::utf8(dir.at("fifo"));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const Outcome pipe = files->readEach(fifo, [&](const ReadAt&) { ran = true; });
    ASSERT_FALSE(pipe.ok()) << "refused without blocking";
    EXPECT_EQ(pipe.failure().reason, "it is not a regular file but a FIFO");
#endif
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace obrisk::game
