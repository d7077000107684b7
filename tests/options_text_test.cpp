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

TEST(OptionsText, IsOneLineAnOptionWithTheTextsEscaped) {
    const std::string text = OptionsText(Sample());
    EXPECT_TRUE(
        text.starts_with("v=1\nmap=my map; 100%25 [x]=y%0D%0Az\ntimelimit=20\n"
                         "fraglimit=\nteamplay=1\nperteam=4\nbots=7\nskill=3\n"
                         "autoskill=0\nclose=0\nctf=1\ndmflags1=0\ndmflags2=1\n"))
        << text;
    EXPECT_TRUE(text.ends_with("dmflags70=0\ndmflags71=0\ndmflags72=1\n")) << text;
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
        "v=1\nmap=base2\nteamplay=2\nautoskill=yes\nclose=1\nctf=\ndmflags1=1\ndmflags3=1\n"
        "dmflags72=-1\ndmflags4x=1\nskill=%zz\nbots\nfuture=7\n\ntimelimit=5");
    EXPECT_EQ(o.map, "base2");
    EXPECT_EQ(o.timeLimit, "5");  // the last line needs no line feed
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
