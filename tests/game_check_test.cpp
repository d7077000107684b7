// What "LAUNCH!" asks before it starts a game the game's folder or the line would fail, on real
// folders the tests make.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>

#include "launch/command_line.h"
#include "launch/launcher.h"
#include "platform/file_reader.h"
#include "support/first_start.h"
#include "support/recording_system.h"
#include "support/temp_dir.h"

namespace obrisk {
namespace {

constexpr std::uint16_t k32 = 0x14c, k64 = 0x8664;

std::string peFile(std::uint16_t machine) {
    std::string b(0x80, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    b[60] = 0x40;
    b.replace(0x40, 4, std::string("PE\0\0", 4));
    b[0x44] = static_cast<char>(machine & 0xff);
    b[0x45] = static_cast<char>(machine >> 8);
    return b;
}

void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i) & 0xff);
}

std::string pakFile(const std::vector<std::string>& names) {
    std::string p = "PACK";
    put32(p, 12);
    put32(p, static_cast<std::uint32_t>(64 * names.size()));
    for (const std::string& n : names) {
        std::string name = n;
        name.resize(56, '\0');
        p += name;
        put32(p, 12);
        put32(p, 0);
    }
    return p;
}

class GameCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = tmp.str() + "/q2/";
        test::writeFile(dir + "quake2.exe", peFile(k32));
        test::writeFile(dir + "baseq2/pak0.pak", pakFile({"maps/base1.bsp", "pics/x.pcx"}));
        test::writeFile(dir + "baseq2/maps/q2dm1.bsp", "");
        test::writeFile(dir + "obrisk/gamex86.dll", peFile(k32));
        FoundProgram p;
        p.file = p.named = dir + "quake2.exe";
        p.windowsProgram = true;
        p.machine = k32;
        sys.found = p;
        sys.reader = reader.get();
    }

    std::string line(std::string map = "base1") const {
        LaunchOptions o = test::FirstStart(dir);
        o.cmbMap = std::move(map);
        return CommandLine(o, dir, 0);
    }

    std::vector<std::string> findings(const std::string& l, const std::string& composed = {}) {
        sys.found->gameLine = l;
        FoundProgram p = *sys.found;
        p.line = l;
        return check.findings(p, dir, composed.empty() ? dir : composed, sys);
    }

    std::string quotedPath(const std::string& rest) const { return "\"" + dir + rest + "\""; }

    test::TempDir tmp;
    std::string dir;
    std::unique_ptr<FileReader> reader = makeNativeFileReader();
    RecordingSystem sys;
    GameCheck check;
};

TEST_F(GameCheckTest, ASoundFolderRaisesNoFinding) {
    EXPECT_EQ(findings(line()), std::vector<std::string>{});
    EXPECT_EQ(findings(line("q2dm1")), std::vector<std::string>{});      // a loose map
    EXPECT_EQ(findings(line("demo1.dm2")), std::vector<std::string>{});  // played, not loaded
}

TEST_F(GameCheckTest, EachThingTheGameCouldNotUseIsOneLine) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<std::string()> line;
        std::function<std::string()> finding;
    };
    const Case cases[] = {
        {"no mod library", [&] { fs::remove(dir + "obrisk/gamex86.dll"); }, [&] { return line(); },
         [&] {
             return quotedPath("obrisk/gamex86.dll") +
                    " is missing: the game would start without the Obrisk bots.";
         }},
        {"a library in release wins",
         [&] { test::writeFile(dir + "release/gamex86.dll", peFile(k32)); }, [&] { return line(); },
         [&] {
             return "The game would load " + quotedPath("release/gamex86.dll") +
                    " instead of the Obrisk bots in " + quotedPath("obrisk/gamex86.dll") + ".";
         }},
        {"a map not installed", [] {}, [&] { return line("q2dm9"); },
         [&] {
             return "The map \"q2dm9\" is not installed in " + quotedPath("obrisk") + " or " +
                    quotedPath("baseq2") +
                    " (in their pak files or maps folders): the game would stop at its console.";
         }},
        {"a map cut", [] {}, [&] { return line("my-map"); },
         [] {
             return std::string(
                 "The game would read the map \"my-map\" only up to \"-\", as \"my\".");
         }},
        {"a bad pak", [&] { test::writeFile(dir + "baseq2/pak1.pak", "JUNKJUNKJUNK"); },
         [&] { return line(); },
         [&] {
             return quotedPath("baseq2/pak1.pak") +
                    " is not a pak file: the game would stop at start.";
         }},
        {"a 64-bit library", [&] { test::writeFile(dir + "obrisk/gamex86.dll", peFile(k64)); },
         [&] { return line(); },
         [&] {
             return quotedPath("obrisk/gamex86.dll") + " is a 64-bit library and " +
                    quotedPath("quake2.exe") + " a 32-bit program: the game cannot load it.";
         }},
    };
    for (const auto& c : cases) {
        SetUp();
        c.change();
        const std::string expected = c.finding();
        EXPECT_EQ(findings(c.line()), std::vector<std::string>{expected}) << c.what;
        fs::remove_all(dir);
    }
}

TEST_F(GameCheckTest, TheLineItselfIsMeasuredAsTheGameReadsIt) {
    std::string many = line();
    for (int i = 0; i < 10; ++i) many += " +set x" + std::to_string(i) + " y";
    const auto tooMany = findings(many);
    ASSERT_EQ(tooMany.size(), 1u);
    // 26 words of the composed line and 30 more: the 50th is the "y" of the eighth "+set".
    EXPECT_EQ(tooMany[0],
              "The command line has 56 words after the program: the game would "
              "ignore every word after the 49th, from \"y\".");

    const std::string longWord(130, 'a');
    EXPECT_EQ(findings(line() + " +set x " + longWord),
              (std::vector<std::string>{
                  "The word of 130 characters that begins \"" + longWord.substr(0, 24) +
                  "\" is too long for the game (127 at most): it would read it as empty."}));

    // A hand edit that gives the game a folder it would split.
    const auto split =
        findings(dir + "quake2.exe +set basedir C:\\GOG Games\\Quake II\\ +map base1");
    ASSERT_EQ(split.size(), 1u);
    EXPECT_TRUE(
        split[0].starts_with("The game cannot read the base folder of this command line, "
                             "from \"C:\\GOG\""))
        << split[0];
}

TEST_F(GameCheckTest, OnlyTheTypedDirectoryIsCheckedForAnotherProgram) {
    std::filesystem::remove(dir + "obrisk/gamex86.dll");
    sys.found->file = sys.found->named = dir + "q2pro.exe";
    EXPECT_EQ(findings(line()), std::vector<std::string>{});
    EXPECT_EQ(findings(line(), "c:\\old\\"),
              (std::vector<std::string>{"The command line was composed with the Quake II "
                                        "directory \"c:\\old\\\"; \"Set\" puts \"" +
                                        dir + "\" into it."}));
}

TEST_F(GameCheckTest, YesStartsTheLineExactlyAndNoStartsNothing) {
    std::filesystem::remove(dir + "obrisk/gamex86.dll");
    const LaunchOptions o = test::FirstStart(dir, kUnchecked);
    const std::string l = line();
    for (const bool yes : {false, true}) {
        sys.calls.clear();
        std::vector<std::string> asked;
        int agreed = 0;
        const LaunchCheck ask{check,
                              [&](std::string_view q) {
                                  asked.emplace_back(q);
                                  return yes;
                              },
                              [&] { ++agreed; }};
        sys.found->gameLine = l;
        EXPECT_EQ(LaunchGame(o, l, dir, sys, &ask), "");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], quotedPath("obrisk/gamex86.dll") +
                                " is missing: the game would start without the Obrisk bots.\n\n"
                                "Start the game anyway?");
        const std::vector<std::string> started{"cd " + dir, "drive " + dir.substr(0, 3),
                                               "start 3 " + l};
        EXPECT_EQ(sys.calls, yes ? started : std::vector<std::string>{});
        EXPECT_EQ(agreed, yes ? 1 : 0);  // the options are kept only for a start that goes ahead
    }
}

TEST_F(GameCheckTest, ASoundLaunchAsksNothing) {
    const LaunchOptions o = test::FirstStart(dir, kUnchecked);
    bool asked = false, agreed = false;
    const LaunchCheck ask{check, [&](std::string_view) { return asked = true; },
                          [&] { agreed = true; }};
    sys.found->gameLine = line();
    EXPECT_EQ(LaunchGame(o, line(), dir, sys, &ask), "");
    EXPECT_FALSE(asked);
    EXPECT_TRUE(agreed);
    EXPECT_EQ(sys.calls.back(), "start 3 " + line());
}

TEST_F(GameCheckTest, AnUnreadableFolderIsNoFinding) {
    std::filesystem::remove_all(dir + "baseq2");
    EXPECT_EQ(findings(line("q2dm9")), std::vector<std::string>{});
}

}  // namespace
}  // namespace obrisk
