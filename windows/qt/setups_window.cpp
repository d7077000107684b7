#include "windows/qt/setups_window.h"

namespace obrisk {

SetupsWindow::SetupsWindow(QWidget* owner, SettingsStore& store, forms::SetupsProcedures::Load load,
                           ShowMessage showMessage, AskYesNo askYesNo)
    : FormDialog(forms::setupsForm(), owner),
      form_(*this, forms::setupsForm(), std::move(showMessage), std::move(askYesNo), store,
            std::move(load)) {
    form_.open();
}

}  // namespace obrisk
