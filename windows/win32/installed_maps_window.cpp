// The "Installed Maps" window: its native window wired to the shared procedures.
#include "windows/win32/installed_maps_window.h"

#include <algorithm>

#include "platform/windows_text.h"

namespace obrisk::win32 {

using I = forms::InstalledMapsControl;

void InstalledMapsControls::setItems(I id, const std::vector<std::string>& items) {
    HWND list = dialog_.control(id);
    if (!list) return;
    // Drawn once, when all are in.
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    HDC dc = ::GetDC(list);
    const HGDIOBJ before =
        ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(list, WM_GETFONT, 0, 0)));
    LONG widest = 0;
    for (const std::string& item : items) {
        const std::wstring text = wide(item);
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        widest = std::max(widest, size.cx);
    }
    ::SelectObject(dc, before);
    ::ReleaseDC(list, dc);
    // The item's own margins, a few pixels on either side of its text.
    const LONG extent = widest + 2 * ::GetSystemMetrics(SM_CXEDGE) + 4;
    ::SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent), 0);
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

InstalledMapsWindow::InstalledMapsWindow(SettingsStore& store, System& system,
                                         AccessibleAnnotations& annotations, DialogLinks links,
                                         forms::InstalledMapsLinks maps)
    : ModalWindow(forms::installedMaps(), annotations, links, store, system, std::move(maps)) {}

}  // namespace obrisk::win32
