// The main window, Form1, as data: its controls, menus, places and events.
#pragma once

#include <cstdint>
#include <optional>

#include "windows/forms/form_description.h"

namespace obrisk::forms {

// One id per control, in the order the window stacks them. The dmflags members are named by
// their control index.
enum class Form1Control : int {
    Command1,
    Frame2,
    cmbMap,
    Frame6,
    cmbBotNum,
    Frame3,
    cmbBotSkill,
    Frame5,
    Frame7,
    chkTeamPlay,
    Label2,
    Combo1,
    chkAutoSkill,
    Command2,
    Command4,
    Command5,
    Command3,
    Frame9,
    cmbTimeL,
    Frame10,
    cmbFragL,
    Frame1,
    txtPath,
    cmdSet,
    chkClose,
    lblCTF,
    Frame4,
    txtComLine,
    Frame8,
    Frame11,
    dmflags1,
    dmflags2,
    dmflags4,
    dmflags8,
    dmflags16,
    dmflags32,
    dmflags64,
    dmflags128,
    dmflags256,
    dmflags512,
    dmflags1024,
    dmflags2048,
    dmflags4096,
    dmflags8192,
    dmflags16384,
    dmflags6,
    dmflags70,
    dmflags71,
    dmflags72,
    mnuFile,
    mnuFileRemember,
    mnuFileSaveAs,
    mnuFileSetups,
    mnuFileFind,
    mnuFileMaps,
    mnuFileSep1,
    mnuFileQuit,
    mnuHelp,
    mnuHelpAbout,
};

inline constexpr int kForm1ControlCount = static_cast<int>(Form1Control::mnuHelpAbout) + 1;

// The dmflags box of a control index, and the index of a dmflags box.
std::optional<Form1Control> dmflagsControl(std::int16_t index);
std::optional<std::int16_t> dmflagsIndex(Form1Control id);

const FormDescription<Form1Control>& form1();

}  // namespace obrisk::forms
