// The windows' descriptions: one row per id, the focus order, places and names.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "launch/dmflags.h"
#include "windows/forms/form1_description.h"
#include "windows/forms/form2_description.h"
#include "windows/forms/installed_maps_description.h"
#include "windows/forms/save_setup_description.h"
#include "windows/forms/setups_description.h"

namespace obrisk::forms {
namespace {

using C1 = Form1Control;
using C2 = Form2Control;
using CS = SaveSetupControl;
using CL = SetupsControl;
using CM = InstalledMapsControl;

bool inside(const TwipsRect& inner, const TwipsRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

template <class Id>
std::vector<Id> focusOrder(const FormDescription<Id>& form) {
    std::vector<const ControlDescription<Id>*> focusable;
    for (const auto& c : form.controls) {
        if (takesFocus(c.kind) && c.tabIndex >= 0) focusable.push_back(&c);
    }
    std::sort(focusable.begin(), focusable.end(),
              [](auto* a, auto* b) { return a->tabIndex < b->tabIndex; });
    std::vector<Id> ids;
    for (const auto* c : focusable) ids.push_back(c->id);
    return ids;
}

template <class Id>
void expectWellFormed(const FormDescription<Id>& form, int count) {
    ASSERT_EQ(static_cast<int>(form.controls.size()), count);
    std::set<int> tabs;
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        const auto& c = form.controls[i];
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(static_cast<std::size_t>(c.id), i) << "rows stand in the order of their ids";
        EXPECT_FALSE(c.name.empty());
        if (c.tabIndex >= 0) {
            EXPECT_TRUE(tabs.insert(c.tabIndex).second) << "tab position twice";
        }
        if (takesFocus(c.kind)) {
            EXPECT_GE(c.tabIndex, 0) << "focusable but not in the order";
        }
        if (c.kind == ControlKind::Menu || c.kind == ControlKind::MenuEntry) continue;
        // The Windows edition keeps typed characters from the dialog manager's mnemonic search.
        EXPECT_EQ(c.caption.find('&'), std::string::npos) << "a mnemonic outside the menus";
        EXPECT_TRUE(inside(c.at, {0, 0, form.clientWidth, form.clientHeight}));
        if (c.within) {
            const auto& frame = describedControl(form, *c.within);
            EXPECT_EQ(frame.kind, ControlKind::Frame);
            EXPECT_TRUE(inside(c.at, frame.at)) << "outside " << frame.name;
            EXPECT_LT(static_cast<int>(*c.within), static_cast<int>(c.id))
                << "a frame stands before what it holds";
        }
    }
}

TEST(FormDescription, EveryWindowIsWellFormed) {
    expectWellFormed(form1(), kForm1ControlCount);
    expectWellFormed(form2(), kForm2ControlCount);
    expectWellFormed(saveSetupForm(), kSaveSetupControlCount);
    expectWellFormed(setupsForm(), kSetupsControlCount);
    expectWellFormed(installedMaps(), kInstalledMapsControlCount);
}

// A dialog names each control to a screen reader, and has one button for Enter and one for
// Escape.
template <class Id>
void expectDialog(const FormDescription<Id>& form, Id defaultButton, Id cancelButton) {
    EXPECT_EQ(form.border, Border::FixedDialog);
    for (const auto& c : form.controls) {
        SCOPED_TRACE(std::string(c.name));
        if (takesFocus(c.kind)) {
            EXPECT_FALSE(c.accessibleName.empty() && c.caption.empty());
        }
        EXPECT_EQ(c.defaultButton, c.id == defaultButton);
        EXPECT_EQ(c.cancelButton, c.id == cancelButton);
        if (c.kind == ControlKind::PushButton) {
            EXPECT_EQ(c.events, Events{Click});
        }
    }
}

TEST(FormDescription, TheSetupDialogs) {
    EXPECT_EQ(saveSetupForm().name, "Form3");
    EXPECT_EQ(saveSetupForm().caption, "Save Setup As");
    EXPECT_EQ(saveSetupForm().clientWidth, 3600);
    EXPECT_EQ(saveSetupForm().clientHeight, 1404);
    EXPECT_EQ(saveSetupForm().initialFocus, CS::txtName);
    expectDialog(saveSetupForm(), CS::cmdOK, CS::cmdCancel);
    EXPECT_EQ(focusOrder(saveSetupForm()),
              (std::vector<CS>{CS::txtName, CS::cmdOK, CS::cmdCancel}));
    const auto& name = describedControl(saveSetupForm(), CS::txtName);
    EXPECT_EQ(name.maxLength, 64);
    EXPECT_EQ(name.accessibleName, "Setup Name");
    EXPECT_EQ(name.labelledBy, CS::Label1);
    EXPECT_EQ(describedControl(saveSetupForm(), CS::Label1).caption, "Setup Name");
    EXPECT_EQ(describedControl(saveSetupForm(), CS::cmdOK).caption, "OK");
    EXPECT_EQ(describedControl(saveSetupForm(), CS::cmdCancel).caption, "Cancel");

    EXPECT_EQ(setupsForm().name, "Form4");
    EXPECT_EQ(setupsForm().caption, "Setups");
    EXPECT_EQ(setupsForm().initialFocus, CL::lstSetups);
    expectDialog(setupsForm(), CL::cmdLoad, CL::cmdClose);
    EXPECT_EQ(focusOrder(setupsForm()),
              (std::vector<CL>{CL::lstSetups, CL::cmdLoad, CL::cmdDelete, CL::cmdClose}));
    const auto& list = describedControl(setupsForm(), CL::lstSetups);
    EXPECT_EQ(list.kind, ControlKind::ListBox);
    EXPECT_TRUE(takesFocus(list.kind));
    EXPECT_EQ(list.accessibleName, "Setups");
    EXPECT_EQ(list.events, Events{0});
    EXPECT_EQ(describedControl(setupsForm(), CL::cmdLoad).caption, "Load");
    EXPECT_EQ(describedControl(setupsForm(), CL::cmdDelete).caption, "Delete");
    EXPECT_EQ(describedControl(setupsForm(), CL::cmdClose).caption, "Close");
}

TEST(FormDescription, TheInstalledMapsWindow) {
    EXPECT_EQ(installedMaps().caption, "Installed Maps");
    EXPECT_EQ(installedMaps().initialFocus, CM::lstMaps);
    expectDialog(installedMaps(), CM::cmdAdd, CM::cmdClose);
    EXPECT_EQ(focusOrder(installedMaps()),
              (std::vector<CM>{CM::lstMaps, CM::cmdAdd, CM::cmdClose}));
    const auto& list = describedControl(installedMaps(), CM::lstMaps);
    EXPECT_EQ(list.kind, ControlKind::ListBox);
    EXPECT_EQ(list.accessibleName, "Installed Maps");
    EXPECT_EQ(list.labelledBy, CM::Label1);
    EXPECT_EQ(describedControl(installedMaps(), CM::cmdAdd).caption, "Add to Map List");
    EXPECT_EQ(describedControl(installedMaps(), CM::cmdClose).caption, "Close");
}

TEST(FormDescription, TheWindows) {
    EXPECT_EQ(form1().name, "Form1");
    EXPECT_EQ(form1().caption, "Obrisk Launch 1.2 FINAL");
    EXPECT_EQ(form1().border, Border::FixedSingle);
    EXPECT_EQ(pixels(form1().clientWidth, 96), 512);
    EXPECT_EQ(pixels(form1().clientHeight, 96), 487);
    EXPECT_EQ(pixels(form1().clientWidth, 144), 768);
    EXPECT_EQ(form1().initialFocus, C1::Command1);
    EXPECT_EQ(form2().name, "Form2");
    EXPECT_EQ(form2().caption, "Add/Remove Map");
    EXPECT_EQ(form2().border, Border::Sizable);
    EXPECT_EQ(form2().clientWidth, 2604);
    EXPECT_EQ(form2().clientHeight, 2628);
    EXPECT_EQ(form2().initialFocus, C2::txtNewMap);
}

TEST(FormDescription, TheMainWindowsFocusOrder) {
    std::vector<C1> expected{C1::Command1,     C1::txtPath, C1::cmbMap,    C1::cmbBotSkill,
                             C1::txtComLine,   C1::cmdSet,  C1::cmbBotNum, C1::chkTeamPlay,
                             C1::chkAutoSkill, C1::Combo1};
    for (const std::int16_t i :
         {1, 2, 8, 4, 256, 4096, 2048, 1024, 512, 64, 16, 8192, 16384, 6, 128, 32}) {
        expected.push_back(*dmflagsControl(i));
    }
    for (const C1 c :
         {C1::Command2, C1::Command4, C1::Command3, C1::cmbTimeL, C1::cmbFragL, C1::Command5}) {
        expected.push_back(c);
    }
    for (const std::int16_t i : {71, 70, 72}) expected.push_back(*dmflagsControl(i));
    expected.push_back(C1::chkClose);
    EXPECT_EQ(focusOrder(form1()), expected);
}

TEST(FormDescription, TheMapManagersFocusOrder) {
    EXPECT_EQ(focusOrder(form2()),
              (std::vector<C2>{C2::txtNewMap, C2::cmdAddMap, C2::Map2Remove, C2::Command1}));
    EXPECT_EQ(describedControl(form2(), C2::Label1).tabIndex, 1);
    EXPECT_FALSE(takesFocus(describedControl(form2(), C2::Label1).kind));
}

TEST(FormDescription, EveryDmflagsRowHasItsBox) {
    std::set<C1> boxes;
    for (const auto& row : DmflagsTable) {
        SCOPED_TRACE(row.controlIndex);
        const auto id = dmflagsControl(row.controlIndex);
        ASSERT_TRUE(id);
        EXPECT_TRUE(boxes.insert(*id).second);
        EXPECT_EQ(dmflagsIndex(*id), row.controlIndex);
        const auto& c = describedControl(form1(), *id);
        EXPECT_EQ(c.kind, ControlKind::CheckBox);
        EXPECT_EQ(c.name, "dmflags");
        EXPECT_EQ(c.index, row.controlIndex);
        EXPECT_EQ(c.caption, row.caption);
        EXPECT_EQ(c.events, Events{Click});
        const bool ctf = row.controlIndex >= 70 && row.controlIndex <= 72;
        EXPECT_EQ(c.within, ctf ? C1::Frame11 : C1::Frame8);
    }
    EXPECT_FALSE(dmflagsControl(3));
    EXPECT_FALSE(dmflagsIndex(C1::chkClose));
}

struct Row {
    C1 id;
    ControlKind kind;
    std::string_view caption;
    TwipsRect at;
    std::string_view accessibleName;
    std::optional<C1> labelledBy;
    Events events;
    std::size_t items;
};

TEST(FormDescription, TheMainWindowsControls) {
    using K = ControlKind;
    const Row rows[] = {
        {C1::Command1, K::PushButton, "LAUNCH!", {120, 360, 252, 1692}, "", {}, Click, 0},
        {C1::cmbMap,
         K::ComboBox,
         "base1",
         {720, 480, 972, 288},
         "Map",
         C1::Frame2,
         Click | LostFocus,
         0},
        {C1::cmbBotNum,
         K::ComboBox,
         "0",
         {2040, 480, 612, 288},
         "# of Bots",
         C1::Frame6,
         Click | Change | LostFocus,
         25},
        {C1::cmbBotSkill,
         K::ComboBox,
         "1",
         {3000, 480, 612, 288},
         "Bot Skill",
         C1::Frame3,
         Click | Change | LostFocus,
         4},
        {C1::Frame7, K::Frame, "", {4320, 360, 1572, 1212}, "Teamplay", C1::chkTeamPlay, 0, 0},
        {C1::chkTeamPlay,
         K::CheckBox,
         " Teamplay",
         {4320, 360, 1212, 492},
         "",
         {},
         Click | MouseUp,
         0},
        {C1::Combo1,
         K::ComboBox,
         "2",
         {4680, 1080, 492, 288},
         "Players per Team",
         C1::Label2,
         0,
         12},
        {C1::cmbTimeL,
         K::ComboBox,
         "0",
         {1800, 960, 492, 288},
         "TimeLimit",
         C1::Frame9,
         Click | Change,
         12},
        {C1::cmbFragL,
         K::ComboBox,
         "0",
         {3360, 960, 492, 288},
         "FragLimit",
         C1::Frame10,
         Click | Change,
         12},
        {C1::txtPath,
         K::TextBox,
         "",
         {960, 1560, 1812, 372},
         "Quake II Directory",
         C1::Frame1,
         0,
         0},
        {C1::chkClose, K::CheckBox, "Close on Launch", {1080, 2160, 1692, 252}, "", {}, 0, 0},
        {C1::txtComLine,
         K::MultiLineTextBox,
         "",
         {240, 3120, 6732, 612},
         "Current Command Line",
         C1::Frame4,
         0,
         0},
        {C1::Frame4,
         K::Frame,
         "Current Command Line (You may edit this box if you want to add/change things by hand)",
         {120, 2760, 6972, 1092},
         "",
         {},
         0,
         0},
        {C1::mnuFileQuit, K::MenuEntry, "&Quit", {}, "", {}, Click, 0},
        {C1::mnuHelpAbout, K::MenuEntry, "&About", {}, "", {}, Click, 0},
    };
    for (const Row& r : rows) {
        const auto& c = describedControl(form1(), r.id);
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(c.kind, r.kind);
        EXPECT_EQ(c.caption, r.caption);
        EXPECT_EQ(c.at.left, r.at.left);
        EXPECT_EQ(c.at.top, r.at.top);
        EXPECT_EQ(c.at.width, r.at.width);
        EXPECT_EQ(c.at.height, r.at.height);
        EXPECT_EQ(c.accessibleName, r.accessibleName);
        EXPECT_EQ(c.labelledBy, r.labelledBy);
        EXPECT_EQ(c.events, r.events);
        EXPECT_EQ(c.items.size(), r.items);
    }
    EXPECT_EQ(describedControl(form1(), C1::cmbBotNum).items.back(), "24");
    EXPECT_EQ(describedControl(form1(), C1::cmbTimeL).items.front(), "10");
    EXPECT_EQ(describedControl(form1(), C1::chkClose).check, kChecked);
    EXPECT_EQ(describedControl(form1(), C1::Command1).cursor, Cursor::Crosshair);
    const auto& notice = describedControl(form1(), C1::lblCTF);
    EXPECT_FALSE(notice.visible);
    ASSERT_TRUE(notice.textColour);
    EXPECT_EQ(notice.textColour->red, 255);
    EXPECT_EQ(notice.textColour->green, 0);
    EXPECT_EQ(notice.textColour->blue, 0);
    EXPECT_EQ(describedControl(form1(), C1::mnuFile).caption, "&File");
    EXPECT_EQ(describedControl(form1(), C1::mnuFileQuit).within, C1::mnuFile);
    EXPECT_EQ(describedControl(form1(), C1::mnuHelpAbout).within, C1::mnuHelp);
}

TEST(FormDescription, TheMapManagersControls) {
    EXPECT_EQ(describedControl(form2(), C2::Label1).caption, " Map Name");
    EXPECT_EQ(describedControl(form2(), C2::txtNewMap).accessibleName, "Map Name");
    EXPECT_EQ(describedControl(form2(), C2::txtNewMap).labelledBy, C2::Label1);
    EXPECT_EQ(describedControl(form2(), C2::Map2Remove).accessibleName, "Map to Remove");
    EXPECT_EQ(describedControl(form2(), C2::cmdAddMap).caption, "Add");
    EXPECT_EQ(describedControl(form2(), C2::Command1).caption, "Remove");
    EXPECT_EQ(describedControl(form2(), C2::Command1).events, Events{Click});
    const auto& line = describedControl(form2(), C2::Line1);
    EXPECT_EQ(line.kind, ControlKind::Line);
    EXPECT_EQ(line.at.left + line.at.width, 2400);
    EXPECT_EQ(line.at.height, 0);
}

}  // namespace
}  // namespace obrisk::forms
