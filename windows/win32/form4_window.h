// The "Setups" window, Form4, in native controls, modal over the main window.
#pragma once

#include "windows/forms/form4_procedures.h"
#include "windows/win32/dialog_controls.h"

namespace obrisk::win32 {

class Form4Window {
  public:
    // `annotations` outlives the window; `load` puts a setup into the main window.
    Form4Window(SettingsStore& store, AccessibleAnnotations& annotations, DialogLinks links,
                forms::Form4Procedures::Load load);
    Form4Window(const Form4Window&) = delete;
    Form4Window& operator=(const Form4Window&) = delete;

    // Made, filled and shown modal with the focus in the list; returns once it is closed.
    void run();

    NativeForm<forms::Form4Control>& form() { return form_; }

  private:
    HWND owner_;
    NativeForm<forms::Form4Control> form_;
    Form4Controls controls_;
    forms::Form4Procedures procedures_;
};

}  // namespace obrisk::win32
