// A dialog's frame as the classic toolkit drew a fixed dialog: a popup owned by its window,
// caption and close button, no icon, no sizing.
#include "windows/win32/frame_style.h"

#include <algorithm>

namespace obrisk::win32 {

DWORD frameStyle(forms::Border border) {
    switch (border) {
        case forms::Border::FixedSingle:
            return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
        case forms::Border::FixedDialog:
            return WS_POPUP | WS_CAPTION | WS_SYSMENU;
        case forms::Border::Sizable:
            break;
    }
    return WS_OVERLAPPEDWINDOW;
}

DWORD frameExStyle(forms::Border border) {
    // What DS_MODALFRAME gives a dialog box: the double frame, and no icon in the caption.
    return border == forms::Border::FixedDialog ? WS_EX_DLGMODALFRAME : 0;
}

void fitSystemMenu(HWND window, forms::Border border) {
    if (border != forms::Border::FixedDialog) return;
    HMENU menu = ::GetSystemMenu(window, FALSE);
    if (!menu) return;
    for (const UINT entry : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) {
        ::DeleteMenu(menu, entry, MF_BYCOMMAND);
    }
}

void centreOver(HWND window, HWND owner) {
    RECT outer{}, mine{};
    ::GetWindowRect(owner, &outer);
    ::GetWindowRect(window, &mine);
    const LONG width = mine.right - mine.left, height = mine.bottom - mine.top;
    LONG left = (outer.left + outer.right - width) / 2;
    LONG top = (outer.top + outer.bottom - height) / 2;
    MONITORINFO screen{};
    screen.cbSize = sizeof screen;
    if (::GetMonitorInfoW(::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &screen)) {
        const RECT& work = screen.rcWork;
        left = std::clamp(left, work.left, std::max(work.left, work.right - width));
        top = std::clamp(top, work.top, std::max(work.top, work.bottom - height));
    }
    ::SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace obrisk::win32
