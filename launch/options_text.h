// The main window's options as a setup, or the remembered last game, keeps them: one value of
// text, so that the whole set is written as one change. Its form, one option after another,
// each ended by a semicolon (shown here a line each):
//
//     v=1;
//     map=q2ctf1;
//     timelimit=20;
//     fraglimit=0;
//     teamplay=1;
//     perteam=4;
//     bots=7;
//     skill=3;
//     autoskill=0;
//     close=1;
//     ctf=1;
//     dmflags1=0;
//     dmflags2=1;
//     ...            one for each of the 19 dmflags boxes, by control index
//
// The texts stand exactly as the boxes held them, with % written %25, ; %3B, a line feed %0A
// and a carriage return %0D. Check values are 0 or 1; `ctf` is whether the CTF notice showed.
// No line break: the settings file would store each as an escape, which costs every read of
// the file a little, and the file may hold 999 setups.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "launch/check_value.h"
#include "launch/dmflags.h"

namespace obrisk {

struct KeptOptions {
    std::string map, timeLimit, fragLimit, perTeam, bots, skill;
    CheckValue teamplay = kUnchecked, autoSkill = kUnchecked, close = kChecked;
    DmflagsBoxes dmflags;
    bool ctfNotice = false;
};

// What a stored text gives back: each option it holds a value for that its control can hold;
// the others are absent, and their controls stay as they are.
struct StoredOptions {
    std::optional<std::string> map, timeLimit, fragLimit, perTeam, bots, skill;
    std::optional<CheckValue> teamplay, autoSkill, close;
    DmflagsBoxes dmflags;  // only the boxes it holds a value for
    std::optional<bool> ctfNotice;
};

std::string OptionsText(const KeptOptions& options);
StoredOptions ParseOptionsText(std::string_view text);

}  // namespace obrisk
