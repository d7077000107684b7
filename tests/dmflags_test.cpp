#include <gtest/gtest.h>

#include "launch/dmflags.h"

namespace obrisk {
namespace {

DmflagsBoxes checked(std::initializer_list<std::int16_t> indexes) {
    DmflagsBoxes boxes;
    for (const auto& row : DmflagsTable) boxes[row.controlIndex] = kUnchecked;
    for (const auto i : indexes) boxes[i] = kChecked;
    return boxes;
}

double totalOf(const DmflagsBoxes& boxes) {
    return DmflagsTotal(flags(boxes));
}

TEST(Dmflags, TotalsOfTypicalSelections) {
    struct Case {
        std::initializer_list<std::int16_t> boxes;
        double total;
        const char* text;
    };
    const Case cases[] = {
        {{}, 0, "0"},
        {{6}, 32768, "32768"},
        {{72}, 524288, "524288"},
        {{16384, 6}, 49152, "49152"},
        {{16384, 6, 70, 71, 72}, 966656, "966656"},
        {{4, 16, 4096}, 4116, "4116"},
        {{1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 6, 70, 71, 72},
         983039,
         "983039"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(totalOf(checked(c.boxes)), c.total) << c.text;
        EXPECT_EQ(TotalText(totalOf(checked(c.boxes))), c.text);
    }
}

TEST(Dmflags, EachRowAloneGivesItsValue) {
    for (std::size_t i = 0; i < DmflagsTable.size(); ++i) {
        const PerFlagValues perFlag = flags(checked({DmflagsTable[i].controlIndex}));
        for (std::size_t j = 0; j < perFlag.size(); ++j) {
            EXPECT_EQ(perFlag[j], i == j ? DmflagsTable[i].value : 0.0) << DmflagsTable[j].caption;
        }
    }
}

TEST(Dmflags, TableHoldsTheNineteenBitsWithout65536) {
    double sum = 0;
    for (const auto& row : DmflagsTable) {
        EXPECT_NE(row.value, 65536);
        sum += row.value;
    }
    EXPECT_EQ(sum, 983039);
    EXPECT_EQ(DmflagsTable[6].caption, "Teams By Skin");
    EXPECT_EQ(DmflagsTable[7].caption, "Teams by Model");
}

TEST(Dmflags, OnlyExactlyOneCountsAndUnknownBoxesAreIgnored) {
    DmflagsBoxes boxes = checked({});
    boxes[4] = kGrayed;
    boxes[3] = kChecked;   // not a table index
    boxes[99] = kChecked;  // nor this
    boxes[-1] = kChecked;
    EXPECT_EQ(totalOf(boxes), 0);
    EXPECT_EQ(totalOf({}), 0);  // a box that is missing altogether counts as unchecked
}

TEST(Dmflags, TotalDependsOnlyOnTheCurrentBoxes) {
    DmflagsBoxes boxes = checked({2});
    const double before = totalOf(boxes);
    boxes[512] = kChecked;
    EXPECT_EQ(totalOf(boxes), before + 512);
    boxes[512] = kUnchecked;
    EXPECT_EQ(totalOf(boxes), before);
}

}  // namespace
}  // namespace obrisk
