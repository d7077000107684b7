// The "Find Quake II" window in native controls, modal over the main window: made, the search
// run and its findings listed, then shown with the focus in the list.
#pragma once

#include <memory>

#include "windows/forms/find_procedures.h"
#include "windows/forms/find_search.h"
#include "windows/win32/modal_window.h"

namespace obrisk::win32 {

class FindWindow {
  public:
    // `annotations` outlives the window; `use` puts the folder picked into the main window.
    FindWindow(std::unique_ptr<forms::FindSearch> search, AccessibleAnnotations& annotations,
               DialogLinks links, forms::FindProcedures::Use use);

    void run() { window_.run(); }
    NativeForm<forms::FindControl>& form() { return window_.form(); }

  private:
    std::unique_ptr<forms::FindSearch> search_;  // first, so that it outlives the procedures
    ModalWindow<forms::FindControl,
                NativeItemListDialogControls<forms::FindControl, forms::FindHost>,
                forms::FindProcedures>
        window_;
};

}  // namespace obrisk::win32
