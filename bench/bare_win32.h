// What the bare Win32 yardsticks share: the common controls the launcher uses, and a window
// class of the dialog colour with the arrow cursor.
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

}  // namespace bench
