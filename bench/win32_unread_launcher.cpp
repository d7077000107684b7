// The Windows edition with the game's folder unreadable to LAUNCH!'s check, for the check's
// benchmark: the same start-up and windows, under a title of its own so that both can be told
// apart on the screen.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "bench/unread_system.h"
#include "windows/win32/run_launcher.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    bench::UnreadSystem system;
    return obrisk::win32::RunLauncher(system, [](void* window) {
        ::SetWindowTextW(static_cast<HWND>(window), L"Launcher Folder Unread");
    });
}
