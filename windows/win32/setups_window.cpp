// The "Setups" window: its native window wired to the shared procedures.
#include "windows/win32/setups_window.h"

namespace obrisk::win32 {

SetupsWindow::SetupsWindow(SettingsStore& store, AccessibleAnnotations& annotations,
                           DialogLinks links, forms::SetupsProcedures::Load load)
    : ModalWindow(forms::setupsForm(), annotations, links, store, std::move(load)) {}

}  // namespace obrisk::win32
