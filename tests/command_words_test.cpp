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

}  // namespace
}  // namespace obrisk
