// The main window in native controls: built from its description, its frame and keys, and the
// notifications of its controls turned into the events the procedures expect.
#include <chrono>
#include <string>
#include <thread>

#include "launch/command_line.h"
#include "settings/map_catalogue.h"
#include "win32_window_fixture.h"
#include "windows/win32/dialog_font.h"
#include "windows/win32/message_box.h"

namespace obrisk::test {
namespace {

using forms::ControlKind;

RECT placeIn(HWND window, HWND control) {
    RECT r{};
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::vector<std::string> itemsOf(HWND combo) {
    std::vector<std::string> items;
    const auto n = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        std::wstring item(static_cast<std::size_t>(::SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)),
                          L'\0');
        ::SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        items.push_back(narrow(item));
    }
    return items;
}

TEST_F(Win32WindowTest, EveryControlStandsWhereItsDescriptionPutsItWithItsCaptionAndState) {
    const int dpi = form->form().dpi();
    const HWND window = form->form().window();
    for (const auto& c : forms::form1().controls) {
        if (c.kind == ControlKind::Menu || c.kind == ControlKind::MenuEntry) continue;
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.index));
        const HWND h = hwnd(c.id);
        if (c.kind == ControlKind::Line) continue;
        ASSERT_NE(h, nullptr);
        const RECT r = placeIn(window, h);
        EXPECT_EQ(r.left, forms::pixels(c.at.left, dpi));
        EXPECT_EQ(r.top, forms::pixels(c.at.top, dpi));
        EXPECT_EQ(r.right - r.left, forms::pixels(c.at.width, dpi));
        // A drop-down's height is its text field's, which its font decides.
        if (c.kind != ControlKind::ComboBox) {
            EXPECT_EQ(r.bottom - r.top, forms::pixels(c.at.height, dpi));
        }
        EXPECT_EQ(::IsWindowVisible(h) != 0, c.visible);
        EXPECT_TRUE(::IsWindowEnabled(h));
        if (c.kind == ControlKind::CheckBox) {
            EXPECT_EQ(form->checkValue(c.id), c.check);
        }
        if (c.kind == ControlKind::ComboBox && c.id != C::cmbMap) {
            EXPECT_EQ(text(c.id), c.caption);
            EXPECT_EQ(itemsOf(h), std::vector<std::string>(c.items.begin(), c.items.end()));
        } else if (c.kind != ControlKind::TextBox && c.kind != ControlKind::MultiLineTextBox) {
            EXPECT_EQ(text(c.id), c.caption);
        }
        // Clear of the ids that Enter and Escape send.
        EXPECT_GE(::GetDlgCtrlID(h), win32::kFirstControlId);
    }
    EXPECT_EQ(text(C::cmbMap), "base1");
    EXPECT_EQ(itemsOf(hwnd(C::cmbMap)), FillMapList(MapSlots{}));
    EXPECT_EQ(text(C::txtPath), "c:\\quake2\\");
    EXPECT_EQ(commandLine(), FillCom(form->procedures().launchOptions(), store).commandLine);
    EXPECT_EQ(focusedControl(), hwnd(C::Command1));
}

// How wide `text` is in the control's own font.
int textWidth(HWND control, const std::wstring& text) {
    HDC dc = ::GetDC(control);
    const HGDIOBJ old =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(control, dc);
    return size.cx;
}

TEST_F(Win32WindowTest, EveryComboBoxListShowsItsItemsWhole) {
    for (const auto& c : forms::form1().controls) {
        if (c.kind != ControlKind::ComboBox) continue;
        SCOPED_TRACE(std::string(c.name));
        const HWND combo = hwnd(c.id);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(::GetComboBoxInfo(combo, &info));
        // The list is opened to measure what it shows, its scroll bar and frame aside.
        ::SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
        win32::pumpMessages();
        RECT shown{};
        ::GetClientRect(info.hwndList, &shown);
        ::SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
        win32::pumpMessages();
        for (const std::string& item : itemsOf(combo)) {
            EXPECT_GE(shown.right - shown.left, textWidth(info.hwndList, wide(item)) + 2) << item;
        }
    }
}

TEST_F(Win32WindowTest, TheMainWindowHasAFixedFrameAndItsClientSize) {
    const HWND window = form->form().window();
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    RECT client{};
    ::GetClientRect(window, &client);
    const int dpi = form->form().dpi();
    EXPECT_EQ(client.right, forms::pixels(7680, dpi));
    EXPECT_EQ(client.bottom, forms::pixels(7308, dpi));
    if (dpi == 96) {
        EXPECT_EQ(client.right, 512);
        EXPECT_EQ(client.bottom, 487);
    }
    EXPECT_EQ(narrow(win32::windowText(window)), "Obrisk Launch 1.2 FINAL");

    HMENU bar = ::GetMenu(window);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(::GetMenuItemCount(bar), 2);
    wchar_t caption[32];
    ::GetMenuStringW(bar, 0, caption, 32, MF_BYPOSITION);
    EXPECT_STREQ(caption, L"&File");
    ::GetMenuStringW(::GetSubMenu(bar, 0), 0, caption, 32, MF_BYPOSITION);
    EXPECT_STREQ(caption, L"&Quit");
    ::GetMenuStringW(bar, 1, caption, 32, MF_BYPOSITION);
    EXPECT_STREQ(caption, L"&Help");
    ::GetMenuStringW(::GetSubMenu(bar, 1), 0, caption, 32, MF_BYPOSITION);
    EXPECT_STREQ(caption, L"&About");
}

TEST_F(Win32WindowTest, TabAndShiftTabFollowTheFocusOrderAndSkipADisabledBox) {
    std::vector<HWND> expected;
    for (const C id :
         {C::Command1,    C::txtPath,     C::cmbMap,       C::cmbBotSkill,  C::txtComLine,
          C::cmdSet,      C::cmbBotNum,   C::chkTeamPlay,  C::chkAutoSkill, C::Combo1,
          C::dmflags1,    C::dmflags2,    C::dmflags8,     C::dmflags4,     C::dmflags256,
          C::dmflags4096, C::dmflags2048, C::dmflags1024,  C::dmflags512,   C::dmflags64,
          C::dmflags16,   C::dmflags8192, C::dmflags16384, C::dmflags6,     C::dmflags128,
          C::dmflags32,   C::Command2,    C::Command4,     C::Command3,     C::cmbTimeL,
          C::cmbFragL,    C::Command5,    C::dmflags71,    C::dmflags70,    C::dmflags72,
          C::chkClose}) {
        expected.push_back(hwnd(id));
    }
    std::vector<HWND> forward;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        forward.push_back(focusedControl());
        key(::GetFocus(), VK_TAB);
    }
    EXPECT_EQ(forward, expected);
    EXPECT_EQ(focusedControl(), hwnd(C::Command1));  // round again

    ::SetKeyboardState(std::array<BYTE, 256>{}.data());
    BYTE keys[256] = {};
    keys[VK_SHIFT] = 0x80;
    ::SetKeyboardState(keys);
    key(::GetFocus(), VK_TAB);
    EXPECT_EQ(focusedControl(), hwnd(C::chkClose));
    keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);

    // With "Bot Auto Skill" checked the skill box is off the way.
    ::SendMessageW(hwnd(C::chkAutoSkill), BM_CLICK, 0, 0);
    win32::pumpMessages();
    form->setFocus(C::cmbMap);
    key(::GetFocus(), VK_TAB);
    EXPECT_EQ(focusedControl(), hwnd(C::txtComLine));
}

TEST_F(Win32WindowTest, EnterActsOnTheFocusedButtonOnlyAndEscapeOnNothing) {
    form->setFocus(C::Command2);
    key(::GetFocus(), VK_RETURN);
    ASSERT_NE(form->mapManager(), nullptr);
    EXPECT_TRUE(form->mapManager()->form().open());

    form->form().show();
    form->setFocus(C::chkClose);
    win32::pumpMessages();
    key(::GetFocus(), VK_RETURN);
    key(::GetFocus(), VK_ESCAPE);
    EXPECT_TRUE(system.calls.empty());
    EXPECT_EQ(form->checkValue(C::chkClose), kChecked);

    form->setFocus(C::Command1);
    key(::GetFocus(), VK_RETURN);
    EXPECT_EQ(system.calls.back(), "end");
}

TEST_F(Win32WindowTest, APickIsClickAndShowsTheCtfNoticeInPureRed) {
    pick(C::cmbMap, L"q2ctf1");
    EXPECT_EQ(text(C::cmbMap), "q2ctf1");
    EXPECT_TRUE(commandLine().ends_with(" +map q2ctf1"));
    const HWND notice = hwnd(C::lblCTF);
    ASSERT_TRUE(::IsWindowVisible(notice));

    ::RedrawWindow(notice, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = ::GetDC(notice);
    RECT r{};
    ::GetClientRect(notice, &r);
    int red = 0, other = 0;
    for (int y = 0; y < r.bottom; ++y) {
        for (int x = 0; x < r.right; ++x) {
            const COLORREF p = ::GetPixel(dc, x, y);
            if (p == RGB(255, 0, 0))
                ++red;
            else if (p != ::GetSysColor(COLOR_BTNFACE))
                ++other;
        }
    }
    ::ReleaseDC(notice, dc);
    EXPECT_GT(red, 20);
    EXPECT_EQ(other, 0) << "the notice is drawn in pure red on the window's colour";

    pick(C::cmbMap, L"base1");
    EXPECT_FALSE(::IsWindowVisible(notice));
}

TEST_F(Win32WindowTest, ReturnInTheCommandLineBoxIsALineBreak) {
    form->setFocus(C::txtComLine);
    const HWND box = hwnd(C::txtComLine);
    ::SendMessageW(box, EM_SETSEL, 0, 0);
    key(box, VK_RETURN);
    EXPECT_TRUE(commandLine().starts_with("\r\n")) << commandLine();
}

TEST_F(Win32WindowTest, ArrowKeysInAComboBoxPickAndTypingIsChange) {
    form->setFocus(C::cmbBotSkill);
    key(::GetFocus(), VK_DOWN);
    EXPECT_EQ(text(C::cmbBotSkill), "2");
    EXPECT_NE(commandLine().find(" +skill 2 "), std::string::npos) << commandLine();

    form->setFocus(C::cmbTimeL);
    const HWND field = textField(hwnd(C::cmbTimeL));
    ::SendMessageW(field, EM_SETSEL, 0, -1);
    type(field, L"45");
    EXPECT_EQ(text(C::cmbTimeL), "45");
    EXPECT_NE(commandLine().find(" +timelimit 45 "), std::string::npos) << commandLine();

    // A program-set text raises nothing of its own.
    const std::string before = commandLine();
    form->setText(C::cmbFragL, "9");
    win32::pumpMessages();
    EXPECT_EQ(commandLine(), before);
}

TEST_F(Win32WindowTest, ArrowsGoOnFromTheItemATypedTextStandsOn) {
    const HWND field = textField(hwnd(C::cmbTimeL));
    struct Case {
        const wchar_t* typed;
        WPARAM key;
        const char* expected;
    };
    const Case cases[] = {
        {L"50", VK_DOWN, "60"},  // the system's own box would stay on 50
        {L"50", VK_UP, "40"},
        {L"45", VK_DOWN, "10"},  // from no item, down takes the first
        {L"45", VK_UP, "45"},    // and up does nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        form->setFocus(C::cmbTimeL);
        ::SendMessageW(field, EM_SETSEL, 0, -1);
        type(field, c.typed);
        key(field, c.key);
        EXPECT_EQ(text(C::cmbTimeL), c.expected);
        EXPECT_NE(commandLine().find(std::string(" +timelimit ") + c.expected + " "),
                  std::string::npos)
            << commandLine();
    }
}

TEST_F(Win32WindowTest, LostFocusOnlyWhenTheFocusGoesToAnotherControlOrTheOtherWindow) {
    const HWND map = textField(hwnd(C::cmbMap));
    form->setFocus(C::cmbMap);
    ::SendMessageW(map, EM_SETSEL, 0, -1);
    type(map, L"q2ctf1");
    const std::string untouched = commandLine();
    EXPECT_TRUE(untouched.ends_with(" +map base1"));  // no Change handler

    // A box that takes the focus for a while, and the focus back: nothing.
    duringMessage = [](HWND owner) {
        HWND box = ::CreateWindowExW(0, L"BUTTON", L"OK", WS_POPUP | WS_VISIBLE, 0, 0, 40, 20,
                                     owner, nullptr, nullptr, nullptr);
        ::SetFocus(box);
        win32::pumpMessages();
        ::DestroyWindow(box);
    };
    form->showMessage("a message");
    win32::pumpMessages();
    EXPECT_EQ(::GetFocus(), map) << "the focus comes back";
    EXPECT_EQ(commandLine(), untouched);

    // Into the map manager: LostFocus, and the typed map enters without the notice.
    command(C::Command2, BN_CLICKED);
    win32::pumpMessages();
    EXPECT_TRUE(commandLine().ends_with(" +map q2ctf1")) << commandLine();
    EXPECT_FALSE(::IsWindowVisible(hwnd(C::lblCTF)));

    // Back into the main window, where the focus returns to the map box: nothing; then to
    // another control of the window: LostFocus.
    ::SetForegroundWindow(form->form().window());
    ::SetActiveWindow(form->form().window());
    win32::pumpMessages();
    EXPECT_EQ(::GetFocus(), map);
    ::SendMessageW(map, EM_SETSEL, 0, -1);
    type(map, L"dm9");
    form->setFocus(C::txtPath);
    win32::pumpMessages();
    EXPECT_TRUE(commandLine().ends_with(" +map dm9")) << commandLine();
}

TEST_F(Win32WindowTest, NoLostFocusAsTheWindowCloses) {
    command(C::Command2, BN_CLICKED);
    win32::pumpMessages();
    ::SetForegroundWindow(form->form().window());
    ::SetActiveWindow(form->form().window());
    form->setFocus(C::cmbMap);
    win32::pumpMessages();
    const int writes = store.writes;
    ::SendMessageW(form->form().window(), WM_CLOSE, 0, 0);
    win32::pumpMessages();
    EXPECT_FALSE(form->form().open());
    EXPECT_EQ(store.writes, writes) << "no composition, which stores the directory";
}

TEST_F(Win32WindowTest, AnotherDpiScalesTheWholeWindow) {
    RECT suggested{};
    ::GetWindowRect(form->form().window(), &suggested);
    ::SendMessageW(form->form().window(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                   reinterpret_cast<LPARAM>(&suggested));
    RECT client{};
    ::GetClientRect(form->form().window(), &client);
    EXPECT_EQ(client.right, 768);
    EXPECT_EQ(client.bottom, forms::pixels(7308, 144));
    const RECT frame = placeIn(form->form().window(), hwnd(C::Frame8));
    EXPECT_EQ(frame.left, forms::pixels(360, 144));
    EXPECT_EQ(frame.bottom - frame.top, forms::pixels(2652, 144));
    LOGFONTW font{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(hwnd(C::chkClose), WM_GETFONT, 0, 0)),
                 sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -16);
}

TEST_F(Win32WindowTest, AReleaseOnTeamplayComesBeforeItsClickAndReadsTheValueBefore) {
    const HWND teamplay = hwnd(C::chkTeamPlay);
    const HWND bots = textField(hwnd(C::cmbBotNum));
    const auto botsAt = [&](std::wstring_view n) {
        form->setFocus(C::cmbBotNum);
        ::SendMessageW(bots, EM_SETSEL, 0, -1);
        type(bots, n);
        ASSERT_EQ(text(C::cmbBotNum), narrow(n));
    };

    struct Case {
        const char* what;
        CheckValue before;
        UINT down, up;
        WPARAM buttons;
        CheckValue after;
        const char* bots;
    };
    const Case cases[] = {
        {"left click that checks", kUnchecked, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, kChecked,
         "5"},
        {"left click that unchecks", kChecked, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, kUnchecked,
         "0"},
        {"right button on a checked box", kChecked, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON,
         kChecked, "0"},
        {"middle button on an unchecked box", kUnchecked, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON,
         kUnchecked, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::SendMessageW(teamplay, BM_SETCHECK, static_cast<WPARAM>(c.before), 0);
        botsAt(L"5");
        mouse(teamplay, c.down, c.up, c.buttons);
        EXPECT_EQ(form->checkValue(C::chkTeamPlay), c.after);
        EXPECT_EQ(text(C::cmbBotNum), c.bots);
        EXPECT_NE(commandLine().find(std::string(" +set bot_num ") + c.bots + " "),
                  std::string::npos)
            << commandLine();
    }

    // The space bar toggles without a release of a mouse button: the count stays.
    ::SendMessageW(teamplay, BM_SETCHECK, kChecked, 0);
    botsAt(L"5");
    form->setFocus(C::chkTeamPlay);
    key(teamplay, VK_SPACE);
    EXPECT_EQ(form->checkValue(C::chkTeamPlay), kUnchecked);
    EXPECT_EQ(text(C::cmbBotNum), "5");
}

TEST_F(Win32WindowTest, AutoSkillGraysTheSkillBoxAndKeepsItsText) {
    ::SendMessageW(hwnd(C::chkAutoSkill), BM_CLICK, 0, 0);
    win32::pumpMessages();
    EXPECT_FALSE(::IsWindowEnabled(hwnd(C::cmbBotSkill)));
    EXPECT_NE(commandLine().find(" +skill 1 "), std::string::npos);
    EXPECT_NE(commandLine().find(" +bot_auto_skill 1"), std::string::npos);
    ::SendMessageW(hwnd(C::chkAutoSkill), BM_CLICK, 0, 0);
    win32::pumpMessages();
    EXPECT_TRUE(::IsWindowEnabled(hwnd(C::cmbBotSkill)));
}

TEST_F(Win32WindowTest, MessageBoxesAreOwnedByTheirWindowWithTheTitle) {
    const HWND window = form->form().window();
    ::SendMessageW(window, WM_COMMAND, win32::kFirstControlId + static_cast<int>(C::mnuHelpAbout),
                   0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].owner, window);
    EXPECT_EQ(messages[0].title, "Obrisk Launch 1.0");
    EXPECT_EQ(messages[0].text, forms::Form1Procedures::aboutText());

    // A failed launch step is told in the same box, and the launcher stays.
    system.failDirectory = "The system cannot find the path specified.";
    command(C::Command1, BN_CLICKED);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].owner, window);
    EXPECT_NE(messages[1].text.find("The system cannot find the path specified."),
              std::string::npos);
    EXPECT_TRUE(form->form().open());

    ::SendMessageW(window, WM_COMMAND, win32::kFirstControlId + static_cast<int>(C::mnuFileQuit),
                   0);
    EXPECT_EQ(system.calls.back(), "end");
}

TEST_F(Win32WindowTest, TheLauncherEndsWhenBothWindowsAreClosed) {
    command(C::Command2, BN_CLICKED);
    win32::pumpMessages();
    ::SendMessageW(form->form().window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(allClosed, 0);
    // An add after the main window went still stores the map.
    win32::Form2Window& manager = *form->mapManager();
    manager.form().setText(M::txtNewMap, "late map");
    ::SendMessageW(manager.form().window(), WM_COMMAND,
                   MAKEWPARAM(win32::kFirstControlId + static_cast<int>(M::cmdAddMap), BN_CLICKED),
                   reinterpret_cast<LPARAM>(manager.form().control(M::cmdAddMap)));
    EXPECT_EQ(store.ReadSetting(kAppName, kMapListSection, "List1"), "late map");
    ::SendMessageW(manager.form().window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(allClosed, 1);
}

TEST(Win32MessageBox, OneOkButtonNoIconTheTitleAndModalToItsWindow) {
    HWND owner = ::CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                   200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    struct Seen {
        bool found = false, ownerDisabled = false;
        int buttons = 0, icons = 0;
        std::string text;
    } seen;
    std::thread watcher([&] {
        for (int i = 0; i < 200 && !seen.found; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            HWND box = ::FindWindowW(L"#32770", L"Obrisk Launch 1.0");
            if (!box || !::IsWindowVisible(box)) continue;
            seen.found = true;
            seen.ownerDisabled = !::IsWindowEnabled(owner);
            ::EnumChildWindows(
                box,
                [](HWND child, LPARAM data) -> BOOL {
                    auto& s = *reinterpret_cast<Seen*>(data);
                    if (!::IsWindowVisible(child)) return TRUE;
                    wchar_t cls[32] = {};
                    ::GetClassNameW(child, cls, 32);
                    const auto style = ::GetWindowLongPtrW(child, GWL_STYLE);
                    if (lstrcmpiW(cls, L"Button") == 0) ++s.buttons;
                    if (lstrcmpiW(cls, L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
                        // The box's place for an icon may stay, empty.
                        DWORD_PTR icon = 0;
                        ::SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_BLOCK, 1000, &icon);
                        if (icon) ++s.icons;
                    } else if (lstrcmpiW(cls, L"Static") == 0) {
                        s.text += narrow(win32::windowText(child));
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&seen));
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
    });
    win32::systemMessageBox(owner, L"Saved in slot 1", L"Obrisk Launch 1.0");
    watcher.join();
    ::DestroyWindow(owner);
    ASSERT_TRUE(seen.found);
    EXPECT_TRUE(seen.ownerDisabled) << "modal to its window";
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_EQ(seen.icons, 0);
    EXPECT_EQ(seen.text, "Saved in slot 1");
}

TEST(Win32DialogFont, TheBitmapFontWhereItHasTheSizeElseItsTrueTypeSuccessor) {
    // 8 pt is 11 pixels at 96 dpi, a size of the bitmap font; 22 pixels at 200 dpi is none.
    struct Case {
        int dpi;
        const wchar_t* face;
    };
    for (const Case c : {Case{96, L"MS Sans Serif"}, Case{200, L"Microsoft Sans Serif"}}) {
        SCOPED_TRACE(c.dpi);
        const win32::DialogFont font(c.dpi);
        EXPECT_EQ(font.face(), c.face);
        LOGFONTW made{};
        ASSERT_TRUE(::GetObjectW(font.handle(), sizeof made, &made));
        EXPECT_EQ(made.lfHeight, -::MulDiv(8, c.dpi, 72));
    }
}

}  // namespace
}  // namespace obrisk::test
