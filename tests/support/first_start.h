// The main window's state on a first start, and the command line it composes, written out once
// for every test that starts from there.
#pragma once

#include <string>

#include "launch/launch_options.h"

namespace obrisk::test {

inline const std::string kFirstLine =
    "c:\\quake2\\quake2.exe +set basedir c:\\quake2\\ +set gamedir obrisk +set game obrisk "
    "+timelimit 0 +fraglimit 0 +teamplay 0 +set bot_num 0 +skill 1 +dmflags 0 +bot_auto_skill 0 "
    "+map base1";

// The options of a first start, with the Quake II directory `dir` and "Close on Launch" as
// given (checked, as at a real first start, unless a test must stay alive).
inline LaunchOptions FirstStart(std::string dir = "c:\\quake2\\", CheckValue close = kChecked) {
    LaunchOptions o;
    o.txtPath = std::move(dir);
    o.cmbMap = "base1";
    o.cmbTimeL = "0";
    o.cmbFragL = "0";
    o.cmbBotNum = "0";
    o.cmbBotSkill = "1";
    o.chkClose = close;
    for (const auto& row : DmflagsTable) o.dmflags[row.controlIndex] = kUnchecked;
    return o;
}

}  // namespace obrisk::test
