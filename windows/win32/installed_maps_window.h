// The "Installed Maps" window in native controls, modal over the main window.
#pragma once

#include "platform/system.h"
#include "windows/forms/installed_maps_procedures.h"
#include "windows/win32/modal_window.h"

namespace obrisk::win32 {

// The list scrolls sideways to its longest line, since a title may be longer than it is wide.
class InstalledMapsControls final
    : public NativeListDialogControls<forms::InstalledMapsControl, forms::InstalledMapsHost> {
  public:
    using NativeListDialogControls::NativeListDialogControls;

    void setItems(forms::InstalledMapsControl id, const std::vector<std::string>& items) override;
};

class InstalledMapsWindow : public ModalWindow<forms::InstalledMapsControl, InstalledMapsControls,
                                               forms::InstalledMapsProcedures> {
  public:
    // `annotations` outlives the window.
    InstalledMapsWindow(SettingsStore& store, System& system, AccessibleAnnotations& annotations,
                        DialogLinks links, forms::InstalledMapsLinks maps);
};

}  // namespace obrisk::win32
