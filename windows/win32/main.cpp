// Start-up of the Windows edition: the main window with its controls in their initial state,
// its load, then shown; the settings in the registry.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// after windows.h, which they need
#include <commctrl.h>

#include "platform/native_system.h"
#include "settings/registry_store.h"
#include "windows/win32/accessible_annotations.h"
#include "windows/win32/dpi.h"
#include "windows/win32/form1_window.h"
#include "windows/win32/message_loop.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The manifest says so too; this covers a copy of the program that lost it.
    obrisk::win32::becomePerMonitorDpiAware();
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    const auto annotations = obrisk::win32::systemAnnotations();

    obrisk::RegistryStore store;
    const auto system = obrisk::makeNativeSystem();
    obrisk::win32::Form1Window form(store, *system, obrisk::win32::systemMessageBox, *annotations,
                                    [] { ::PostQuitMessage(0); });
    form.createAndLoad();
    form.show();
    // Painted first, so that the player sees the window no later for it.
    ::UpdateWindow(form.form().window());
    form.procedures().readAhead();
    return obrisk::win32::runMessageLoop();
}
