// The "Find Quake II" window: its native window wired to the shared procedures.
#include "windows/win32/find_window.h"

namespace obrisk::win32 {

FindWindow::FindWindow(std::unique_ptr<forms::FindSearch> search,
                       AccessibleAnnotations& annotations, DialogLinks links,
                       forms::FindProcedures::Use use)
    : search_(std::move(search)),
      window_(forms::findQuake2(), annotations, links, *search_, std::move(use)) {}

}  // namespace obrisk::win32
