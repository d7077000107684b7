// What the bare Win32 yardsticks share: the common controls the launcher uses, a window class
// of the dialog colour with the arrow cursor, the launcher's font at 96 dpi, and a plain
// message loop.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

namespace bench {

inline void RegisterBareClass(HINSTANCE self, WNDPROC proc, const wchar_t* name) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    WNDCLASSW c{};
    c.lpfnWndProc = proc;
    c.hInstance = self;
    c.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    c.lpszClassName = name;
    ::RegisterClassW(&c);
}

inline HFONT MakeDialogFont() {
    return ::CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                         L"MS Sans Serif");
}

// Until WM_QUIT; its exit code.
inline int RunMessages() {
    MSG msg{};
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace bench
