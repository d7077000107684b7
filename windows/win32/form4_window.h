// The "Setups" window, Form4, in native controls, modal over the main window: made, filled, then
// shown with the focus in the list.
#pragma once

#include "windows/forms/form4_procedures.h"
#include "windows/win32/modal_window.h"

namespace obrisk::win32 {

class Form4Window
    : public ModalWindow<forms::Form4Control,
                         NativeItemListDialogControls<forms::Form4Control, forms::Form4Host>,
                         forms::Form4Procedures> {
  public:
    // `annotations` outlives the window; `load` puts a setup into the main window.
    Form4Window(SettingsStore& store, AccessibleAnnotations& annotations, DialogLinks links,
                forms::Form4Procedures::Load load);
};

}  // namespace obrisk::win32
