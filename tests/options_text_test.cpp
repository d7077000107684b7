#include "launch/options_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    const KeptOptions back = ParseOptionsText(OptionsText(o));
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
    const KeptOptions o = ParseOptionsText(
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

    const KeptOptions none = ParseOptionsText("");
    EXPECT_FALSE(none.map);
    EXPECT_TRUE(none.dmflags.empty());
}

// The texts as the launcher has always written them, byte for byte, for options of every kind.
constexpr std::string_view kNoFlags =
    "dmflags1=0;dmflags2=0;dmflags4=0;dmflags8=0;dmflags16=0;dmflags32=0;dmflags64=0;"
    "dmflags128=0;dmflags256=0;dmflags512=0;dmflags1024=0;dmflags2048=0;dmflags4096=0;"
    "dmflags8192=0;dmflags16384=0;dmflags6=0;dmflags70=0;dmflags71=0;dmflags72=0;";

KeptOptions FirstStart() {
    KeptOptions o;
    o.map = "base1";
    o.timeLimit = "0";
    o.fragLimit = "0";
    o.perTeam = "2";
    o.bots = "0";
    o.skill = "1";
    o.teamplay = kUnchecked;
    o.autoSkill = kUnchecked;
    o.close = kChecked;
    o.ctfNotice = false;
    for (const auto& row : DmflagsTable) o.dmflags[row.controlIndex] = kUnchecked;
    return o;
}

TEST(OptionsText, IsWrittenAsItAlwaysWas) {
    struct Case {
        const char* what;
        KeptOptions options;
        std::string text;
    };
    std::vector<Case> cases;
    cases.push_back({"a first start", FirstStart(),
                     "v=1;map=base1;timelimit=0;fraglimit=0;teamplay=0;perteam=2;bots=0;skill=1;"
                     "autoskill=0;close=1;ctf=0;" +
                         std::string(kNoFlags)});
    KeptOptions ctf = FirstStart();
    ctf.map = "q2ctf1";
    ctf.timeLimit = "20";
    ctf.perTeam = "4";
    ctf.bots = "7";
    ctf.skill = "3";
    ctf.teamplay = kChecked;
    ctf.autoSkill = kChecked;
    ctf.close = kUnchecked;
    ctf.ctfNotice = true;
    ctf.dmflags[1] = kChecked;
    ctf.dmflags[6] = kChecked;
    ctf.dmflags[16384] = kChecked;
    ctf.dmflags[72] = kChecked;
    cases.push_back({"every kind set", ctf,
                     "v=1;map=q2ctf1;timelimit=20;fraglimit=0;teamplay=1;perteam=4;bots=7;"
                     "skill=3;autoskill=1;close=0;ctf=1;dmflags1=1;dmflags2=0;dmflags4=0;"
                     "dmflags8=0;dmflags16=0;dmflags32=0;dmflags64=0;dmflags128=0;dmflags256=0;"
                     "dmflags512=0;dmflags1024=0;dmflags2048=0;dmflags4096=0;dmflags8192=0;"
                     "dmflags16384=1;dmflags6=1;dmflags70=0;dmflags71=0;dmflags72=1;"});
    KeptOptions texts = FirstStart();
    texts.map = "a;b%c\r\nd=e %3B\xff";
    texts.timeLimit = "";
    texts.fragLimit = " 10 ";
    texts.perTeam = "%";
    texts.bots = ";;";
    texts.skill = "x=y";
    cases.push_back({"texts that need escapes", texts,
                     "v=1;map=a%3Bb%25c%0D%0Ad=e %253B\xff;timelimit=;fraglimit= 10 ;"
                     "teamplay=0;perteam=%25;bots=%3B%3B;skill=x=y;autoskill=0;close=1;ctf=0;" +
                         std::string(kNoFlags)});
    KeptOptions grayed = FirstStart();
    grayed.teamplay = kGrayed;
    grayed.autoSkill = kGrayed;
    grayed.close = kGrayed;
    grayed.dmflags[4] = kGrayed;
    cases.push_back({"grayed boxes are not set", grayed,
                     "v=1;map=base1;timelimit=0;fraglimit=0;teamplay=0;perteam=2;bots=0;skill=1;"
                     "autoskill=0;close=0;ctf=0;" +
                         std::string(kNoFlags)});
    KeptOptions boxes = FirstStart();
    boxes.dmflags = {{8, kChecked}, {3, kChecked}, {99, kChecked}, {-1, kChecked}};
    cases.push_back({"boxes missing or outside the table", boxes,
                     "v=1;map=base1;timelimit=0;fraglimit=0;teamplay=0;perteam=2;bots=0;skill=1;"
                     "autoskill=0;close=1;ctf=0;dmflags1=0;dmflags2=0;dmflags4=0;dmflags8=1;"
                     "dmflags16=0;dmflags32=0;dmflags64=0;dmflags128=0;dmflags256=0;"
                     "dmflags512=0;dmflags1024=0;dmflags2048=0;dmflags4096=0;dmflags8192=0;"
                     "dmflags16384=0;dmflags6=0;dmflags70=0;dmflags71=0;dmflags72=0;"});
    for (const Case& c : cases) EXPECT_EQ(OptionsText(c.options), c.text) << c.what;
}

// Every option of a text as read, "-" where it is absent.
template <typename Options>
std::string Read(const Options& o) {
    std::string out;
    const auto text = [&](std::string_view name, const std::optional<std::string>& v) {
        out.append(name).append(v ? "=[" + *v + "] " : "=- ");
    };
    const auto check = [&](std::string_view name, const auto& v) {
        out.append(name).append(v ? "=" + std::to_string(*v) + " " : "=- ");
    };
    text("map", o.map);
    text("timelimit", o.timeLimit);
    text("fraglimit", o.fragLimit);
    check("teamplay", o.teamplay);
    text("perteam", o.perTeam);
    text("bots", o.bots);
    text("skill", o.skill);
    check("autoskill", o.autoSkill);
    check("close", o.close);
    check("ctf", o.ctfNotice);
    out += "dmflags";
    for (const auto& [index, value] : o.dmflags) {
        out += " " + std::to_string(index) + ":" + std::to_string(value);
    }
    return out;
}

TEST(OptionsText, IsReadAsItAlwaysWas) {
    const std::string none =
        "map=- timelimit=- fraglimit=- teamplay=- perteam=- bots=- skill=- "
        "autoskill=- close=- ctf=- dmflags";
    const std::pair<std::string, std::string> cases[] = {
        {"", none},
        {";;;", none},
        {"v=1;map=base1;timelimit=0;fraglimit=0;teamplay=0;perteam=2;bots=0;skill=1;"
         "autoskill=0;close=1;ctf=0;" +
             std::string(kNoFlags),
         "map=[base1] timelimit=[0] fraglimit=[0] teamplay=0 perteam=[2] bots=[0] skill=[1] "
         "autoskill=0 close=1 ctf=0 dmflags 1:0 2:0 4:0 6:0 8:0 16:0 32:0 64:0 70:0 71:0 72:0 "
         "128:0 256:0 512:0 1024:0 2048:0 4096:0 8192:0 16384:0"},
        // The version is not looked at; options may come in any order, the last one without
        // its semicolon.
        {"close=0;v=2;ctf=1;skill=4;map=q2dm1",
         "map=[q2dm1] timelimit=- fraglimit=- teamplay=- perteam=- bots=- skill=[4] "
         "autoskill=- close=0 ctf=1 dmflags"},
        // Escapes; a name is everything before the first "=".
        {"map=a%3Bb%25c%0D%0A;timelimit=x=y;fraglimit=%3b;perteam=%41;bots=%;skill=%2",
         "map=[a;b%c\r\n] timelimit=[x=y] fraglimit=- teamplay=- perteam=- bots=- skill=- "
         "autoskill=- close=- ctf=- dmflags"},
        // Names are matched exactly.
        {"MAP=a; map=b;map =c;=d;map;Timelimit=1;dmflags=1;dmflags3=1;dmflags-1=1;"
         "dmflags1x=1;dmflags+2=1;dmflags99999999999=1;dmflags 4=1;fraglimit=;skill=",
         "map=- timelimit=- fraglimit=[] teamplay=- perteam=- bots=- skill=[] autoskill=- "
         "close=- ctf=- dmflags"},
        // A box's control index may have leading zeros.
        {"dmflags01=1;dmflags0072=0;dmflags6=1",
         "map=- timelimit=- fraglimit=- teamplay=- perteam=- bots=- skill=- autoskill=- "
         "close=- ctf=- dmflags 1:1 6:1 72:0"},
        // Check values are 0 or 1 alone.
        {"teamplay=2;autoskill=01;close= 1;ctf=yes;dmflags1=2;dmflags2=;dmflags4=1 ", none},
        // A later value replaces an earlier one; one that cannot be read at all (a bad escape)
        // leaves it; a check that its box cannot hold clears teamplay, autoskill and close but
        // leaves ctf and the dmflags boxes.
        {"map=a;map=b;timelimit=5;timelimit=%zz;teamplay=1;teamplay=2;autoskill=1;"
         "autoskill=%;close=1;close=;ctf=1;ctf=2;dmflags1=1;dmflags1=3;dmflags2=1;dmflags2=0",
         "map=[b] timelimit=[5] fraglimit=- teamplay=- perteam=- bots=- skill=- autoskill=1 "
         "close=- ctf=1 dmflags 1:1 2:0"},
    };
    for (const auto& [text, read] : cases) EXPECT_EQ(Read(ParseOptionsText(text)), read) << text;
}

}  // namespace
}  // namespace obrisk
