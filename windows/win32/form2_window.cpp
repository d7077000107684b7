// The map manager: its native window wired to the shared procedures.
#include "windows/win32/form2_window.h"

namespace obrisk::win32 {

Form2Window::Form2Window(SettingsStore& store, AccessibleAnnotations& annotations, Links links)
    : form_(forms::form2(), annotations,
            {.raise = [this](forms::Form2Control id,
                             forms::Event event) { procedures_.raise(id, event); },
             .message = std::move(links.message),
             .inOtherForm = std::move(links.inOtherForm),
             .destroyed = std::move(links.closed)}),
      controls_(form_),
      procedures_(controls_, store, std::move(links.appendToMapList)) {}

void Form2Window::open() {
    form_.create();
    procedures_.open();
    form_.show();
}

}  // namespace obrisk::win32
