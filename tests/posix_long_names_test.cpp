// Which Linux paths, and drive paths through Wine, no entry can have, from their text alone.
#include "platform/posix_long_names.h"

#include <gtest/gtest.h>

#include <string>

namespace obrisk {
namespace {

TEST(PosixLongNames, OnlyANameLongerThanNameMaxAndNoDotsRuleAPathOut) {
    const std::string longest(NAME_MAX, 'a');
    const std::string over(NAME_MAX + 1, 'a');
    const struct {
        std::string path;
        bool none;
    } cases[] = {
        {"/games/quake2/", false},
        {"/" + longest + "/", false},
        {"/" + over + "/", true},
        {"/games/" + over, true},
        {"c:\\" + longest + "\\", false},
        {"c:\\" + over + "\\quake2.exe", true},
        {"c:/games/" + over, true},
        {"c:" + longest, false},  // the drive's own letters are not the name's
        {"c:" + over, true},
        {"/" + over + "/../quake2/", false},  // taken out before the look
        {"c:\\" + over + "\\..\\quake2\\", false},
        {"/a\\" + longest + "/", true},  // a backslash is part of a Linux name
        {"/" + std::string(300000, 'a') + "/quake2", true},
        {std::string(NAME_MAX / 2, '\xc3') + "\xc3\xa9", false},  // bytes, not characters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 40) + " (" + std::to_string(c.path.size()) + " bytes)");
        EXPECT_EQ(NamesNoPosixEntry(c.path), c.none);
    }
}

}  // namespace
}  // namespace obrisk
