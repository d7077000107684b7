// The "Setups" window: its native window wired to the shared procedures.
#include "windows/win32/form4_window.h"

namespace obrisk::win32 {

Form4Window::Form4Window(SettingsStore& store, AccessibleAnnotations& annotations,
                         DialogLinks links, forms::Form4Procedures::Load load)
    : ModalWindow(forms::form4(), annotations, links, store, std::move(load)) {}

}  // namespace obrisk::win32
