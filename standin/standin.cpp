// A bare main window under the launcher's title, for packaging before the real one exists.
#include <windows.h>

namespace {
LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(w, m, wp, lp);
}
}  // namespace

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int show) {
    WNDCLASSW c{};
    c.lpfnWndProc = proc;
    c.hInstance = inst;
    c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    c.lpszClassName = L"ObriskStandIn";
    RegisterClassW(&c);
    HWND w = CreateWindowW(c.lpszClassName, L"Obrisk Launch 1.2 FINAL",
                           WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT,
                           528, 540, nullptr, nullptr, inst, nullptr);
    CreateWindowW(L"BUTTON", L"LAUNCH!", WS_CHILD | WS_VISIBLE, 10, 10, 100, 30, w, nullptr, inst,
                  nullptr);
    ShowWindow(w, show);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
