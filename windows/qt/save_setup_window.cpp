#include "windows/qt/save_setup_window.h"

namespace obrisk {

SaveSetupWindow::SaveSetupWindow(QWidget* owner, SettingsStore& store, std::string optionsText,
                                 ShowMessage showMessage, AskYesNo askYesNo)
    : FormDialog(forms::saveSetupForm(), owner),
      form_(*this, forms::saveSetupForm(), std::move(showMessage), std::move(askYesNo), store,
            std::move(optionsText)) {
    form_.open();
}

}  // namespace obrisk
