#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/command_words.h"

namespace obrisk {
namespace {

using Words = std::vector<std::string>;

TEST(SplitWords, QuotesGroupAndBackslashesStayPlain) {
    const std::pair<const char*, Words> cases[] = {
        {"", {}},
        {" \t ", {}},
        {"a b\tc", {"a", "b", "c"}},
        {"  lead  trail  ", {"lead", "trail"}},
        {"c:\\quake2\\ +map x", {"c:\\quake2\\", "+map", "x"}},
        {"\"c:\\my games\\q2\\\" next", {"c:\\my games\\q2\\", "next"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\" x", {"", "x"}},
        {"\"open to the end", {"open to the end"}},
        {"$(rm -rf x) ;|&><*`", {"$(rm", "-rf", "x)", ";|&><*`"}},
    };
    for (const auto& [text, words] : cases) EXPECT_EQ(SplitWords(text), words) << text;
}

TEST(SplitWindowsArguments, BackslashesCountOnlyBeforeAQuote) {
    const std::pair<const char*, Words> cases[] = {
        {"", {}},
        {"+set basedir c:\\quake2\\ +map x", {"+set", "basedir", "c:\\quake2\\", "+map", "x"}},
        {"\"c:\\my games\\\\\" next", {"c:\\my games\\", "next"}},
        {"a\\\"b", {"a\"b"}},
        {"a\\\\\\\"b", {"a\\\"b"}},
        {"\"a\"\"b\" c", {"a\"b", "c"}},
        {"\"\" x", {"", "x"}},
        {"a\"b c\"d\te", {"ab cd", "e"}},
        {"\"open to the end", {"open to the end"}},
        {"\\\\server\\share", {"\\\\server\\share"}},
    };
    for (const auto& [text, words] : cases) EXPECT_EQ(SplitWindowsArguments(text), words) << text;
}

TEST(ReadCommandLine, KeepsTheLineAfterTheProgram) {
    const FindExecutable any = [](std::string_view name) -> Result<std::string> {
        if (name.ends_with(".exe\"") || name.ends_with(".exe") || name == "game") {
            return std::string(name);
        }
        return Result<std::string>::failure(std::string(name), "gone", Cause::NotFound);
    };
    for (const auto& [line, rest] : std::initializer_list<std::pair<const char*, const char*>>{
             {"c:\\q2\\quake2.exe +map \"a b\"", " +map \"a b\""},
             {"\"c:\\my q2\\quake2.exe\"\t+map x", "\t+map x"},
             {"  game", ""}}) {
        const auto c = ReadCommandLine(line, any);
        ASSERT_TRUE(c.ok()) << line;
        EXPECT_EQ(c.value().rest, rest) << line;
    }
}

class ReadCommandLineTest : public ::testing::Test {
  protected:
    std::set<std::string> executables;
    std::map<std::string, std::string> unrunnable;  // files that are there, and why they fail
    FindExecutable find = [this](std::string_view name) -> Result<std::string> {
        const std::string n(name);
        if (executables.count(n)) return "/resolved/" + n;
        if (unrunnable.count(n)) return Result<std::string>::failure(n, unrunnable.at(n));
        return Result<std::string>::failure(n, "No such file or directory", Cause::NotFound);
    };
};

TEST_F(ReadCommandLineTest, FindsAnUnquotedPathWithSpacesAsWindowsDoes) {
    executables = {"/g/my games/q2/quake2.exe", "/g/my"};
    // "/g/my" names a program too, perhaps a planted one: the longest that runs is the game.
    auto c = ReadCommandLine("/g/my games/q2/quake2.exe +map x", find);
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c.value().path, "/resolved//g/my games/q2/quake2.exe");

    executables = {"/g/my games/q2/quake2.exe"};
    c = ReadCommandLine("/g/my games/q2/quake2.exe +set basedir /g/my games/q2/ +map x", find);
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c.value().path, "/resolved//g/my games/q2/quake2.exe");
    EXPECT_EQ(c.value().argv, (Words{"/g/my games/q2/quake2.exe", "+set", "basedir", "/g/my",
                                     "games/q2/", "+map", "x"}));
}

TEST_F(ReadCommandLineTest, AQuotedProgramIsTakenWhole) {
    executables = {"/g/my games/quake2.exe"};
    const auto c =
        ReadCommandLine("\"/g/my games/quake2.exe\" +set basedir \"/g/my games/\"", find);
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c.value().argv, (Words{"/g/my games/quake2.exe", "+set", "basedir", "/g/my games/"}));
}

TEST_F(ReadCommandLineTest, ReportsTheFirstWordWhenNothingIsFound) {
    const auto missing = ReadCommandLine("/g/no such/quake2.exe +map x", find);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.failure().subject, "/g/no");
    EXPECT_EQ(missing.failure().reason, "No such file or directory");

    for (const char* empty : {"", "   ", "\t"}) {
        const auto r = ReadCommandLine(empty, find);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.failure().reason, "the command line is empty");
    }
}

TEST_F(ReadCommandLineTest, ReportsTheLongestCandidateThatNamesAFile) {
    struct Case {
        std::map<std::string, std::string> unrunnable;
        const char* line;
        const char* subject;
        const char* reason;
    };
    const Case cases[] = {
        {{{"/home/me/my q2/quake2.exe", "Permission denied"}},
         "/home/me/my q2/quake2.exe +set basedir /home/me/my q2/ +map x",
         "/home/me/my q2/quake2.exe",
         "Permission denied"},
        {{{"/g/my", "Is a directory"}, {"/g/my games/q2/quake2.exe", "Exec format error"}},
         "/g/my games/q2/quake2.exe +map x",
         "/g/my games/q2/quake2.exe",
         "Exec format error"},
        {{{"/g/my", "Permission denied"}},
         "/g/my games/q2/quake2.exe +map x",
         "/g/my",
         "Permission denied"},
        {{}, "/g/my games/q2/quake2.exe +map x", "/g/my", "No such file or directory"},
        // A quoted program is one candidate only.
        {{{"/g/my", "Permission denied"}},
         "\"/g/my games/quake2.exe\" +map x",
         "/g/my games/quake2.exe",
         "No such file or directory"},
    };
    for (const auto& c : cases) {
        unrunnable = c.unrunnable;
        const auto r = ReadCommandLine(c.line, find);
        ASSERT_FALSE(r.ok()) << c.line;
        EXPECT_EQ(r.failure().subject, c.subject) << c.line;
        EXPECT_EQ(r.failure().reason, c.reason) << c.line;
    }
}

TEST_F(ReadCommandLineTest, AQuoteInsideTheProgramWordJoinsIt) {
    executables = {"/g/a b", "/g/a"};
    const auto r = ReadCommandLine("/g/a\" b\" c", find);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().argv, (Words{"/g/a b", "c"}));
}

}  // namespace
}  // namespace obrisk
