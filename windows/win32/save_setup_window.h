// The "Save Setup As" window, in native controls, modal over the main window: made, then
// shown with the focus in the name box.
#pragma once

#include <string>

#include "windows/forms/save_setup_procedures.h"
#include "windows/win32/modal_window.h"

namespace obrisk::win32 {

class SaveSetupWindow
    : public ModalWindow<forms::SaveSetupControl,
                         NativeDialogControls<forms::SaveSetupControl, forms::SaveSetupHost>,
                         forms::SaveSetupProcedures> {
  public:
    // `annotations` outlives the window; `optionsText` is what OK saves.
    SaveSetupWindow(SettingsStore& store, AccessibleAnnotations& annotations, DialogLinks links,
                    std::string optionsText);
};

}  // namespace obrisk::win32
