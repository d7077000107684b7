// The DPI calls of newer systems are looked up at run time, so that the launcher also starts
// where they are missing and then draws at the system's one DPI.
#include "windows/win32/dpi.h"

namespace obrisk::win32 {
namespace {

template <class Function>
Function user32(const char* name) {
    // Cast through a generic function pointer, the way GetProcAddress is meant to be used.
    return reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

void becomePerMonitorDpiAware() {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    if (const auto set = user32<SetContext>("SetProcessDpiAwarenessContext")) {
        // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
        if (set(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)))) return;
    }
    ::SetProcessDPIAware();
}

int dpiOf(HWND window) {
    using GetDpiForWindow = UINT(WINAPI*)(HWND);
    static const auto forWindow = user32<GetDpiForWindow>("GetDpiForWindow");
    if (forWindow && window) {
        if (const UINT dpi = forWindow(window)) return static_cast<int>(dpi);
    }
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kDefaultDpi;
}

SIZE windowSizeFor(SIZE client, DWORD style, DWORD exStyle, bool menu, int dpi) {
    using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = user32<AdjustForDpi>("AdjustWindowRectExForDpi");
    RECT r{0, 0, client.cx, client.cy};
    if (!adjustForDpi || !adjustForDpi(&r, style, menu, exStyle, static_cast<UINT>(dpi))) {
        ::AdjustWindowRectEx(&r, style, menu, exStyle);
    }
    return {r.right - r.left, r.bottom - r.top};
}

}  // namespace obrisk::win32
