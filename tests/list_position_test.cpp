#include "windows/forms/list_position.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace obrisk::forms {
namespace {

TEST(ListPosition, ATextStandsOnTheFirstItemEqualToItInLetterCaseToo) {
    const std::vector<std::string> items{"base1", "Q2CTF9", "power1", "power1"};
    const auto at = [&](std::string_view text) {
        return PositionOf(text, static_cast<int>(items.size()),
                          [&](int i) { return items[static_cast<std::size_t>(i)]; });
    };
    EXPECT_EQ(at("base1"), 0);
    EXPECT_EQ(at("power1"), 2);
    EXPECT_EQ(at("q2ctf9"), -1);
    EXPECT_EQ(at("base"), -1);
    EXPECT_EQ(at(""), -1);
}

TEST(ListPosition, AnArrowMovesOneItemAndNotPastEitherEndOrUpFromNone) {
    struct Case {
        int position, count;
        bool down;
        std::optional<int> expected;
    } const cases[] = {
        {-1, 3, true, 0},
        {-1, 3, false, std::nullopt},
        {0, 3, false, std::nullopt},
        {1, 3, true, 2},
        {2, 3, true, std::nullopt},
        {2, 3, false, 1},
        {-1, 0, true, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArrowTarget(c.position, c.count, c.down), c.expected)
            << c.position << (c.down ? " down" : " up");
    }
}

}  // namespace
}  // namespace obrisk::forms
