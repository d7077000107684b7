// The "Installed Maps" window: its native window wired to the shared procedures.
#include "windows/win32/installed_maps_window.h"

namespace obrisk::win32 {

using I = forms::InstalledMapsControl;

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
