// Start-up of the Windows edition: the main window with its controls in their initial state,
// its load, then shown; the settings in the registry.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/native_system.h"
#include "windows/win32/run_launcher.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const auto system = obrisk::makeNativeSystem();
    return obrisk::win32::RunLauncher(*system);
}
