// The "Setups" window: its native window wired to the shared procedures.
#include "windows/win32/form4_window.h"

namespace obrisk::win32 {

Form4Window::Form4Window(SettingsStore& store, AccessibleAnnotations& annotations,
                         DialogLinks links, forms::Form4Procedures::Load load)
    : owner_(links.owner),
      form_(forms::form4(), annotations,
            dialogHooks<forms::Form4Control>(links,
                                             [this](forms::Form4Control id, forms::Event event) {
                                                 procedures_.raise(id, event);
                                             })),
      controls_(form_),
      procedures_(controls_, store, std::move(load)) {}

void Form4Window::run() {
    form_.create(owner_);
    procedures_.open();
    showModal(form_, owner_);
}

}  // namespace obrisk::win32
