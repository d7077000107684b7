// The yardstick for the Windows edition's start-up: a window of the system's own controls in
// the launcher's exact layout at 96 dpi (each control at its twips place, in the launcher's
// z-order, with the same texts, lists, font and menus, and the same manifest), with none of the
// launcher's settings, logic, subclassing or painting of its own.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include "bench/bare_win32.h"

namespace {

// WinMain's switch turns the kind into a window class and style: Button, Check and Frame are all
// BUTTON windows told apart by style bits, Text and Lines are both EDIT. A kind without a case
// there would come out as a plain push button.
enum Kind { Button, Check, Frame, Combo, Text, Lines, Label };

// Rows fill the fields by position, so a row that sets a late field must give the earlier ones
// too: Close on Launch passes nullptr for items to reach checked.
struct Control {
    Kind kind;
    const wchar_t* text;
    // In twips from the corner of the window's client area, also for what lies in a frame, because
    // every control is a direct child of the window and the frames are only its siblings.
    int left, top, width, height;
    // A Combo row must have a list and the list must end in nullptr: the loop that fills the box
    // tests the entries, not this pointer, and has no count.
    const wchar_t* const* items = nullptr;
    bool checked = false, hidden = false;
};

const wchar_t* const kMaps[] = {
    L"base1",  L"base2",  L"mintro", L"power1", L"q2ctf1",  L"q2ctf2",   L"q2ctf3", L"q2ctf4",
    L"crdm1",  L"ikdm1",  L"mpq1",   L"q2dm1",  L"q2dm2",   L"q2dm3",    L"q2dm4",  L"q2dm5",
    L"q2dm6",  L"q2dm7",  L"q2dm8",  L"base3",  L"train",   L"bunk1",    L"ware1",  L"ware2",
    L"jail1",  L"jail2",  L"jail3",  L"jail4",  L"jail5",   L"security", L"mine1",  L"mine2",
    L"mine3",  L"mine4",  L"fact1",  L"fact2",  L"fact3",   L"power1",   L"power2", L"cool1",
    L"waste1", L"waste2", L"waste3", L"biggun", L"hangar1", L"hangar2",  L"lab",    L"Command",
    L"strike", L"space1", L"city1",  L"city2",  L"city3",   L"boss1",    L"boss2",  nullptr};
const wchar_t* const kBots[] = {L"0",  L"1",  L"2",  L"3",  L"4",  L"5",  L"6",  L"7",   L"8",
                                L"9",  L"10", L"11", L"12", L"13", L"14", L"15", L"16",  L"17",
                                L"18", L"19", L"20", L"21", L"22", L"23", L"24", nullptr};
const wchar_t* const kSkills[] = {L"0", L"1", L"2", L"3", nullptr};
const wchar_t* const kPerTeam[] = {L"1", L"2", L"3",  L"4",  L"5",  L"6",   L"7",
                                   L"8", L"9", L"10", L"11", L"12", nullptr};
const wchar_t* const kLimits[] = {L"10", L"20", L"30",  L"40",  L"50",  L"60",  L"70",
                                  L"80", L"90", L"100", L"110", L"120", nullptr};

// In the order the launcher makes them: what takes the focus in Tab order, then the frames and
// labels, inner ones first, so that what lies within a frame stands over it.
const Control kControls[] = {
    {Button, L"LAUNCH!", 120, 360, 252, 1692},
    {Text, L"c:\\quake2\\", 960, 1560, 1812, 372},
    {Combo, L"base1", 720, 480, 972, 288, kMaps},
    {Combo, L"1", 3000, 480, 612, 288, kSkills},
    {Lines,
     L"c:\\quake2\\quake2.exe +set basedir c:\\quake2\\ +set gamedir obrisk +set game obrisk "
     L"+timelimit 0 +fraglimit 0 +teamplay 0 +set bot_num 0 +skill 1 +dmflags 0 "
     L"+bot_auto_skill 0 +map base1",
     240, 3120, 6732, 612},
    {Button, L"Set", 3000, 1560, 492, 372},
    {Combo, L"0", 2040, 480, 612, 288, kBots},
    {Check, L" Teamplay", 4320, 360, 1212, 492},
    {Check, L"Bot Auto Skill", 4320, 1680, 1212, 372},
    {Combo, L"2", 4680, 1080, 492, 288, kPerTeam},
    {Check, L"No Health", 480, 4200, 1092, 372},
    {Check, L"No Powerups", 480, 4560, 1332, 372},
    {Check, L"No Falling Damage", 4680, 5040, 1092, 372},
    {Check, L"Weapons Stay", 5880, 4200, 1092, 372},
    {Check, L"No Friendly Fire", 2040, 5040, 1092, 372},
    {Check, L"Allow Exit", 480, 5760, 1092, 372},
    {Check, L"No Armor", 3360, 5160, 1092, 372},
    {Check, L"Force Respawn", 2040, 4560, 1092, 372},
    {Check, L"Spawn Farthest", 2040, 4080, 1092, 372},
    {Check, L"Teams By Skin", 3360, 4680, 1092, 372},
    {Check, L"Instant Powerups", 480, 4920, 1092, 372},
    {Check, L"Infinite Ammo", 4680, 4200, 1092, 372},
    {Check, L"Quad Drop", 4680, 4560, 1092, 372},
    {Check, L"Fixed FOV", 480, 6120, 1092, 372},
    {Check, L"Teams by Model", 480, 5400, 1092, 372},
    {Check, L"Same Map", 3360, 4200, 972, 372},
    {Button, L"Add / Remove Maps", 6240, 240, 1212, 492},
    {Button, L"Edit bots.cfg", 6240, 840, 1212, 252},
    {Button, L"View Obrisk Bot Readme.txt", 6240, 1560, 1212, 612},
    {Combo, L"0", 1800, 960, 492, 288, kLimits},
    {Combo, L"0", 3360, 960, 492, 288, kLimits},
    {Button, L"Edit Maps.txt", 6240, 1200, 1212, 252},
    {Check, L"CTF Forced Join", 2040, 6000, 1092, 372},
    {Check, L"Armor Protect", 4800, 5880, 972, 372},
    {Check, L"CTF No Tech Powerups", 3240, 5880, 1452, 492},
    {Check, L"Close on Launch", 1080, 2160, 1692, 252, nullptr, true},
    {Frame, L"CTF options", 1920, 5640, 4452, 852},
    {Frame, L"Options (dmflags)", 360, 3960, 6732, 2652},
    {Frame,
     L"Current Command Line (You may edit this box if you want to add/change things by hand)", 120,
     2760, 6972, 1092},
    {Label, L"Obrisk Will Start in CTF Mode!", 720, 2520, 2172, 252, nullptr, false, true},
    {Frame, L"Quake II Directory", 600, 1320, 3132, 732},
    {Frame, L"FragLimit", 2520, 840, 1452, 492},
    {Frame, L"TimeLimit", 600, 840, 1812, 492},
    {Label, L"Players per Team", 4440, 840, 1332, 252},
    {Frame, L"", 4320, 360, 1572, 1212},
    {Frame, L"Toggles", 4080, 120, 1932, 2052},
    {Frame, L"Bot Skill", 2880, 240, 852, 612},
    {Frame, L"# of Bots", 1920, 240, 852, 612},
    {Frame, L"Map", 600, 240, 1212, 612},
};

// Laid out for 96 dpi, where the benchmarks run.
int px(int twips) {
    // At 96 dpi a pixel is 1440 / 96 = 15 twips. Adding 7 first rounds to the nearest pixel: 492
    // twips are 32.8 pixels and give 499 / 15 = 33, where plain division would give 32. This holds
    // from zero up, as division truncates towards zero.
    return (twips + 7) / 15;
}

// The popups belong to the bar once appended with MF_POPUP, and the bar to the window created with
// it, so destroying the window frees all three. Ids 1 to 5 arrive as WM_COMMAND, which windowProc
// passes on, so choosing an item has no effect.
HMENU menuBar() {
    HMENU bar = ::CreateMenu(), file = ::CreatePopupMenu(), help = ::CreatePopupMenu();
    ::AppendMenuW(file, MF_STRING, 1, L"&Remember Options");
    ::AppendMenuW(file, MF_STRING, 2, L"Save Setup &As...");
    ::AppendMenuW(file, MF_STRING, 3, L"&Setups...");
    ::AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(file, MF_STRING, 4, L"&Quit");
    ::AppendMenuW(help, MF_STRING, 5, L"&About");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"&Help");
    return bar;
}

LRESULT CALLBACK windowProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    // Closing the window leads here through DefWindowProcW, which answers WM_CLOSE by destroying
    // it. The posted WM_QUIT is what ends RunMessages; without it the process would wait on with
    // no window.
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(w, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE self, HINSTANCE, LPSTR, int) {
    bench::RegisterBareClass(self, windowProc, L"BareWindow");

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    // The client area is to be 512 by 487 pixels. AdjustWindowRectEx grows the rectangle outwards
    // by the caption, the borders and, for TRUE, one menu row, which leaves left and top negative,
    // so the outer size is taken as differences.
    RECT frame{0, 0, px(7680), px(7308)};
    ::AdjustWindowRectEx(&frame, style, TRUE, 0);
    HWND window = ::CreateWindowExW(0, L"BareWindow", L"Bare Window", style, CW_USEDEFAULT,
                                    CW_USEDEFAULT, frame.right - frame.left,
                                    frame.bottom - frame.top, nullptr, menuBar(), self, nullptr);
    // WM_SETFONT hands over no ownership: the controls all draw with this one font, so it must
    // live until the message loop is done.
    HFONT font = bench::MakeDialogFont();

    int id = 100;
    // A new child goes to the bottom of the z-order, so the order of rows is the stacking order:
    // moving a frame up the table would put it over the controls inside it.
    for (const Control& k : kControls) {
        const wchar_t* cls = L"BUTTON";
        DWORD own = 0, ex = 0;
        int height = px(k.height);
        switch (k.kind) {
            case Button:
                own = BS_PUSHBUTTON | WS_TABSTOP;
                break;
            case Check:
                own = BS_AUTOCHECKBOX | BS_MULTILINE | WS_TABSTOP;
                break;
            case Frame:
                own = BS_GROUPBOX;
                break;
            case Combo:
                cls = L"COMBOBOX";
                own = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
                // Windows counts the list in the height given to a drop-down combo box: 288 twips
                // make 19 pixels, and 104 more give 123.
                height += 8 * 13;  // the dropped list's eight items
                break;
            case Text:
                cls = L"EDIT";
                own = ES_AUTOHSCROLL | WS_TABSTOP;
                ex = WS_EX_CLIENTEDGE;
                break;
            case Lines:
                cls = L"EDIT";
                own = ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_WANTRETURN | WS_HSCROLL |
                      WS_TABSTOP;
                ex = WS_EX_CLIENTEDGE;
                break;
            case Label:
                cls = L"STATIC";
                own = SS_NOPREFIX;
                break;
        }
        // A hidden row still gets its window, so making it is part of what is measured, but
        // nothing here shows it later.
        const DWORD visible = k.hidden ? 0 : WS_VISIBLE;
        HWND h = ::CreateWindowExW(
            ex, cls, k.kind == Combo ? L"" : k.text, WS_CHILD | WS_CLIPSIBLINGS | visible | own,
            px(k.left), px(k.top), px(k.width), height, window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), self, nullptr);
        ::SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // The text goes into the edit field and need not match an entry: the limit boxes show 0
        // though their list starts at 10.
        if (k.kind == Combo) {
            for (const wchar_t* const* item = k.items; *item; ++item) {
                ::SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(*item));
            }
            ::SetWindowTextW(h, k.text);
        }
        if (k.checked) ::SendMessageW(h, BM_SETCHECK, BST_CHECKED, 0);
    }
    ::ShowWindow(window, SW_SHOW);

    // By the time this returns through WM_QUIT, the window and its children are destroyed, so no
    // control still uses the font.
    const int code = bench::RunMessages();
    ::DeleteObject(font);
    return code;
}
