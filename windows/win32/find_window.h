// The "Find Quake II" window in native controls, modal over the main window.
#pragma once

#include <memory>

#include "windows/forms/find_procedures.h"
#include "windows/forms/find_search.h"
#include "windows/win32/dialog_controls.h"

namespace obrisk::win32 {

class FindWindow {
  public:
    // `annotations` outlives the window; `use` puts the folder picked into the main window.
    FindWindow(std::unique_ptr<forms::FindSearch> search, AccessibleAnnotations& annotations,
               DialogLinks links, forms::FindProcedures::Use use);
    FindWindow(const FindWindow&) = delete;
    FindWindow& operator=(const FindWindow&) = delete;

    // Made, the search run and its findings listed, and shown modal with the focus in the list;
    // returns once it is closed.
    void run();

    NativeForm<forms::FindControl>& form() { return form_; }

  private:
    HWND owner_;
    std::unique_ptr<forms::FindSearch> search_;
    NativeForm<forms::FindControl> form_;
    FindControls controls_;
    forms::FindProcedures procedures_;
};

}  // namespace obrisk::win32
