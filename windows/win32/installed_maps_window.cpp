// The "Installed Maps" window: its native window wired to the shared procedures.
#include "windows/win32/installed_maps_window.h"

#include "platform/windows_text.h"

namespace obrisk::win32 {

using I = forms::InstalledMapsControl;

void InstalledMapsControls::appendItem(I id, std::string_view item) {
    NativeDialogControls::appendItem(id, item);
    HWND list = dialog_.control(id);
    if (!list) return;
    const std::wstring text = wide(item);
    HDC dc = ::GetDC(list);
    const HGDIOBJ before =
        ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(list, WM_GETFONT, 0, 0)));
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, before);
    ::ReleaseDC(list, dc);
    // The item's own margins, a few pixels on either side of its text.
    const LRESULT wanted = size.cx + 2 * ::GetSystemMetrics(SM_CXEDGE) + 4;
    if (wanted > ::SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0)) {
        ::SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(wanted), 0);
    }
}

void InstalledMapsControls::clearItems(I id) {
    dialog_.clearItems(id);
    if (HWND list = dialog_.control(id)) ::SendMessageW(list, LB_SETHORIZONTALEXTENT, 0, 0);
}

InstalledMapsWindow::InstalledMapsWindow(SettingsStore& store, System& system,
                                         AccessibleAnnotations& annotations, DialogLinks links,
                                         forms::InstalledMapsLinks maps)
    : owner_(links.owner),
      form_(forms::installedMaps(), annotations,
            dialogHooks<I>(links,
                           [this](I id, forms::Event event) { procedures_.raise(id, event); })),
      controls_(form_),
      procedures_(controls_, store, system, std::move(maps)) {}

void InstalledMapsWindow::run() {
    form_.create(owner_);
    procedures_.open();
    showModal(form_, owner_);
}

}  // namespace obrisk::win32
