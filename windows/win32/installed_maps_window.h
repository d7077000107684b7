// The "Installed Maps" window in native controls, modal over the main window.
#pragma once

#include "platform/system.h"
#include "windows/forms/installed_maps_procedures.h"
#include "windows/win32/dialog_controls.h"

namespace obrisk::win32 {

// The list scrolls sideways to its longest line, since a title may be longer than it is wide.
class InstalledMapsControls final
    : public NativeDialogControls<forms::InstalledMapsControl, forms::InstalledMapsHost> {
  public:
    using NativeDialogControls::NativeDialogControls;

    void setItems(forms::InstalledMapsControl id, const std::vector<std::string>& items) override;
    std::optional<int> selectedItem(forms::InstalledMapsControl id) const override {
        return dialog_.selectedItem(id);
    }
    void setSelectedItem(forms::InstalledMapsControl id, std::optional<int> item) override {
        dialog_.setSelectedItem(id, item);
    }
};

class InstalledMapsWindow {
  public:
    // `annotations` outlives the window.
    InstalledMapsWindow(SettingsStore& store, System& system, AccessibleAnnotations& annotations,
                        DialogLinks links, forms::InstalledMapsLinks maps);
    InstalledMapsWindow(const InstalledMapsWindow&) = delete;
    InstalledMapsWindow& operator=(const InstalledMapsWindow&) = delete;

    // Made, filled and shown modal with the focus in the list; returns once it is closed.
    void run();

    NativeForm<forms::InstalledMapsControl>& form() { return form_; }

  private:
    HWND owner_;
    NativeForm<forms::InstalledMapsControl> form_;
    InstalledMapsControls controls_;
    forms::InstalledMapsProcedures procedures_;
};

}  // namespace obrisk::win32
