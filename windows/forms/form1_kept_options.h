// Which of the main window's controls holds each remembered option, row by row as
// KeptOptionsTable lists the options: what the window keeps and puts back is read off both.
#pragma once

#include <array>

#include "launch/options_text.h"
#include "windows/forms/form1_description.h"

namespace obrisk::forms {

struct KeptControl {
    KeptField field;
    // The CTF notice's option is whether lblCTF shows; the dmflags options are the boxes
    // within Frame8, each found by its control index.
    Form1Control control;
};

inline constexpr std::array<KeptControl, KeptOptionsTable.size()> Form1KeptControls{{
    {&KeptOptions::map, Form1Control::cmbMap},
    {&KeptOptions::timeLimit, Form1Control::cmbTimeL},
    {&KeptOptions::fragLimit, Form1Control::cmbFragL},
    {&KeptOptions::teamplay, Form1Control::chkTeamPlay},
    {&KeptOptions::perTeam, Form1Control::Combo1},
    {&KeptOptions::bots, Form1Control::cmbBotNum},
    {&KeptOptions::skill, Form1Control::cmbBotSkill},
    {&KeptOptions::autoSkill, Form1Control::chkAutoSkill},
    {&KeptOptions::close, Form1Control::chkClose},
    {&KeptOptions::ctfNotice, Form1Control::lblCTF},
    {&KeptOptions::dmflags, Form1Control::Frame8},
}};

constexpr bool keptControlsFollowTheTable() {
    for (std::size_t i = 0; i < KeptOptionsTable.size(); ++i) {
        if (Form1KeptControls[i].field != KeptOptionsTable[i].field) return false;
    }
    return true;
}
static_assert(keptControlsFollowTheTable(), "a control for each remembered option, in its row");

}  // namespace obrisk::forms
