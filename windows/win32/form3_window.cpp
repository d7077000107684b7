// The "Save Setup As" window: its native window wired to the shared procedures.
#include "windows/win32/form3_window.h"

namespace obrisk::win32 {

Form3Window::Form3Window(SettingsStore& store, AccessibleAnnotations& annotations,
                         DialogLinks links, std::string optionsText)
    : owner_(links.owner),
      form_(forms::form3(), annotations,
            dialogHooks<forms::Form3Control>(links,
                                             [this](forms::Form3Control id, forms::Event event) {
                                                 procedures_.raise(id, event);
                                             })),
      controls_(form_),
      procedures_(controls_, store, std::move(optionsText)) {}

void Form3Window::run() {
    form_.create(owner_);
    procedures_.open();
    showModal(form_, owner_);
}

}  // namespace obrisk::win32
