// The main window's controls with their captions, lists, places, focus order and events.
#include "windows/forms/form1_description.h"

#include <array>
#include <string_view>

#include "launch/dmflags.h"

namespace obrisk::forms {
namespace {

using C = Form1Control;
using K = ControlKind;
using Control = ControlDescription<Form1Control>;

inline constexpr std::string_view kBotNumbers[] = {
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12",
    "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24"};
inline constexpr std::string_view kSkills[] = {"0", "1", "2", "3"};
inline constexpr std::string_view kPlayersPerTeam[] = {"1", "2", "3", "4",  "5",  "6",
                                                       "7", "8", "9", "10", "11", "12"};
inline constexpr std::string_view kLimits[] = {"10", "20", "30", "40",  "50",  "60",
                                               "70", "80", "90", "100", "110", "120"};

// Where each dmflags box stands, by control index, in the order of its id.
struct DmflagsPlace {
    std::int16_t index;
    Form1Control id;
    TwipsRect at;
    Form1Control within;
};
inline constexpr DmflagsPlace kDmflagsPlaces[] = {
    {1, C::dmflags1, {480, 4200, 1092, 372}, C::Frame8},
    {2, C::dmflags2, {480, 4560, 1332, 372}, C::Frame8},
    {4, C::dmflags4, {5880, 4200, 1092, 372}, C::Frame8},
    {8, C::dmflags8, {4680, 5040, 1092, 372}, C::Frame8},
    {16, C::dmflags16, {480, 4920, 1092, 372}, C::Frame8},
    {32, C::dmflags32, {3360, 4200, 972, 372}, C::Frame8},
    {64, C::dmflags64, {3360, 4680, 1092, 372}, C::Frame8},
    {128, C::dmflags128, {480, 5400, 1092, 372}, C::Frame8},
    {256, C::dmflags256, {2040, 5040, 1092, 372}, C::Frame8},
    {512, C::dmflags512, {2040, 4080, 1092, 372}, C::Frame8},
    {1024, C::dmflags1024, {2040, 4560, 1092, 372}, C::Frame8},
    {2048, C::dmflags2048, {3360, 5160, 1092, 372}, C::Frame8},
    {4096, C::dmflags4096, {480, 5760, 1092, 372}, C::Frame8},
    {8192, C::dmflags8192, {4680, 4200, 1092, 372}, C::Frame8},
    {16384, C::dmflags16384, {4680, 4560, 1092, 372}, C::Frame8},
    {6, C::dmflags6, {480, 6120, 1092, 372}, C::Frame8},
    {70, C::dmflags70, {4800, 5880, 972, 372}, C::Frame11},
    {71, C::dmflags71, {2040, 6000, 1092, 372}, C::Frame11},
    {72, C::dmflags72, {3240, 5880, 1452, 492}, C::Frame11},
};

// The Tab key's way through the window.
inline constexpr Form1Control kTabOrder[] = {
    C::Command1,   C::txtPath,     C::cmbMap,       C::cmbBotSkill, C::txtComLine,   C::cmdSet,
    C::cmbBotNum,  C::chkTeamPlay, C::chkAutoSkill, C::Combo1,      C::dmflags1,     C::dmflags2,
    C::dmflags8,   C::dmflags4,    C::dmflags256,   C::dmflags4096, C::dmflags2048,  C::dmflags1024,
    C::dmflags512, C::dmflags64,   C::dmflags16,    C::dmflags8192, C::dmflags16384, C::dmflags6,
    C::dmflags128, C::dmflags32,   C::Command2,     C::Command4,    C::Command3,     C::cmbTimeL,
    C::cmbFragL,   C::Command5,    C::dmflags71,    C::dmflags70,   C::dmflags72,    C::chkClose,
};

constexpr int tabIndexOf(Form1Control id) {
    for (std::size_t i = 0; i < std::size(kTabOrder); ++i) {
        if (kTabOrder[i] == id) return static_cast<int>(i);
    }
    return -1;
}

constexpr std::string_view captionOf(std::int16_t index) {
    for (const auto& row : DmflagsTable) {
        if (row.controlIndex == index) return row.caption;
    }
    return {};
}

constexpr Control control(Form1Control id, ControlKind kind, std::string_view name,
                          std::string_view caption, TwipsRect at) {
    Control s{id, kind, name};
    s.caption = caption;
    s.at = at;
    s.tabIndex = tabIndexOf(id);
    return s;
}

constexpr Control within(Control s, Form1Control frame) {
    s.within = frame;
    return s;
}

constexpr Control combo(Form1Control id, std::string_view name, std::string_view text,
                        std::span<const std::string_view> items, TwipsRect at,
                        std::string_view accessible, Form1Control label, Events events) {
    Control s = control(id, K::ComboBox, name, text, at);
    s.items = items;
    s.accessibleName = accessible;
    s.labelledBy = label;
    s.within = label;  // the frame that names it, save where a label does
    s.events = events;
    return s;
}

constexpr Control button(Form1Control id, std::string_view name, std::string_view caption,
                         TwipsRect at) {
    Control s = control(id, K::PushButton, name, caption, at);
    s.events = Click;
    return s;
}

constexpr Control check(Form1Control id, std::string_view name, std::string_view caption,
                        TwipsRect at, Events events, CheckValue value = kUnchecked) {
    Control s = control(id, K::CheckBox, name, caption, at);
    s.events = events;
    s.check = value;
    return s;
}

constexpr Control menu(Form1Control id, ControlKind kind, std::string_view name,
                       std::string_view caption, std::optional<Form1Control> in, Events events) {
    Control s{id, kind, name};
    s.caption = caption;
    s.within = in;
    s.events = events;
    return s;
}

constexpr auto buildControls() {
    std::array<Control, kForm1ControlCount> t{};
    const auto put = [&t](const Control& s) { t[static_cast<std::size_t>(s.id)] = s; };

    Control launch = button(C::Command1, "Command1", "LAUNCH!", {120, 360, 252, 1692});
    launch.cursor = Cursor::Crosshair;
    put(launch);
    put(control(C::Frame2, K::Frame, "Frame2", "Map", {600, 240, 1212, 612}));
    put(combo(C::cmbMap, "cmbMap", "base1", {}, {720, 480, 972, 288}, "Map", C::Frame2,
              Click | LostFocus));
    put(control(C::Frame6, K::Frame, "Frame6", "# of Bots", {1920, 240, 852, 612}));
    put(combo(C::cmbBotNum, "cmbBotNum", "0", kBotNumbers, {2040, 480, 612, 288}, "# of Bots",
              C::Frame6, Click | Change | LostFocus));
    put(control(C::Frame3, K::Frame, "Frame3", "Bot Skill", {2880, 240, 852, 612}));
    put(combo(C::cmbBotSkill, "cmbBotSkill", "1", kSkills, {3000, 480, 612, 288}, "Bot Skill",
              C::Frame3, Click | Change | LostFocus));
    put(control(C::Frame5, K::Frame, "Frame5", "Toggles", {4080, 120, 1932, 2052}));
    // No caption of its own: " Teamplay" stands over its top-left corner in its place.
    Control teamGroup =
        within(control(C::Frame7, K::Frame, "Frame7", "", {4320, 360, 1572, 1212}), C::Frame5);
    teamGroup.accessibleName = "Teamplay";
    teamGroup.labelledBy = C::chkTeamPlay;
    put(teamGroup);
    put(within(
        check(C::chkTeamPlay, "chkTeamPlay", " Teamplay", {4320, 360, 1212, 492}, Click | MouseUp),
        C::Frame5));
    put(within(control(C::Label2, K::Label, "Label2", "Players per Team", {4440, 840, 1332, 252}),
               C::Frame7));
    put(within(combo(C::Combo1, "Combo1", "2", kPlayersPerTeam, {4680, 1080, 492, 288},
                     "Players per Team", C::Label2, 0),
               C::Frame7));
    put(within(
        check(C::chkAutoSkill, "chkAutoSkill", "Bot Auto Skill", {4320, 1680, 1212, 372}, Click),
        C::Frame5));
    put(button(C::Command2, "Command2", "Add / Remove Maps", {6240, 240, 1212, 492}));
    put(button(C::Command4, "Command4", "Edit bots.cfg", {6240, 840, 1212, 252}));
    put(button(C::Command5, "Command5", "Edit Maps.txt", {6240, 1200, 1212, 252}));
    put(button(C::Command3, "Command3", "View Obrisk Bot Readme.txt", {6240, 1560, 1212, 612}));
    put(control(C::Frame9, K::Frame, "Frame9", "TimeLimit", {600, 840, 1812, 492}));
    put(combo(C::cmbTimeL, "cmbTimeL", "0", kLimits, {1800, 960, 492, 288}, "TimeLimit", C::Frame9,
              Click | Change));
    put(control(C::Frame10, K::Frame, "Frame10", "FragLimit", {2520, 840, 1452, 492}));
    put(combo(C::cmbFragL, "cmbFragL", "0", kLimits, {3360, 960, 492, 288}, "FragLimit", C::Frame10,
              Click | Change));
    put(control(C::Frame1, K::Frame, "Frame1", "Quake II Directory", {600, 1320, 3132, 732}));
    Control path =
        within(control(C::txtPath, K::TextBox, "txtPath", "", {960, 1560, 1812, 372}), C::Frame1);
    path.accessibleName = "Quake II Directory";
    path.labelledBy = C::Frame1;
    put(path);
    put(within(button(C::cmdSet, "cmdSet", "Set", {3000, 1560, 492, 372}), C::Frame1));
    put(check(C::chkClose, "chkClose", "Close on Launch", {1080, 2160, 1692, 252}, 0, kChecked));
    Control notice = control(C::lblCTF, K::Label, "lblCTF", "Obrisk Will Start in CTF Mode!",
                             {720, 2520, 2172, 252});
    notice.visible = false;
    notice.textColour = Rgb{255, 0, 0};
    put(notice);
    put(control(C::Frame4, K::Frame, "Frame4",
                "Current Command Line (You may edit this box if you want to add/change things "
                "by hand)",
                {120, 2760, 6972, 1092}));
    Control line = within(
        control(C::txtComLine, K::MultiLineTextBox, "txtComLine", "", {240, 3120, 6732, 612}),
        C::Frame4);
    line.accessibleName = "Current Command Line";
    line.labelledBy = C::Frame4;
    put(line);
    put(control(C::Frame8, K::Frame, "Frame8", "Options (dmflags)", {360, 3960, 6732, 2652}));
    put(within(control(C::Frame11, K::Frame, "Frame11", "CTF options", {1920, 5640, 4452, 852}),
               C::Frame8));
    for (const auto& place : kDmflagsPlaces) {
        Control box = within(check(place.id, "dmflags", captionOf(place.index), place.at, Click),
                             place.within);
        box.index = place.index;
        put(box);
    }
    put(menu(C::mnuFile, K::Menu, "mnuFile", "&File", std::nullopt, 0));
    Control remember = menu(C::mnuFileRemember, K::MenuEntry, "mnuFileRemember",
                            "&Remember Options", C::mnuFile, Click);
    remember.checkable = true;
    put(remember);
    put(menu(C::mnuFileSaveAs, K::MenuEntry, "mnuFileSaveAs", "Save Setup &As...", C::mnuFile,
             Click));
    put(menu(C::mnuFileSetups, K::MenuEntry, "mnuFileSetups", "&Setups...", C::mnuFile, Click));
    put(menu(C::mnuFileFind, K::MenuEntry, "mnuFileFind", "&Find Quake II...", C::mnuFile, Click));
    put(menu(C::mnuFileMaps, K::MenuEntry, "mnuFileMaps", "Installed &Maps...", C::mnuFile, Click));
    put(menu(C::mnuFileSep1, K::MenuEntry, "mnuFileSep1", "-", C::mnuFile, 0));
    put(menu(C::mnuFileQuit, K::MenuEntry, "mnuFileQuit", "&Quit", C::mnuFile, Click));
    put(menu(C::mnuHelp, K::Menu, "mnuHelp", "&Help", std::nullopt, 0));
    put(menu(C::mnuHelpAbout, K::MenuEntry, "mnuHelpAbout", "&About", C::mnuHelp, Click));
    return t;
}

inline constexpr auto kControls = buildControls();

}  // namespace

std::optional<Form1Control> dmflagsControl(std::int16_t index) {
    for (const auto& place : kDmflagsPlaces) {
        if (place.index == index) return place.id;
    }
    return std::nullopt;
}

std::optional<std::int16_t> dmflagsIndex(Form1Control id) {
    for (const auto& place : kDmflagsPlaces) {
        if (place.id == id) return place.index;
    }
    return std::nullopt;
}

const FormDescription<Form1Control>& form1() {
    static constexpr FormDescription<Form1Control> description{
        "Form1",  "Obrisk Launch 1.2 FINAL", 7680, 7308, Border::FixedSingle, C::Command1,
        kControls};
    return description;
}

}  // namespace obrisk::forms
