// The "Setups" window, in native controls, modal over the main window: made, filled, then
// shown with the focus in the list.
#pragma once

#include "windows/forms/setups_procedures.h"
#include "windows/win32/modal_window.h"

namespace obrisk::win32 {

class SetupsWindow
    : public ModalWindow<forms::SetupsControl,
                         NativeItemListDialogControls<forms::SetupsControl, forms::SetupsHost>,
                         forms::SetupsProcedures> {
  public:
    // `annotations` outlives the window; `load` puts a setup into the main window.
    SetupsWindow(SettingsStore& store, AccessibleAnnotations& annotations, DialogLinks links,
                 forms::SetupsProcedures::Load load);
};

}  // namespace obrisk::win32
