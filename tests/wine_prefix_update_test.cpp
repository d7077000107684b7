// Whether a Wine would update a prefix it starts, from its wine.inf's time and the prefix's
// .update-timestamp as Wine's wineboot compares them, on stand-in trees.
#include "game/wine_prefix_update.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "support/game_fixture.h"

namespace obrisk::game {
namespace {

constexpr long kInfTime = 1676758571;

struct StampCase {
    const char* what;
    const char* wine;                  // the wine program, under the stand-in root
    const char* inf;                   // its wine.inf; none: no such file
    std::optional<std::string> stamp;  // the prefix's .update-timestamp; none: no such file
    std::optional<bool> updates;
};

const StampCase kStampCases[] = {
    {"the same time", "usr/bin/wine", "usr/share/wine/wine.inf", "1676758571\n", false},
    {"another time", "usr/bin/wine", "usr/share/wine/wine.inf", "1676758570\n", true},
    {"read as strtoul reads it", "usr/bin/wine", "usr/share/wine/wine.inf", "  1676758571junk",
     false},
    {"no number", "usr/bin/wine", "usr/share/wine/wine.inf", "junk\n", true},
    {"updates off", "usr/bin/wine", "usr/share/wine/wine.inf", "disabled by hand\n", false},
    {"no stamp yet", "usr/bin/wine", "usr/share/wine/wine.inf", std::nullopt, true},
    {"Debian's loader itself", "usr/lib/wine/wine64", "usr/share/wine/wine.inf", "1\n", true},
    {"Debian's wine-development", "usr/bin/wine-development", "usr/share/wine-development/wine.inf",
     "1676758571\n", false},
    {"a runner of its own", "runners/ge-8/bin/wine", "runners/ge-8/share/wine/wine.inf", "1\n",
     true},
    {"no wine.inf to judge by", "usr/bin/wine", nullptr, "1\n", std::nullopt},
    {"not a wine", "usr/bin/proton", "usr/share/wine/wine.inf", "1\n", std::nullopt},
};

TEST(GameWinePrefix, WouldBeUpdatedWhereItsStampIsNotItsWinesInfTime) {
    const auto files = makeNativeFileReader();
    for (const StampCase& c : kStampCases) {
        SCOPED_TRACE(c.what);
        test::ScratchFolder root;
        root.put(c.wine, "#!/bin/sh\n");
        if (c.inf) {
            const timespec times[2] = {{kInfTime, 0}, {kInfTime, 999'999'999}};
            ASSERT_EQ(::utimensat(AT_FDCWD, root.put(c.inf).c_str(), times, 0), 0);
        }
        root.put("prefix/system.reg");
        if (c.stamp) root.put("prefix/.update-timestamp", *c.stamp);
        EXPECT_EQ(WineWouldUpdatePrefix(*files, root.str() + "/" + c.wine, root.str() + "/prefix"),
                  c.updates);
    }
}

TEST(GameWinePrefix, IsNotJudgedWhereItsStampCannotBeRead) {
    const auto files = makeNativeFileReader();
    test::ScratchFolder root;
    root.put("bin/wine");
    root.put("share/wine/wine.inf");
    root.folder("prefix");
    ASSERT_EQ(::mkfifo(root.at("prefix/.update-timestamp").c_str(), 0644), 0);
    EXPECT_EQ(WineWouldUpdatePrefix(*files, root.str() + "/bin/wine", root.str() + "/prefix"),
              std::nullopt);
    EXPECT_EQ(WineWouldUpdatePrefix(*files, root.str() + "/bin/wine", root.str() + "/gone"),
              std::nullopt);
}

}  // namespace
}  // namespace obrisk::game
#endif
