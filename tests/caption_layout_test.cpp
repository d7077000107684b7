#include "windows/forms/caption_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace obrisk::forms {
namespace {

// A font of 6-pixel letters on lines 10 pixels high, in a box of the given size.
auto box(int width, int height) {
    return [width, height](std::string_view text, double closeUp) {
        int widest = 0, lines = 1, run = 0;
        for (const char c : text) {
            if (c == '\n') {
                ++lines;
                run = 0;
            } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                ++run;
            }
            widest = std::max(widest, run);
        }
        return widest * (6 - closeUp) <= width && lines * 10 <= height;
    };
}

TEST(CaptionLayout, ClosesUpAsLittleAsFitsThenStacksOnlyWhereItMay) {
    struct Case {
        const char* caption;
        int width, height;
        bool mayStack;
        CaptionLayout expected;
    } const cases[] = {
        {"Set", 18, 10, false, {false, 0, true}},
        {"Set", 16, 10, false, {false, 0.7, true}},    // 3 * 5.3 fits, 3 * 5.4 does not
        {"Set", 15, 10, false, {false, 1.0, true}},    // the most letters close up
        {"Set", 14, 10, false, {false, 0, false}},     // cut, at the font's own spacing
        {"LAUNCH!", 6, 70, true, {true, 0, true}},     // one letter a line
        {"LAUNCH!", 6, 60, true, {false, 0, false}},   // even stacked it is cut
        {"LAUNCH!", 6, 70, false, {false, 0, false}},  // a wide button never stacks
    };
    for (const Case& c : cases) {
        const CaptionLayout got = LayOutCaption(c.caption, c.mayStack, 0.1, box(c.width, c.height));
        EXPECT_EQ(got.stacked, c.expected.stacked) << c.caption << ' ' << c.width;
        EXPECT_NEAR(got.closeUpPixels, c.expected.closeUpPixels, 1e-9)
            << c.caption << ' ' << c.width;
        EXPECT_EQ(got.fits, c.expected.fits) << c.caption << ' ' << c.width;
    }
    // A front end that spaces letters in whole pixels goes straight to one.
    EXPECT_NEAR(LayOutCaption("Set", false, 1.0, box(16, 10)).closeUpPixels, 1.0, 1e-9);
}

TEST(CaptionLayout, MeasuresAFewTimesNotOnceAStep) {
    // Each measure lays the text out in a real font; a window has thirty captions to fit.
    for (const int width : {16, 15, 14}) {
        int measures = 0;
        const auto counted = [&, fits = box(width, 10)](std::string_view text, double closeUp) {
            ++measures;
            return fits(text, closeUp);
        };
        LayOutCaption("Set", false, 0.1, counted);
        EXPECT_LE(measures, 6) << width;
    }
}

TEST(CaptionLayout, AStackedCaptionIsOneCharacterALineWithoutItsSpaces) {
    EXPECT_EQ(StackedCaption("GO!"), "G\nO\n!");
    EXPECT_EQ(StackedCaption("A b"), "A\nb");
    EXPECT_EQ(StackedCaption("\xC3\xA9t\xC3\xA9"), "\xC3\xA9\nt\n\xC3\xA9");
    EXPECT_EQ(StackedCaption(""), "");
    EXPECT_TRUE(MayStackCaption(ControlKind::PushButton, 10, 11));
    EXPECT_FALSE(MayStackCaption(ControlKind::PushButton, 11, 11));
    EXPECT_FALSE(MayStackCaption(ControlKind::CheckBox, 10, 40));
}

}  // namespace
}  // namespace obrisk::forms
