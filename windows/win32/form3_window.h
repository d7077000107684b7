// The "Save Setup As" window, Form3, in native controls, modal over the main window: made, then
// shown with the focus in the name box.
#pragma once

#include <string>

#include "windows/forms/form3_procedures.h"
#include "windows/win32/modal_window.h"

namespace obrisk::win32 {

class Form3Window : public ModalWindow<forms::Form3Control,
                                       NativeDialogControls<forms::Form3Control, forms::Form3Host>,
                                       forms::Form3Procedures> {
  public:
    // `annotations` outlives the window; `optionsText` is what OK saves.
    Form3Window(SettingsStore& store, AccessibleAnnotations& annotations, DialogLinks links,
                std::string optionsText);
};

}  // namespace obrisk::win32
