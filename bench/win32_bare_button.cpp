// The yardstick for the Windows edition's "LAUNCH!": one system button of the launcher's size at
// its place (252 by 1692 twips at 96 dpi), in the same font, whose click does nothing but call
// CreateProcessW as the launcher does: the same program, line, folder and window state.
// Usage: win32_bare_button   (with the first-start line of the Quake II directory c:\quake2\)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include "bench/bare_win32.h"

namespace {

constexpr wchar_t kProgram[] = L"c:\\quake2\\quake2.exe";
constexpr wchar_t kLine[] =
    L"c:\\quake2\\quake2.exe +set basedir c:\\quake2\\ +set gamedir obrisk +set game obrisk "
    L"+timelimit 0 +fraglimit 0 +teamplay 0 +set bot_num 0 +skill 1 +dmflags 0 "
    L"+bot_auto_skill 0 +map base1";
constexpr int kLaunchId = 100;

HWND button = nullptr;

void launch() {
    wchar_t line[sizeof kLine / sizeof kLine[0]];
    ::lstrcpyW(line, kLine);  // CreateProcessW may write into it
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMAXIMIZED;
    PROCESS_INFORMATION process{};
    if (::CreateProcessW(kProgram, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                         &process)) {
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
}

LRESULT CALLBACK windowProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wParam) == kLaunchId && HIWORD(wParam) == BN_CLICKED) launch();
            return 0;
        case WM_ACTIVATE:
            // As the launcher does: the focus back on the button whenever the window is active.
            if (LOWORD(wParam) != WA_INACTIVE) {
                ::SetFocus(button);
                return 0;
            }
            break;
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return ::DefWindowProcW(w, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE self, HINSTANCE, LPSTR, int) {
    bench::RegisterBareClass(self, windowProc, L"BareButton");
    // The launcher's working directory for the game, set once here rather than at each click.
    ::SetCurrentDirectoryW(L"c:\\quake2\\");

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    RECT frame{0, 0, 160, 161};
    ::AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND window = ::CreateWindowExW(0, L"BareButton", L"Bare Button", style, CW_USEDEFAULT,
                                    CW_USEDEFAULT, frame.right - frame.left,
                                    frame.bottom - frame.top, nullptr, nullptr, self, nullptr);
    button = ::CreateWindowExW(
        0, L"BUTTON", L"LAUNCH!", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 8, 24, 17,
        113, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLaunchId)), self, nullptr);
    HFONT font = bench::MakeDialogFont();
    ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ::ShowWindow(window, SW_SHOW);

    const int code = bench::RunMessages();
    ::DeleteObject(font);
    return code;
}
