// The "Find Quake II" window: its native window wired to the shared procedures.
#include "windows/win32/find_window.h"

namespace obrisk::win32 {

FindWindow::FindWindow(std::unique_ptr<forms::FindSearch> search,
                       AccessibleAnnotations& annotations, DialogLinks links,
                       forms::FindProcedures::Use use)
    : owner_(links.owner),
      search_(std::move(search)),
      form_(forms::findQuake2(), annotations,
            dialogHooks<forms::FindControl>(links,
                                            [this](forms::FindControl id, forms::Event event) {
                                                procedures_.raise(id, event);
                                            })),
      controls_(form_),
      procedures_(controls_, *search_, std::move(use)) {}

void FindWindow::run() {
    form_.create(owner_);
    procedures_.open();
    showModal(form_, owner_);
}

}  // namespace obrisk::win32
