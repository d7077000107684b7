#include "windows/win32/run_launcher.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// after windows.h, which they need
#include <commctrl.h>

#include "settings/registry_store.h"
#include "windows/win32/accessible_annotations.h"
#include "windows/win32/dpi.h"
#include "windows/win32/form1_window.h"
#include "windows/win32/message_loop.h"

namespace obrisk::win32 {

int RunLauncher(System& system, const std::function<void(void* window)>& shown) {
    // The manifest says so too; this covers a copy of the program that lost it.
    becomePerMonitorDpiAware();
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    const auto annotations = systemAnnotations();

    RegistryStore store;
    Form1Window form(store, system, systemMessageBox, *annotations, [] { ::PostQuitMessage(0); });
    form.createAndLoad();
    form.show();
    // Painted first, so that the player sees the window no later for it.
    ::UpdateWindow(form.form().window());
    if (shown) shown(form.form().window());
    form.procedures().readAhead();
    return runMessageLoop();
}

}  // namespace obrisk::win32
