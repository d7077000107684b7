// The main window in native controls: built from its description, its frame and keys, and the
// notifications of its controls turned into the events the procedures expect.
#include <string>

#include "settings/map_catalogue.h"
#include "support/first_start.h"
#include "support/win32_system_box.h"
#include "support/win32_window_fixture.h"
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
    EXPECT_EQ(commandLine(), kFirstLine);
    EXPECT_EQ(focusedControl(), hwnd(C::Command1));
}

// The lists take their items before the window shows with their repaints held: once it shows,
// each text field shows and each dropped list scrolls over all its items.
TEST_F(Win32WindowTest, EveryListIsWholeOnceTheWindowShows) {
    for (const auto& c : forms::form1().controls) {
        if (c.kind != ControlKind::ComboBox) continue;
        SCOPED_TRACE(c.name);
        const HWND combo = hwnd(c.id);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(::GetComboBoxInfo(combo, &info));
        EXPECT_TRUE(::IsWindowVisible(info.hwndItem));
        SCROLLINFO scroll{};
        scroll.cbSize = sizeof scroll;
        scroll.fMask = SIF_RANGE;
        ::GetScrollInfo(info.hwndList, SB_VERT, &scroll);
        EXPECT_EQ(scroll.nMax + 1, ::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    }
}

// The pixels of a control and its frame as drawn now.
std::vector<COLORREF> drawn(HWND w) {
    ::RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    RECT r{};
    ::GetWindowRect(w, &r);
    HDC dc = ::GetWindowDC(w);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < r.bottom - r.top; ++y) {
        for (int x = 0; x < r.right - r.left; ++x) pixels.push_back(::GetPixel(dc, x, y));
    }
    ::ReleaseDC(w, dc);
    return pixels;
}

// What the system's own text field holds, past what the launcher answers for it.
LRESULT ownLength(HWND field) {
    return ::CallWindowProcW(reinterpret_cast<WNDPROC>(::GetClassLongPtrW(field, GCLP_WNDPROC)),
                             field, WM_GETTEXTLENGTH, 0, 0);
}

TEST_F(Win32WindowTest, ALongTextIsGivenWholeButLaidOutOnlyWhenItsBoxIsUsed) {
    // Wine's edit control lays out a whole line at each change and paint: a long directory,
    // twice in the command line, held up the start by the better part of a second.
    const std::string directory = "c:\\" + std::string(100000, 'a') + "\\";
    form->setText(C::txtPath, directory);
    command(C::cmdSet, BN_CLICKED);
    const std::string line = commandLine();
    ASSERT_EQ(line.find(directory), 0u);
    for (const C id : {C::txtPath, C::txtComLine}) {
        SCOPED_TRACE(static_cast<int>(id));
        const std::string whole = id == C::txtPath ? directory : line;
        EXPECT_EQ(text(id), whole);
        EXPECT_EQ(narrow(win32::windowText(hwnd(id))), whole);
        EXPECT_LT(ownLength(hwnd(id)), 100000);
        const std::vector<COLORREF> held = drawn(hwnd(id));
        // Any use but a look: the field has it all from then on, and looks the same.
        ::SendMessageW(hwnd(id), EM_LINELENGTH, 0, 0);
        EXPECT_EQ(ownLength(hwnd(id)), static_cast<LRESULT>(whole.size()));
        EXPECT_EQ(text(id), whole);
        EXPECT_EQ(drawn(hwnd(id)), held);
    }
    // A map name in the combo box's text field, as the remembered options set it.
    const std::string map(50000, 'm');
    form->setText(C::cmbMap, map);
    EXPECT_EQ(text(C::cmbMap), map);
    EXPECT_LT(ownLength(textField(hwnd(C::cmbMap))), 50000);
    ::SendMessageW(textField(hwnd(C::cmbMap)), EM_LINELENGTH, 0, 0);
    EXPECT_EQ(ownLength(textField(hwnd(C::cmbMap))), 50000);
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
    HMENU file = ::GetSubMenu(bar, 0);
    ASSERT_EQ(::GetMenuItemCount(file), 7);
    ::GetMenuStringW(file, 0, caption, 32, MF_BYPOSITION);
    EXPECT_STREQ(caption, L"&Remember Options");
    ::GetMenuStringW(file, 1, caption, 32, MF_BYPOSITION);
    EXPECT_STREQ(caption, L"Save Setup &As...");
    ::GetMenuStringW(file, 2, caption, 32, MF_BYPOSITION);
    EXPECT_STREQ(caption, L"&Setups...");
    ::GetMenuStringW(file, 3, caption, 32, MF_BYPOSITION);
    EXPECT_STREQ(caption, L"&Find Quake II...");
    ::GetMenuStringW(file, 4, caption, 32, MF_BYPOSITION);
    EXPECT_STREQ(caption, L"Installed &Maps...");
    EXPECT_TRUE(::GetMenuState(file, 5, MF_BYPOSITION) & MF_SEPARATOR);
    ::GetMenuStringW(file, 6, caption, 32, MF_BYPOSITION);
    EXPECT_STREQ(caption, L"&Quit");
    ::GetMenuStringW(bar, 1, caption, 32, MF_BYPOSITION);
    EXPECT_STREQ(caption, L"&Help");
    ::GetMenuStringW(::GetSubMenu(bar, 1), 0, caption, 32, MF_BYPOSITION);
    EXPECT_STREQ(caption, L"&About");
}

TEST_F(Win32WindowTest, ShiftTabGoesBackRoundTheFocusOrder) {
    ASSERT_EQ(focusedControl(), hwnd(C::Command1));
    BYTE keys[256] = {};
    keys[VK_SHIFT] = 0x80;
    ::SetKeyboardState(keys);
    key(::GetFocus(), VK_TAB);
    EXPECT_EQ(focusedControl(), hwnd(C::chkClose));
    key(::GetFocus(), VK_TAB);
    EXPECT_EQ(focusedControl(), hwnd(C::dmflags72));
    keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
}

TEST_F(Win32WindowTest, TheCtfNoticeIsDrawnInPureRed) {
    pick(C::cmbMap, L"q2ctf1");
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
    ShownBox seen;
    ProbeSystemBox(seen, owner, L"Obrisk Launch 1.0", IDOK, [&] {
        win32::systemMessageBox(owner, L"Saved in slot 1", L"Obrisk Launch 1.0");
    });
    ::DestroyWindow(owner);
    ASSERT_TRUE(seen.found);
    EXPECT_TRUE(seen.ownerDisabled) << "modal to its window";
    EXPECT_EQ(seen.buttons.size(), 1u);
    EXPECT_FALSE(seen.iconShown);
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
