// The dots per inch a window is drawn at, for systems with and without per-monitor DPI.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace obrisk::win32 {

inline constexpr int kDefaultDpi = 96;

// For programs without the manifest that says so, such as the tests.
void becomePerMonitorDpiAware();
int dpiOf(HWND window);
// The outer size a window needs for a client area of this size at `dpi`.
SIZE windowSizeFor(SIZE client, DWORD style, DWORD exStyle, bool menu, int dpi);

}  // namespace obrisk::win32
