// The main window's options as a setup, or the remembered last game, keeps them: one value of
// text, so that the whole set is written as one change. Its form, one option after another,
// each ended by a semicolon: "v=1;map=q2ctf1;timelimit=20;...;dmflags1=0;dmflags2=1;...".
// The options and their order are KeptOptionsTable's; the dmflags boxes are one option each,
// named by control index.
//
// The texts stand exactly as the boxes held them, with % written %25, ; %3B, a line feed %0A
// and a carriage return %0D. Check values are 0 or 1; `ctf` is whether the CTF notice showed.
// No line break: the settings file would store each as an escape, which costs every read of
// the file a little, and the file may hold 999 setups.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "launch/check_value.h"
#include "launch/dmflags.h"

namespace obrisk {

// The options of a text, or of the window to be written as one: each that has a value; an
// absent one leaves its control as it is.
struct KeptOptions {
    std::optional<std::string> map, timeLimit, fragLimit, perTeam, bots, skill;
    std::optional<CheckValue> teamplay, autoSkill, close;
    DmflagsBoxes dmflags;  // only the boxes with a value
    std::optional<bool> ctfNotice;
};

// An option's kind is the field that holds it: a box's text (any text), a check box (0 or 1),
// whether a notice shows (0 or 1), or the dmflags boxes (0 or 1 each).
using TextField = std::optional<std::string> KeptOptions::*;
using CheckField = std::optional<CheckValue> KeptOptions::*;
using ShownField = std::optional<bool> KeptOptions::*;
using BoxesField = DmflagsBoxes KeptOptions::*;
using KeptField = std::variant<TextField, CheckField, ShownField, BoxesField>;

struct KeptOption {
    std::string_view name;  // in the text; a box's is this followed by its control index
    KeptField field;
};

inline constexpr std::array<KeptOption, 11> KeptOptionsTable{{
    {"map", &KeptOptions::map},
    {"timelimit", &KeptOptions::timeLimit},
    {"fraglimit", &KeptOptions::fragLimit},
    {"teamplay", &KeptOptions::teamplay},
    {"perteam", &KeptOptions::perTeam},
    {"bots", &KeptOptions::bots},
    {"skill", &KeptOptions::skill},
    {"autoskill", &KeptOptions::autoSkill},
    {"close", &KeptOptions::close},
    {"ctf", &KeptOptions::ctfNotice},
    {"dmflags", &KeptOptions::dmflags},
}};

// Every option of the table; one without a value as an empty text or an unchecked box.
std::string OptionsText(const KeptOptions& options);
// Each option the text holds a value for that its control can hold; what is not an option is
// passed over, so that a later version may add options that this one leaves.
KeptOptions ParseOptionsText(std::string_view text);
// One option of a text, NAME=VALUE with VALUE unescaped, as the text is read: false when NAME
// is no option or its control cannot hold VALUE.
bool ReadOption(KeptOptions& options, std::string_view name, std::string_view value);

}  // namespace obrisk
