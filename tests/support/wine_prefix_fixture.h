// A Wine prefix of the test's own at ~/.wine, with C: and Z:, the game at C:\quake2\quake2.exe
// (no execute bit, as unzipped), and a `wine` of the test's own first on PATH.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/native_system.h"
#include "support/temp_dir.h"
#include "support/windows_program_bytes.h"

namespace obrisk::test {

class WinePrefixTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("HOME", (tmp.path() / "home").c_str(), 1);
        ::unsetenv("WINEPREFIX");
        std::filesystem::create_directories(prefix / "dosdevices");
        writeFile(prefix / "system.reg", "WINE REGISTRY Version 2\n");
        std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
        std::filesystem::create_directory_symlink("/", prefix / "dosdevices/z:");
        writeFile(game / "quake2.exe", windowsProgram());
        path = std::getenv("PATH");
        ::setenv("PATH", (tmp.str() + "/bin:/usr/bin:/bin").c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", path.c_str(), 1);
        ::chdir("/");
    }
    // The `wine` on PATH: a shell script of `body`.
    void wine(const std::string& body) {
        writeFile(tmp.path() / "bin/wine", "#!/bin/sh\n" + body, true);
    }

    TempDir tmp;
    std::filesystem::path prefix = tmp.path() / "home/.wine";
    std::filesystem::path game = prefix / "drive_c/quake2";
    std::string path;
    std::unique_ptr<System> system = makeNativeSystem();
};

}  // namespace obrisk::test
