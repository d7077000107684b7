// The "Save Setup As" window: its native window wired to the shared procedures.
#include "windows/win32/form3_window.h"

namespace obrisk::win32 {

Form3Window::Form3Window(SettingsStore& store, AccessibleAnnotations& annotations,
                         DialogLinks links, std::string optionsText)
    : ModalWindow(forms::form3(), annotations, links, store, std::move(optionsText)) {}

}  // namespace obrisk::win32
