// The main window's option values, one field per control, texts exactly as the controls hold them.
#pragma once

#include <string>

#include "launch/check_value.h"
#include "launch/dmflags.h"

namespace obrisk {

struct LaunchOptions {
    std::string txtPath;
    std::string cmbMap;
    std::string cmbTimeL;
    std::string cmbFragL;
    CheckValue chkTeamPlay = kUnchecked;
    std::string cmbBotNum;
    std::string cmbBotSkill;
    CheckValue chkAutoSkill = kUnchecked;
    CheckValue chkClose = kUnchecked;
    DmflagsBoxes dmflags;
};

}  // namespace obrisk
