#include "launch/options_text.h"

#include <gtest/gtest.h>

namespace obrisk {
namespace {

KeptOptions Sample() {
    KeptOptions o;
    o.map = "my map; 100% [x]=y\r\nz";
    o.timeLimit = "20";
    o.fragLimit = "";
    o.perTeam = "4";
    o.bots = "7";
    o.skill = "3";
    o.teamplay = kChecked;
    o.autoSkill = kUnchecked;
    o.close = kUnchecked;
    o.ctfNotice = true;
    for (const auto& row : DmflagsTable) o.dmflags[row.controlIndex] = kUnchecked;
    o.dmflags[2] = kChecked;
    o.dmflags[72] = kChecked;
    return o;
}

TEST(OptionsText, IsOneOptionAfterAnotherWithTheTextsEscaped) {
    const std::string text = OptionsText(Sample());
    EXPECT_TRUE(
        text.starts_with("v=1;map=my map%3B 100%25 [x]=y%0D%0Az;timelimit=20;"
                         "fraglimit=;teamplay=1;perteam=4;bots=7;skill=3;"
                         "autoskill=0;close=0;ctf=1;dmflags1=0;dmflags2=1;"))
        << text;
    EXPECT_TRUE(text.ends_with("dmflags70=0;dmflags71=0;dmflags72=1;")) << text;
}

TEST(OptionsText, ComesBackAsItWasStored) {
    const KeptOptions o = Sample();
    const StoredOptions back = ParseOptionsText(OptionsText(o));
    EXPECT_EQ(back.map, o.map);
    EXPECT_EQ(back.timeLimit, "20");
    EXPECT_EQ(back.fragLimit, "");
    EXPECT_EQ(back.perTeam, "4");
    EXPECT_EQ(back.bots, "7");
    EXPECT_EQ(back.skill, "3");
    EXPECT_EQ(back.teamplay, kChecked);
    EXPECT_EQ(back.autoSkill, kUnchecked);
    EXPECT_EQ(back.close, kUnchecked);
    EXPECT_EQ(back.ctfNotice, true);
    EXPECT_EQ(back.dmflags, o.dmflags);
}

TEST(OptionsText, AValueAControlCannotHoldOrNoValueLeavesThatOptionOut) {
    const StoredOptions o = ParseOptionsText(
        "v=1;map=base2;teamplay=2;autoskill=yes;close=1;ctf=;dmflags1=1;dmflags3=1;"
        "dmflags72=-1;dmflags4x=1;skill=%zz;bots;future=7;;timelimit=5");
    EXPECT_EQ(o.map, "base2");
    EXPECT_EQ(o.timeLimit, "5");  // the last option needs no semicolon
    EXPECT_FALSE(o.teamplay);
    EXPECT_FALSE(o.autoSkill);
    EXPECT_EQ(o.close, kChecked);
    EXPECT_FALSE(o.ctfNotice);
    EXPECT_FALSE(o.skill);
    EXPECT_FALSE(o.bots);
    EXPECT_FALSE(o.fragLimit);
    EXPECT_EQ(o.dmflags, (DmflagsBoxes{{1, kChecked}}));

    const StoredOptions none = ParseOptionsText("");
    EXPECT_FALSE(none.map);
    EXPECT_TRUE(none.dmflags.empty());
}

}  // namespace
}  // namespace obrisk
