// The "Save Setup As" window, Form3, in native controls, modal over the main window.
#pragma once

#include <string>

#include "windows/forms/form3_procedures.h"
#include "windows/win32/dialog_controls.h"

namespace obrisk::win32 {

class Form3Window {
  public:
    // `annotations` outlives the window; `optionsText` is what OK saves.
    Form3Window(SettingsStore& store, AccessibleAnnotations& annotations, DialogLinks links,
                std::string optionsText);
    Form3Window(const Form3Window&) = delete;
    Form3Window& operator=(const Form3Window&) = delete;

    // Made and shown modal with the focus in the name box; returns once it is closed.
    void run();

    NativeForm<forms::Form3Control>& form() { return form_; }

  private:
    HWND owner_;
    NativeForm<forms::Form3Control> form_;
    NativeDialogControls<forms::Form3Control, forms::Form3Host> controls_;
    forms::Form3Procedures procedures_;
};

}  // namespace obrisk::win32
