// Which Windows paths no entry can have, from their text alone.
#include "platform/windows_long_names.h"

#include <gtest/gtest.h>

#include <string>

namespace obrisk {
namespace {

std::string times(std::size_t n, std::string_view piece) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += piece;
    return s;
}

TEST(WindowsLongNames, OnlyANameLongerThanAnyVolumeHoldsAndNoDotsRuleAPathOut) {
    const struct {
        std::string path;
        bool none;
    } cases[] = {
        {"c:\\quake2\\", false},
        {"c:\\" + times(255, "a") + "\\", false},
        {"c:\\" + times(256, "a") + "\\", true},
        {"c:\\" + times(300000, "a") + "\\quake2.exe", true},
        {"c:/games/" + times(256, "a"), true},
        {"c:" + times(256, "a"), true},             // the drive's current folder, then the name
        {"c:\\" + times(255, "a") + " . ", false},  // Windows drops the trailing dots and spaces
        {"c:\\" + times(255, "a") + " . b", true},
        {"c:\\" + times(300, "a") + "\\..\\quake2\\", false},  // taken out before the look
        {"\\\\server\\share\\" + times(300, "a"), false},      // left to the system
        {"\\\\?\\c:\\" + times(300, "a"), false},
        {"c:\\" + times(255, "\xc3\xa9"), false},  // UTF-16 units, not bytes
        {"c:\\" + times(256, "\xc3\xa9"), true},
        {"c:\\" + times(200, "a") + ":" + times(200, "b"), false},  // a file's stream
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 40) + " (" + std::to_string(c.path.size()) + " bytes)");
        EXPECT_EQ(NamesNoWindowsEntry(c.path), c.none);
    }
}

}  // namespace
}  // namespace obrisk
