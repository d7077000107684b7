// Whether a Wine installation has its 32-bit part, on stand-in trees of the layouts it knows.
#include "game/wine_bitness.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace obrisk::game {
namespace {

struct WineCase {
    const char* what;
    std::vector<const char*> files;  // under the stand-in prefix; a trailing / makes a folder
    const char* program;
    std::optional<bool> runs32Bit;
};

const WineCase kWineCases[] = {
    {"Debian, wine64 alone",
     {"bin/wine", "bin/wine-stable", "lib/wine/wine64", "lib/wine/wineserver64",
      "lib/x86_64-linux-gnu/wine/x86_64-windows/ntdll.dll",
      "lib/x86_64-linux-gnu/wine/x86_64-unix/ntdll.so",
      "lib/x86_64-linux-gnu/wine/i386-windows/"},  // libwine:amd64 leaves it, empty
     "bin/wine-stable",
     false},
    {"Debian, with wine32:i386",
     {"bin/wine", "lib/wine/wine64", "lib/wine/wine",
      "lib/x86_64-linux-gnu/wine/x86_64-windows/ntdll.dll",
      "lib/i386-linux-gnu/wine/i386-windows/ntdll.dll",
      "lib/i386-linux-gnu/wine/i386-unix/ntdll.so"},
     "bin/wine",
     true},
    {"Debian, libwine:i386 without the 32-bit loader",
     {"bin/wine", "lib/wine/wine64", "lib/i386-linux-gnu/wine/i386-windows/ntdll.dll"},
     "bin/wine",
     false},
    {"Debian, the loader itself", {"lib/wine/wine64"}, "lib/wine/wine64", false},
    {"Debian's wine-development",
     {"bin/wine-development", "lib/wine-development/wine",
      "lib/i386-linux-gnu/wine-development/i386-windows/ntdll.dll"},
     "bin/wine-development",
     true},
    {"WineHQ, 32 and 64 bits",
     {"bin/wine", "bin/wine64", "lib/wine/i386-windows/ntdll.dll", "lib/wine/i386-unix/ntdll.so",
      "lib64/wine/x86_64-windows/ntdll.dll", "lib64/wine/x86_64-unix/ntdll.so"},
     "bin/wine",
     true},
    {"WineHQ, 64 bits only",
     {"bin/wine64", "lib64/wine/x86_64-windows/ntdll.dll", "lib64/wine/x86_64-unix/ntdll.so"},
     "bin/wine64",
     false},
    {"a WoW64 build",
     {"bin/wine", "lib/wine/i386-windows/ntdll.dll", "lib/wine/x86_64-windows/ntdll.dll",
      "lib/wine/x86_64-unix/ntdll.so"},
     "bin/wine",
     true},
    {"32-bit DLLs with no side to run them",
     {"bin/wine", "lib/wine/i386-windows/ntdll.dll"},
     "bin/wine",
     false},
    {"a layout it does not know", {"bin/wine", "lib/wine/ntdll.dll.so"}, "bin/wine", std::nullopt},
    {"a wine in no bin folder", {"tools/wine", "lib/wine/wine"}, "tools/wine", std::nullopt},
    {"another program beside it", {"bin/ls", "lib/wine/wine64"}, "bin/ls", std::nullopt},
    {"no program there", {"lib/wine/wine64"}, "bin/wine", std::nullopt},
};

TEST(GameWine, Tells32BitFromTheInstallationsFiles) {
    const auto files = makeNativeFileReader();
    for (const WineCase& c : kWineCases) {
        SCOPED_TRACE(c.what);
        test::ScratchFolder prefix;
        for (const std::string path : c.files) {
            if (path.back() == '/') {
                prefix.folder(path);
            } else {
                prefix.put(path, "#!/bin/sh\n");
            }
        }
        EXPECT_EQ(WineRuns32Bit(*files, test::utf8(prefix.at(c.program))), c.runs32Bit);
    }
}

#ifndef _WIN32
TEST(GameWine, FollowsTheLinkOnPath) {
    test::ScratchFolder root;
    root.put("opt/wine-stable/bin/wine");
    root.put("opt/wine-stable/lib/wine/i386-windows/ntdll.dll");
    root.put("opt/wine-stable/lib/wine/i386-unix/ntdll.so");
    root.folder("home/bin");
    std::filesystem::create_symlink(root.at("opt/wine-stable/bin/wine"), root.at("home/bin/wine"));
    const auto files = makeNativeFileReader();
    EXPECT_EQ(WineRuns32Bit(*files, test::utf8(root.at("home/bin/wine"))), true);
}
#endif

}  // namespace
}  // namespace obrisk::game
