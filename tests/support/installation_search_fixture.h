// A home folder the test writes as Wine, Steam and the Linux launchers leave it: prefixes with
// their drive links, game folders with quake2.exe, paks and the bots' library.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "game/linux_places.h"
#include "support/game_fixture.h"

namespace obrisk::test {

inline constexpr std::uint16_t kI386 = 0x14c;

class HomeFolderTest : public ::testing::Test {
  protected:
    // Under the scratch folder's real path, as the search tells folders by theirs.
    std::string at(std::string_view relative) const { return base + "/" + std::string(relative); }
    std::string put(std::string_view relative, std::string_view bytes = "#!/bin/sh\n") {
        home.put(relative, bytes);
        return at(relative);
    }
    // A Wine prefix with c: at its drive_c and, where asked, z: at the root.
    std::string prefix(std::string_view relative, bool rootDrive = true,
                       std::string_view systemReg = "WINE REGISTRY Version 2\n") {
        const std::filesystem::path dosdevices = home.folder(std::string(relative) + "/dosdevices");
        home.folder(std::string(relative) + "/drive_c/windows");
        home.put(std::string(relative) + "/system.reg", systemReg);
        std::filesystem::create_directory_symlink("../drive_c", dosdevices / "c:");
        if (rootDrive) std::filesystem::create_directory_symlink("/", dosdevices / "z:");
        return at(relative);
    }
    // A game folder: quake2.exe, a pak of `maps` maps, and the bots where asked.
    std::string game(std::string_view relative, bool bots, int maps = 1,
                     std::string_view exe = "quake2.exe") {
        const std::string folder(relative);
        put(folder + "/" + std::string(exe), peBytes(kI386));
        std::vector<std::string> names;
        for (int i = 0; i < maps; ++i) names.push_back("maps/m" + std::to_string(i) + ".bsp");
        put(folder + "/baseq2/pak0.pak", pakWith(names));
        if (bots) put(folder + "/obrisk/gamex86.dll", peBytes(kI386));
        return at(relative);
    }
    void fifo(std::string_view relative) {
        std::filesystem::create_directories(home.at(relative).parent_path());
        ASSERT_EQ(::mkfifo(home.at(relative).c_str(), 0600), 0);
    }
    game::SearchPlaces places() const { return {base, at(".config"), at(".local/share"), {}, {}}; }

    ScratchFolder home;
    std::unique_ptr<FileReader> files = makeNativeFileReader();
    std::string base = files->resolve(home.str()).value();
};

}  // namespace obrisk::test
