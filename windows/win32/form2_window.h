// The map manager window, Form2, in native controls.
#pragma once

#include <functional>

#include "windows/forms/form2_procedures.h"
#include "windows/win32/native_controls.h"

namespace obrisk::win32 {

class Form2Window {
  public:
    struct Links {
        MessageFunction message = systemMessageBox;
        MapManager::AppendToMapList appendToMapList = [](std::string_view) {};
        std::function<bool(HWND)> inOtherForm = [](HWND) { return false; };
        std::function<void()> closed = [] {};
    };

    // `annotations` outlives the window.
    Form2Window(SettingsStore& store, AccessibleAnnotations& annotations, Links links);
    Form2Window(const Form2Window&) = delete;
    Form2Window& operator=(const Form2Window&) = delete;

    // Made, loaded, shown, with the focus in the new map name box.
    void open();

    NativeForm<forms::Form2Control>& form() { return form_; }
    forms::Form2Procedures& procedures() { return procedures_; }

  private:
    NativeForm<forms::Form2Control> form_;
    NativeControls<forms::Form2Control, forms::Form2Host> controls_;
    forms::Form2Procedures procedures_;
};

}  // namespace obrisk::win32
