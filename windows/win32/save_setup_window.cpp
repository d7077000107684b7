// The "Save Setup As" window: its native window wired to the shared procedures.
#include "windows/win32/save_setup_window.h"

namespace obrisk::win32 {

SaveSetupWindow::SaveSetupWindow(SettingsStore& store, AccessibleAnnotations& annotations,
                                 DialogLinks links, std::string optionsText)
    : ModalWindow(forms::saveSetupForm(), annotations, links, store, std::move(optionsText)) {}

}  // namespace obrisk::win32
